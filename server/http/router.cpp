/*
 * Matches a request to a registered route or static mount, runs the handler and writes its result
 * or error into the response. planBody consults the route table to choose between buffering and
 * streaming the body; handle or handleStream then repeats the lookup inside dispatch, and the two
 * must agree. For API paths, dispatch goes through CORS, routing, a database handle and the access
 * check before a handler runs. guarded wraps it, turning exceptions into 500 answers and
 * compressing the JSON at the end.
 */
#include "http/router.h"

#include <algorithm>
#include <iostream>

#include "http/compression.h"

namespace notes {

namespace {

// Runs of slashes and a trailing slash vanish: `/api//v1/notes/` gives `api`, `v1`, `notes`. The
// views point into `path`, which must outlive them.
std::vector<std::string_view> splitPath(std::string_view path) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && path[i] == '/') ++i;
    if (i >= path.size()) break;
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    out.push_back(path.substr(i, j - i));
    i = j;
  }
  return out;
}

// The replace handler swaps invalid UTF-8 for U+FFFD; the library's default would throw while an
// answer is being written.
std::string dumpJson(const nlohmann::json& body) {
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string statusCode(int status) {
  switch (status) {
    case 400:
      return "bad_request";
    case 401:
      return "unauthorized";
    case 403:
      return "forbidden";
    case 404:
      return "not_found";
    case 405:
      return "method_not_allowed";
    case 413:
      return "payload_too_large";
    case 414:
      return "uri_too_long";
    case 431:
      return "headers_too_large";
    default:
      // Unlisted statuses fall back to their number, so 409 gives `409`, while those from 500 up
      // give `internal`, the code whose message writeError hides.
      return status >= 500 ? "internal" : std::to_string(status);
  }
}

std::string statusMessage(int status) {
  switch (status) {
    case 404:
      return "This item doesn't exist or has been deleted.";
    case 405:
      return "This method is not allowed here.";
    case 413:
      return "The request body is too large.";
    case 431:
      return "The request headers are too large.";
    default:
      return status >= 500 ? "Something went wrong on the server." : "The request is invalid.";
  }
}

bool isApiPath(const std::string& path) {
  return path == kApiPrefix || path.rfind(std::string(kApiPrefix) + "/", 0) == 0 ||
         path.rfind("/api/", 0) == 0;
}

}  // namespace

void writeAnswer(HttpResponse& res, const Answer& answer) {
  res.status = answer.status;
  if (answer.empty) {
    res.body.clear();
    return;
  }
  res.set_content(dumpJson(answer.body), "application/json; charset=utf-8");
  res.compressible = true;
}

void writeError(HttpResponse& res, const Error& error) {
  if (error.status >= 500) std::cerr << "notes-server: " << error.message << "\n";
  res.status = error.status;
  // A 5xx error with a code other than `internal` keeps its own message in the answer.
  Error shown = error;
  // Internal details stay in the log, never in the answer.
  if (error.status >= 500 && error.code == "internal") shown.message = statusMessage(500);
  res.set_content(dumpJson(errorBody(shown)), "application/json; charset=utf-8");
  res.compressible = true;
}

Status checkAccess(RequestContext& ctx, Access access) {
  if (access == Access::Public) return {};
  // Without a hook, a route that is not public is refused with a 500 instead of being left open.
  if (!ctx.app.hooks.authorize) return internalError("No authorizer is installed.");
  return ctx.app.hooks.authorize(ctx, access);
}

Error statusError(int status) { return Error{status, statusCode(status), statusMessage(status)}; }

void compressJsonAnswer(const HttpRequest& req, HttpResponse& res) {
  // Below this the coding's own framing eats most of the saving.
  constexpr size_t kMinBytes = 1024;
  if (!res.compressible || res.body.size() < kMinBytes || res.has_header("Content-Encoding"))
    return;
  // Set even when the answer ends up uncompressed, since a cache must know that the choice hung on
  // Accept-Encoding.
  res.set_header("Vary", res.has_header("Vary") ? res.get_header_value("Vary") + ", Accept-Encoding"
                                                : "Accept-Encoding");
  const AcceptedCodings accepted = acceptedCodings(req.get_header_value("Accept-Encoding"));
  // The fastest levels: the answer is made once and sent once.
  std::optional<std::string> packed;
  const char* name = nullptr;
  if (accepted.brotli) {
    packed = brotliCompress(res.body, 1);
    name = "br";
  } else if (accepted.gzip) {
    packed = gzipCompress(res.body, 1);
    name = "gzip";
  }
  // `packed` is empty if the client takes neither coding or the compression gave nothing; the
  // plain body then goes out, as it does when packing saves no bytes.
  if (!packed || packed->size() >= res.body.size()) return;
  res.body = std::move(*packed);
  res.set_header("Content-Encoding", name);
}

Router::Router(App& app) : app_(app) {}

void Router::add(Route r, const std::string& pattern) {
  for (auto seg : splitPath(pattern)) r.segments.emplace_back(seg);
  routes_.push_back(std::move(r));
}

void Router::get(const std::string& p, Access a, Handler h) {
  add(Route{"GET", {}, a, std::move(h), {}, {}}, p);
}
void Router::post(const std::string& p, Access a, Handler h) {
  add(Route{"POST", {}, a, std::move(h), {}, {}}, p);
}
void Router::put(const std::string& p, Access a, Handler h) {
  add(Route{"PUT", {}, a, std::move(h), {}, {}}, p);
}
void Router::patch(const std::string& p, Access a, Handler h) {
  add(Route{"PATCH", {}, a, std::move(h), {}, {}}, p);
}
void Router::del(const std::string& p, Access a, Handler h) {
  add(Route{"DELETE", {}, a, std::move(h), {}, {}}, p);
}
void Router::raw(const std::string& method, const std::string& p, Access a, RawHandler h) {
  add(Route{method, {}, a, {}, std::move(h), {}}, p);
}
void Router::stream(const std::string& method, const std::string& p, Access a, StreamHandler h,
                    size_t maxBodyBytes) {
  Route r{method, {}, a, {}, {}, std::move(h)};
  // 0 stands for the configured maximum request size; planBody later hands this number to its
  // caller.
  r.maxBodyBytes = maxBodyBytes ? maxBodyBytes : app_.config.maxRequestBytes;
  add(std::move(r), p);
}

void Router::mountStatic(const std::string& prefix, std::shared_ptr<StaticFolder> folder) {
  mounts_.push_back(Mount{prefix, std::move(folder)});
  // Longest prefix first, because serveStatic takes the first match: `/` mounted before `/files/`
  // would otherwise swallow its paths. Equal lengths keep the order of mounting.
  std::stable_sort(mounts_.begin(), mounts_.end(), [](const Mount& a, const Mount& b) {
    return a.prefix.size() > b.prefix.size();
  });
}

// The first route that fits wins, so `/notes/recent` must be added before `/notes/:id` if both use
// the same method. `params` is written only on a match, and `pathKnown` is only ever set to true,
// so the caller has to start it at false.
const Router::Route* Router::find(const std::string& method, const std::string& path,
                                  std::map<std::string, std::string>* params,
                                  bool* pathKnown) const {
  auto all = splitPath(path);
  if (all.size() < 2 || all[0] != "api" || all[1] != "v1") return nullptr;
  const size_t n = all.size() - 2;
  for (const Route& r : routes_) {
    if (r.segments.size() != n) continue;
    bool same = true;
    for (size_t i = 0; i < n && same; ++i) {
      const std::string& s = r.segments[i];
      same = (!s.empty() && s.front() == ':') ? !all[i + 2].empty() : s == all[i + 2];
    }
    if (!same) continue;
    // Noted before the method is compared, which lets dispatch tell a 405 from a 404.
    if (pathKnown) *pathKnown = true;
    if (r.method != method) continue;
    if (params) {
      params->clear();
      for (size_t i = 0; i < n; ++i) {
        const std::string& s = r.segments[i];
        if (!s.empty() && s.front() == ':') (*params)[s.substr(1)] = std::string(all[i + 2]);
      }
    }
    return &r;
  }
  return nullptr;
}

BodyPlan Router::planBody(const std::string& method, const std::string& path) const {
  if (isApiPath(path)) {
    // HEAD is looked up as GET here and in dispatch; if only one did so, the two could pick
    // different routes.
    const Route* route = find(method == "HEAD" ? "GET" : method, path, nullptr, nullptr);
    if (route && route->streamHandler) return BodyPlan{true, route->maxBodyBytes};
  }
  // Every other body is held in memory whole: JSON, a theme, nothing at all.
  return BodyPlan{false, app_.config.maxJsonBytes};
}

void Router::serveStatic(const HttpRequest& req, HttpResponse& res) {
  for (const Mount& m : mounts_) {
    if (!req.path.starts_with(m.prefix)) continue;
    // A mount without a folder claims its paths for nothing: they are 404s,
    // never another mount's pages (the UI's index fallback).
    if (!m.folder) return writeError(res, notFound());
    if (m.folder->options().cors) applyCors(app_, req, res);
    return m.folder->serve(req, res, std::string_view(req.path).substr(m.prefix.size()));
  }
  writeError(res, notFound());
}

void Router::refuse(const HttpRequest& req, HttpResponse& res, const Error& error) {
  applyCors(app_, req, res);
  writeError(res, error);
}

void Router::dispatch(const HttpRequest& req, HttpResponse& res, const ContentReader* reader) {
  if (!isApiPath(req.path)) {
    if (req.method == "GET" || req.method == "HEAD") return serveStatic(req, res);
    return writeError(res, notFound());
  }
  applyCors(app_, req, res);
  // OPTIONS ends here, before the lookup and the access check, so it gets a 204 even for an
  // unknown API path.
  if (req.method == "OPTIONS") {
    res.status = 204;
    return;
  }
  const std::string method = req.method == "HEAD" ? "GET" : req.method;
  std::map<std::string, std::string> params;
  bool pathKnown = false;
  const Route* route = find(method, req.path, &params, &pathKnown);
  if (!route) {
    if (pathKnown) return writeError(res, Error{405, "method_not_allowed", statusMessage(405)});
    return writeError(res, notFound("There is no such endpoint."));
  }
  // The transport picked how to read the body from the same table.
  if (static_cast<bool>(route->streamHandler) != (reader != nullptr))
    return writeError(res, internalError("body plan and route disagree for " + req.path));
  // Acquired only now, so that preflights and unmatched paths are answered without taking a
  // database handle from here.
  auto db = app_.db.acquire();
  if (!db) return writeError(res, db.error());
  RequestContext ctx(app_, **db, req, res);
  ctx.params = std::move(params);
  // Must stay ahead of the handlers: ctx.user() dereferences `auth` unchecked and relies on this
  // step having passed.
  if (auto st = checkAccess(ctx, route->access); !st) return writeError(res, st.error());
  if (route->rawHandler) {
    // A raw handler fills the response itself; only its error is written here.
    if (auto st = route->rawHandler(ctx); !st) writeError(res, st.error());
    return;
  }
  auto answer = reader ? route->streamHandler(ctx, *reader) : route->handler(ctx);
  if (!answer) return writeError(res, answer.error());
  writeAnswer(res, *answer);
}

namespace {

template <typename F>
void guarded(const App& app, const HttpRequest& req, HttpResponse& res, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    // Starting from a fresh response keeps half-written content out of the error answer. It also
    // drops the CORS headers, hence the second applyCors.
    res = HttpResponse{};
    applyCors(app, req, res);
    writeError(res, internalError("Unhandled exception in " + req.method + " " + req.path + ": " +
                                  e.what()));
  } catch (...) {
    res = HttpResponse{};
    applyCors(app, req, res);
    writeError(res, internalError("Unhandled exception in " + req.method + " " + req.path));
  }
  // Reached after normal answers and caught exceptions alike, so large error bodies are compressed
  // too.
  compressJsonAnswer(req, res);
}

}  // namespace

void Router::handle(const HttpRequest& req, HttpResponse& res) {
  guarded(app_, req, res, [&] { dispatch(req, res, nullptr); });
}

void Router::handleStream(const HttpRequest& req, HttpResponse& res, const ContentReader& reader) {
  // The non-null reader is what tells dispatch to expect a stream route.
  guarded(app_, req, res, [&] { dispatch(req, res, &reader); });
}

}  // namespace notes
