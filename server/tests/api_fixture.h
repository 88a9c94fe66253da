#pragma once
// A fresh server per test (open registration, mail to files) with helpers
// for the records most tests need.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/harness.h"

namespace notes::test {

class ApiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<TestServer>(serverArgs(), serverOptions());
    ASSERT_TRUE(server_->running()) << "notes-server did not start";
  }
  virtual std::vector<std::string> serverArgs() const { return {"--registration", "open"}; }
  virtual ServerOptions serverOptions() const { return {}; }

  TestServer& server() { return *server_; }

  // Creates a note and answers its record (asserting success).
  nlohmann::json createNote(const std::string& token, nlohmann::json body) {
    Reply r = server_->post("/notes", body, token);
    EXPECT_TRUE(r.status == 201 || r.status == 200) << r.body;
    return r.json;
  }
  nlohmann::json createSpace(const std::string& token, const std::string& name) {
    Reply r = server_->post("/spaces", {{"name", name}}, token);
    EXPECT_EQ(r.status, 201) << r.body;
    return r.json;
  }

 private:
  std::unique_ptr<TestServer> server_;
};

}  // namespace notes::test
