#pragma once
// Routes of the API under /api/v1. Patterns are paths with ":name" segments
// ("/notes/:id/move"); each route states who may call it. The router does
// authentication, scope checks, CORS, error bodies, compressing JSON and
// borrowing a database connection, so handlers only do their own work.
// Outside /api/ it serves the static folders mounted on it.
//
// The transport (http/http_server.h) asks planBody() before it reads a body,
// then hands the request to handle() or handleStream() on a worker thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "http/answer.h"
#include "http/http_message.h"
#include "http/request_context.h"
#include "http/static_files.h"

namespace notes {

enum class Access {
  Public,   // no token needed
  Any,      // any valid token, whatever its scopes
  Read,     // scope `read`
  Write,    // scope `write`
  Usage,    // scope `usage`
  Session,  // a sign-in session only, never an access token (account secrets)
  Admin,    // a session of an administrator
};

// Resolves the caller and checks the rule through the app's authorizer.
Status checkAccess(RequestContext& ctx, Access access);

using Handler = std::function<Result<Answer>(RequestContext&)>;
// For answers that are not JSON (downloads): write ctx.res yourself.
using RawHandler = std::function<Status(RequestContext&)>;
// For request bodies that must not be held in memory (uploads): read them
// through the reader; the body has not been read when this runs.
using StreamHandler = std::function<Result<Answer>(RequestContext&, const ContentReader&)>;

inline constexpr const char* kApiPrefix = "/api/v1";

// How the transport reads a request's body.
struct BodyPlan {
  bool streamed = false;  // handed to a StreamHandler unread
  size_t maxBytes = 0;    // refused (413) past this, chunked or not
};

class Router {
 public:
  explicit Router(App& app);

  void get(const std::string& pattern, Access access, Handler handler);
  void post(const std::string& pattern, Access access, Handler handler);
  void put(const std::string& pattern, Access access, Handler handler);
  void patch(const std::string& pattern, Access access, Handler handler);
  void del(const std::string& pattern, Access access, Handler handler);
  void raw(const std::string& method, const std::string& pattern, Access access,
           RawHandler handler);
  // `maxBodyBytes` 0: the server's largest request (ServeConfig::maxRequestBytes).
  void stream(const std::string& method, const std::string& pattern, Access access,
              StreamHandler handler, size_t maxBodyBytes = 0);
  // Serves `folder` for GET/HEAD paths under `prefix` ("/" for the UI);
  // the longest matching prefix wins; a null folder answers 404 for its paths.
  // API paths are never served from one.
  void mountStatic(const std::string& prefix, std::shared_ptr<StaticFolder> folder);

  App& app() { return app_; }

  BodyPlan planBody(const std::string& method, const std::string& path) const;
  void handle(const HttpRequest& req, HttpResponse& res);
  void handleStream(const HttpRequest& req, HttpResponse& res, const ContentReader& reader);
  // An answer for a request the transport refused before any route ran.
  void refuse(const HttpRequest& req, HttpResponse& res, const Error& error);

 private:
  struct Route {
    std::string method;
    std::vector<std::string> segments;  // ":name" marks a parameter
    Access access;
    Handler handler;
    RawHandler rawHandler;
    StreamHandler streamHandler;
    size_t maxBodyBytes = 0;
  };
  struct Mount {
    std::string prefix;
    std::shared_ptr<StaticFolder> folder;
  };
  void add(Route route, const std::string& pattern);
  const Route* find(const std::string& method, const std::string& path,
                    std::map<std::string, std::string>* params, bool* pathKnown) const;
  void dispatch(const HttpRequest& req, HttpResponse& res, const ContentReader* reader);
  void serveStatic(const HttpRequest& req, HttpResponse& res);

  App& app_;
  std::vector<Route> routes_;
  std::vector<Mount> mounts_;
};

// Writes an answer or an error as JSON into the response.
void writeAnswer(HttpResponse& res, const Answer& answer);
void writeError(HttpResponse& res, const Error& error);
// The error of a bare HTTP status (413 payload_too_large, …).
Error statusError(int status);
// Adds the CORS headers when the request's origin may call the API.
void applyCors(const App& app, const HttpRequest& req, HttpResponse& res);
// Compresses a JSON answer above a small size when the client accepts it.
void compressJsonAnswer(const HttpRequest& req, HttpResponse& res);

}  // namespace notes
