#pragma once

// Test helper: the base of suites that sign packages. Making a key pair runs minisign, so the
// suite makes its two once: `signer_` for the expected key, `other_` for wrong-key cases.

#include <gtest/gtest.h>

#include "core/testing/minisign_signer.h"

namespace pennory::testing {

class SigningTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    signer_ = new MinisignSigner();
    other_ = new MinisignSigner();
  }
  static void TearDownTestSuite() {
    delete signer_;
    delete other_;
    signer_ = other_ = nullptr;
  }

  static inline MinisignSigner* signer_ = nullptr;
  static inline MinisignSigner* other_ = nullptr;
};

}  // namespace pennory::testing
