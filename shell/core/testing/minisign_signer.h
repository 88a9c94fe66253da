#pragma once

// Test helper: a throw-away minisign key pair made by the real minisign tool,
// and signatures of arbitrary bytes in the Base64 form the manifest carries.

#include <sodium.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/testing/temp_dir.h"

namespace pennory::testing {

inline std::string base64(const std::string& bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class MinisignSigner {
 public:
  MinisignSigner() {
    run("minisign -G -W -p '" + (dir_ / "key.pub").string() + "' -s '" +
        (dir_ / "key.sec").string() + "' >/dev/null 2>&1");
  }
  MinisignSigner(const MinisignSigner&) = delete;
  MinisignSigner& operator=(const MinisignSigner&) = delete;

  // Base64 text of the public-key file, the form of the build setting.
  std::string public_key() const { return base64(read_file(dir_ / "key.pub")); }

  // Base64 text of the .minisig file for `data`; `legacy` signs the data
  // itself ("Ed") instead of its BLAKE2b hash ("ED").
  std::string sign(const std::vector<std::uint8_t>& data, bool legacy = false,
                   const std::string& trusted_comment = "test package") const {
    auto file = dir_ / ("data" + std::to_string(counter_++));
    {
      std::ofstream out(file, std::ios::binary);
      out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }
    auto sig = file.string() + ".minisig";
    run(std::string("minisign -S ") + (legacy ? "-l " : "") + "-s '" + (dir_ / "key.sec").string() +
        "' -m '" + file.string() + "' -x '" + sig + "' -t '" + trusted_comment +
        "' >/dev/null 2>&1");
    return base64(read_file(sig));
  }

  // The raw text of the .minisig file (for tampering tests).
  static std::string decode(const std::string& b64) {
    std::string out(b64.size(), '\0');
    size_t len = 0;
    sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), b64.data(),
                      b64.size(), nullptr, &len, nullptr, sodium_base64_VARIANT_ORIGINAL);
    out.resize(len);
    return out;
  }

 private:
  static void run(const std::string& cmd) {
    if (std::system(cmd.c_str()) != 0) throw std::runtime_error("command failed: " + cmd);
  }

  TempDir tmp_{"pennory-minisign"};
  const std::filesystem::path dir_ = tmp_.path();
  mutable int counter_ = 0;
};

}  // namespace pennory::testing
