#pragma once
// Routes of the API under /api/v1. Patterns are paths with ":name" segments
// ("/notes/:id/move"); each route states who may call it. The router does
// authentication, scope checks, CORS, error bodies and borrowing a database
// connection, so handlers only do their own work.

#include <httplib.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "http/answer.h"
#include "http/request_context.h"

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
using StreamHandler = std::function<Result<Answer>(RequestContext&, const httplib::ContentReader&)>;

inline constexpr const char* kApiPrefix = "/api/v1";

class Router {
 public:
  Router(App& app, httplib::Server& server);

  void get(const std::string& pattern, Access access, Handler handler);
  void post(const std::string& pattern, Access access, Handler handler);
  void put(const std::string& pattern, Access access, Handler handler);
  void patch(const std::string& pattern, Access access, Handler handler);
  void del(const std::string& pattern, Access access, Handler handler);
  void raw(const std::string& method, const std::string& pattern, Access access,
           RawHandler handler);
  void stream(const std::string& method, const std::string& pattern, Access access,
              StreamHandler handler);

  App& app() { return app_; }
  httplib::Server& server() { return server_; }

  // Installs the httplib handlers; call after every route is registered.
  void install();

 private:
  struct Route {
    std::string method;
    std::vector<std::string> segments;  // ":name" marks a parameter
    Access access;
    Handler handler;
    RawHandler rawHandler;
  };
  void add(const std::string& method, const std::string& pattern, Access access, Handler handler,
           RawHandler rawHandler);
  void dispatch(const httplib::Request& req, httplib::Response& res);
  const Route* match(const std::string& method, const std::vector<std::string_view>& segments,
                     std::map<std::string, std::string>& params, bool& pathKnown) const;
  void serveStatic(const httplib::Request& req, httplib::Response& res);

  App& app_;
  httplib::Server& server_;
  std::vector<Route> routes_;
};

// Writes an answer or an error as JSON into the response.
void writeAnswer(httplib::Response& res, const Answer& answer);
void writeError(httplib::Response& res, const Error& error);
// Adds the CORS headers when the request's origin may call the API.
void applyCors(const App& app, const httplib::Request& req, httplib::Response& res);

}  // namespace notes
