/*
 * Feeds numeric address texts through addressTextAllowed under both rules and compares the answers
 * with a table. The rows sit on both sides of range borders and include IPv6 forms that carry an
 * IPv4 address.
 */
#include "fetch/address_policy.h"

#include <gtest/gtest.h>

namespace notes::fetch {
namespace {

TEST(AddressPolicy, OnlyPublicUnicastPasses) {
  struct Case {
    const char* address;
    bool publicOnly;     // allowed under kPublicOnly
    bool allowLoopback;  // allowed under kAllowLoopback
  };
  const Case cases[] = {
      {"93.184.216.34", true, true},
      {"8.8.8.8", true, true},
      {"2606:4700:4700::1111", true, true},
      {"127.0.0.1", false, true},
      {"127.8.9.10", false, true},
      {"::1", false, true},
      {"::ffff:127.0.0.1", false, true},  // mapped loopback is loopback
      {"10.1.2.3", false, false},
      {"172.16.0.1", false, false},
      {"172.31.255.255", false, false},
      {"172.32.0.1", true, true},
      {"192.168.1.1", false, false},
      {"169.254.169.254", false, false},
      {"100.64.0.1", false, false},
      {"100.128.0.1", true, true},
      {"0.0.0.0", false, false},
      {"224.0.0.1", false, false},
      {"255.255.255.255", false, false},
      {"240.0.0.1", false, false},
      {"198.18.0.1", false, false},
      {"192.0.2.1", false, false},
      {"::", false, false},
      {"fe80::1", false, false},
      {"fc00::1", false, false},
      {"fd12:3456::1", false, false},
      {"fec0::1", false, false},
      {"ff02::1", false, false},
      {"::ffff:10.0.0.1", false, false},
      {"::ffff:169.254.169.254", false, false},
      {"::ffff:8.8.8.8", true, true},
      {"::10.0.0.1", false, false},      // deprecated compatible form
      {"64:ff9b::a00:1", false, false},  // NAT64 of 10.0.0.1
      {"64:ff9b::808:808", true, true},  // NAT64 of 8.8.8.8
      {"2002:7f00:1::", false, false},   // 6to4 of 127.0.0.1, never loopback here
      {"2002:0808:0808::1", true, true},
      {"2001:db8::1", false, false},
      {"2001:0::1", false, false},  // Teredo
      {"not an address", false, false},
  };
  // Both rules run on every row. The columns differ only for loopback, plain or mapped, so a rule
  // that admitted more in test mode would fail here. Text that doesn't parse is refused by both.
  for (const auto& c : cases) {
    EXPECT_EQ(addressTextAllowed(c.address, AddressRule::kPublicOnly), c.publicOnly) << c.address;
    EXPECT_EQ(addressTextAllowed(c.address, AddressRule::kAllowLoopback), c.allowLoopback)
        << c.address;
  }
}

}  // namespace
}  // namespace notes::fetch
