#pragma once
// Accounts: the password rule, creating users and the user record as JSON.

#include <nlohmann/json.hpp>
#include <string>

#include "app/app.h"
#include "core/result.h"
#include "db/db.h"

namespace notes {

// 6 to 128 characters (code points); 400 `invalid_password` otherwise.
Status checkPassword(std::string_view password);
// 400 `invalid_email` unless it has the shape name@host.tld.
Status checkEmail(std::string_view email);

struct NewUser {
  std::string email;  // normalised
  std::string displayName;
  std::string passwordHash;  // from hashPassword(), done before any transaction
  std::string role = "member";
  bool verified = false;
};
// 409 `email_taken` when the address already has an account.
Result<std::string> createUser(Db& db, const NewUser& user);

// The user record; `withAdminFields` adds last sign-in and storage details.
Result<nlohmann::json> userJson(App& app, Db& db, const std::string& userId, bool withAdminFields);

}  // namespace notes
