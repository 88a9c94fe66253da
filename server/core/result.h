#pragma once
// Errors as values: every fallible operation answers a Result<T>, which holds
// either the value or an Error carrying the HTTP status, a stable machine code
// and an English sentence for people.

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>

namespace notes {

struct Error {
  int status = 500;
  std::string code;
  std::string message;
  // Extra top-level members of the error body (e.g. `current` for conflicts).
  nlohmann::json extra = nlohmann::json::object();
};

Error badRequest(std::string code, std::string message);
Error unauthorized(std::string message = "Sign in again.");
Error forbidden(std::string code, std::string message);
Error notFound(std::string message = "This item doesn't exist or has been deleted.");
Error conflict(std::string code, std::string message);
Error tooLarge(std::string message);
Error internalError(std::string message);

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit by design
  Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &std::get<0>(v_); }
  const T* operator->() const { return &std::get<0>(v_); }
  T& operator*() { return std::get<0>(v_); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)), failed_(true) {}  // NOLINT
  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return error_; }

 private:
  Error error_;
  bool failed_ = false;
};

using Status = Result<void>;

}  // namespace notes

#define NOTES_CONCAT_INNER(a, b) a##b
#define NOTES_CONCAT(a, b) NOTES_CONCAT_INNER(a, b)

// Declares `lhs` from a Result-returning expression, or returns its error.
#define TRY_ASSIGN(lhs, expr) TRY_ASSIGN_IMPL(NOTES_CONCAT(try_result_, __LINE__), lhs, expr)
#define TRY_ASSIGN_IMPL(tmp, lhs, expr) \
  auto tmp = (expr);                    \
  if (!tmp.ok()) return tmp.error();    \
  lhs = std::move(tmp).value()

// Returns the error of a Result-returning expression, if any.
#define TRY(expr)                                      \
  do {                                                 \
    auto try_status_ = (expr);                         \
    if (!try_status_.ok()) return try_status_.error(); \
  } while (0)
