/*
 * Builds the Error values that failed operations return, one HTTP status per helper; callers
 * choose the machine code for bad requests, forbidden actions and conflicts, the other helpers fix
 * it, and `extra` stays an empty object.
 */
#include "core/result.h"

namespace notes {

Error badRequest(std::string code, std::string message) {
  return Error{400, std::move(code), std::move(message)};
}
Error unauthorized(std::string message) { return Error{401, "unauthorized", std::move(message)}; }
Error forbidden(std::string code, std::string message) {
  return Error{403, std::move(code), std::move(message)};
}
Error notFound(std::string message) { return Error{404, "not_found", std::move(message)}; }
Error conflict(std::string code, std::string message) {
  return Error{409, std::move(code), std::move(message)};
}
Error tooLarge(std::string message) { return Error{413, "payload_too_large", std::move(message)}; }
Error internalError(std::string message) { return Error{500, "internal", std::move(message)}; }

}  // namespace notes
