#include "http/router.h"

#include <iostream>

#include "http/static_files.h"

namespace notes {

namespace {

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
    default:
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
    default:
      return status >= 500 ? "Something went wrong on the server." : "The request is invalid.";
  }
}

bool isApiPath(const std::string& path) {
  return path == kApiPrefix || path.rfind(std::string(kApiPrefix) + "/", 0) == 0 ||
         path.rfind("/api/", 0) == 0;
}

}  // namespace

void writeAnswer(httplib::Response& res, const Answer& answer) {
  res.status = answer.status;
  if (answer.empty) {
    res.body.clear();
    return;
  }
  res.set_content(dumpJson(answer.body), "application/json; charset=utf-8");
}

void writeError(httplib::Response& res, const Error& error) {
  if (error.status >= 500) std::cerr << "notes-server: " << error.message << "\n";
  res.status = error.status;
  Error shown = error;
  // Internal details stay in the log, never in the answer.
  if (error.status >= 500 && error.code == "internal") shown.message = statusMessage(500);
  res.set_content(dumpJson(errorBody(shown)), "application/json; charset=utf-8");
}

Status checkAccess(RequestContext& ctx, Access access) {
  if (access == Access::Public) return {};
  if (!ctx.app.hooks.authorize) return internalError("No authorizer is installed.");
  return ctx.app.hooks.authorize(ctx, access);
}

Router::Router(App& app, httplib::Server& server) : app_(app), server_(server) {}

void Router::add(const std::string& method, const std::string& pattern, Access access,
                 Handler handler, RawHandler rawHandler) {
  Route r{method, {}, access, std::move(handler), std::move(rawHandler)};
  for (auto seg : splitPath(pattern)) r.segments.emplace_back(seg);
  routes_.push_back(std::move(r));
}

void Router::get(const std::string& p, Access a, Handler h) { add("GET", p, a, std::move(h), {}); }
void Router::post(const std::string& p, Access a, Handler h) {
  add("POST", p, a, std::move(h), {});
}
void Router::put(const std::string& p, Access a, Handler h) { add("PUT", p, a, std::move(h), {}); }
void Router::patch(const std::string& p, Access a, Handler h) {
  add("PATCH", p, a, std::move(h), {});
}
void Router::del(const std::string& p, Access a, Handler h) {
  add("DELETE", p, a, std::move(h), {});
}
void Router::raw(const std::string& method, const std::string& p, Access a, RawHandler h) {
  add(method, p, a, {}, std::move(h));
}

void Router::stream(const std::string& method, const std::string& pattern, Access access,
                    StreamHandler handler) {
  // Streaming routes are matched by httplib before it reads the body, so
  // they need a regular expression of their own.
  std::string regex = kApiPrefix;
  std::vector<std::string> names;
  for (auto seg : splitPath(pattern)) {
    regex += "/";
    if (!seg.empty() && seg.front() == ':') {
      names.emplace_back(seg.substr(1));
      regex += "([A-Za-z0-9_-]+)";
    } else {
      regex += std::string(seg);
    }
  }
  auto fn = [this, access, names, handler](const httplib::Request& req, httplib::Response& res,
                                           const httplib::ContentReader& reader) {
    applyCors(app_, req, res);
    auto db = app_.db.acquire();
    if (!db) return writeError(res, db.error());
    RequestContext ctx(app_, **db, req, res);
    for (size_t i = 0; i < names.size() && i + 1 < req.matches.size(); ++i) {
      ctx.params[names[i]] = req.matches[i + 1];
    }
    if (auto st = checkAccess(ctx, access); !st) return writeError(res, st.error());
    auto answer = handler(ctx, reader);
    if (!answer) return writeError(res, answer.error());
    writeAnswer(res, *answer);
  };
  if (method == "POST") {
    server_.Post(regex, fn);
  } else if (method == "PUT") {
    server_.Put(regex, fn);
  } else if (method == "PATCH") {
    server_.Patch(regex, fn);
  }
}

const Router::Route* Router::match(const std::string& method,
                                   const std::vector<std::string_view>& segments,
                                   std::map<std::string, std::string>& params,
                                   bool& pathKnown) const {
  for (const Route& r : routes_) {
    if (r.segments.size() != segments.size()) continue;
    bool same = true;
    for (size_t i = 0; i < segments.size() && same; ++i) {
      const std::string& s = r.segments[i];
      same = (!s.empty() && s.front() == ':') ? !segments[i].empty() : s == segments[i];
    }
    if (!same) continue;
    pathKnown = true;
    if (r.method != method) continue;
    params.clear();
    for (size_t i = 0; i < segments.size(); ++i) {
      const std::string& s = r.segments[i];
      if (!s.empty() && s.front() == ':') params[s.substr(1)] = std::string(segments[i]);
    }
    return &r;
  }
  return nullptr;
}

void Router::dispatch(const httplib::Request& req, httplib::Response& res) {
  if (!isApiPath(req.path)) {
    if ((req.method == "GET" || req.method == "HEAD") && app_.config.webDir) {
      return serveStaticFile(*app_.config.webDir, req, res);
    }
    return writeError(res, notFound());
  }
  applyCors(app_, req, res);
  if (req.method == "OPTIONS") {
    res.status = 204;
    return;
  }
  auto all = splitPath(req.path);
  if (all.size() < 2 || all[0] != "api" || all[1] != "v1") {
    return writeError(res, notFound("There is no such endpoint."));
  }
  std::vector<std::string_view> segments(all.begin() + 2, all.end());
  const std::string method = req.method == "HEAD" ? "GET" : req.method;
  std::map<std::string, std::string> params;
  bool pathKnown = false;
  const Route* route = match(method, segments, params, pathKnown);
  if (!route) {
    if (pathKnown) return writeError(res, Error{405, "method_not_allowed", statusMessage(405)});
    return writeError(res, notFound("There is no such endpoint."));
  }
  auto db = app_.db.acquire();
  if (!db) return writeError(res, db.error());
  RequestContext ctx(app_, **db, req, res);
  ctx.params = std::move(params);
  if (auto st = checkAccess(ctx, route->access); !st) return writeError(res, st.error());
  if (route->rawHandler) {
    if (auto st = route->rawHandler(ctx); !st) writeError(res, st.error());
    return;
  }
  auto answer = route->handler(ctx);
  if (!answer) return writeError(res, answer.error());
  writeAnswer(res, *answer);
}

void Router::install() {
  auto fn = [this](const httplib::Request& req, httplib::Response& res) { dispatch(req, res); };
  server_.Get(".*", fn);
  server_.Post(".*", fn);
  server_.Put(".*", fn);
  server_.Patch(".*", fn);
  server_.Delete(".*", fn);
  server_.Options(".*", fn);
  // Called for every answer of 400 and above; fills in a body only where
  // httplib itself refused the request (too large, malformed) with none.
  server_.set_error_handler(httplib::Server::HandlerWithResponse(
      [this](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        applyCors(app_, req, res);
        writeError(res, Error{res.status, statusCode(res.status), statusMessage(res.status)});
        return httplib::Server::HandlerResponse::Handled;
      }));
  server_.set_exception_handler([this](const httplib::Request& req, httplib::Response& res,
                                       std::exception_ptr ep) {
    std::string what = "unknown exception";
    try {
      if (ep) std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    applyCors(app_, req, res);
    writeError(
        res, internalError("Unhandled exception in " + req.method + " " + req.path + ": " + what));
  });
}

}  // namespace notes
