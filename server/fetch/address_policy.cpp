#include "fetch/address_policy.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace notes::fetch {
namespace {

struct V4Block {
  std::uint32_t net;
  int bits;
};

constexpr std::uint32_t ip(int a, int b, int c, int d) {
  return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(b) << 16 |
         static_cast<std::uint32_t>(c) << 8 | static_cast<std::uint32_t>(d);
}

// Special-purpose IPv4 ranges that are not reachable public destinations.
constexpr std::array<V4Block, 17> kV4Blocked{{
    {ip(0, 0, 0, 0), 8},        // "this network", unspecified
    {ip(10, 0, 0, 0), 8},       // private
    {ip(100, 64, 0, 0), 10},    // carrier-grade NAT
    {ip(127, 0, 0, 0), 8},      // loopback
    {ip(169, 254, 0, 0), 16},   // link-local (cloud metadata lives here)
    {ip(172, 16, 0, 0), 12},    // private
    {ip(192, 0, 0, 0), 24},     // IETF protocol assignments
    {ip(192, 0, 2, 0), 24},     // documentation
    {ip(192, 88, 99, 0), 24},   // 6to4 relay anycast
    {ip(192, 168, 0, 0), 16},   // private
    {ip(198, 18, 0, 0), 15},    // benchmarking
    {ip(198, 51, 100, 0), 24},  // documentation
    {ip(203, 0, 113, 0), 24},   // documentation
    {ip(224, 0, 0, 0), 4},      // multicast
    {ip(240, 0, 0, 0), 4},      // reserved, broadcast
    {ip(255, 255, 255, 255), 32},
    {ip(192, 31, 196, 0), 24},  // AS112
}};

bool inBlock(std::uint32_t addr, const V4Block& block) {
  std::uint32_t mask = block.bits == 0 ? 0 : ~std::uint32_t{0} << (32 - block.bits);
  return (addr & mask) == (block.net & mask);
}

bool v4Allowed(std::uint32_t addr, AddressRule rule) {
  if (rule == AddressRule::kAllowLoopback && inBlock(addr, {ip(127, 0, 0, 0), 8})) return true;
  for (const auto& block : kV4Blocked)
    if (inBlock(addr, block)) return false;
  return true;
}

std::uint32_t v4At(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

bool prefixIs(const unsigned char* a, std::initializer_list<unsigned char> prefix) {
  std::size_t i = 0;
  for (unsigned char b : prefix)
    if (a[i++] != b) return false;
  return true;
}

bool v6Allowed(const unsigned char* a, AddressRule rule) {
  static constexpr unsigned char kLoopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  if (std::memcmp(a, kLoopback, 16) == 0) return rule == AddressRule::kAllowLoopback;
  // Addresses that carry an IPv4 address are judged by that address: mapped (::ffff:0:0/96),
  // the deprecated compatible form (::/96, which also holds ::), NAT64 (64:ff9b::/96) and 6to4
  // (2002::/16). Without this "::ffff:127.0.0.1" would slip past as a "public" IPv6 address.
  bool zero80 = std::all_of(a, a + 10, [](unsigned char b) { return b == 0; });
  if (zero80 && a[10] == 0xFF && a[11] == 0xFF) return v4Allowed(v4At(a + 12), rule);
  if (zero80 && a[10] == 0 && a[11] == 0) return false;
  if (prefixIs(a, {0x00, 0x64, 0xFF, 0x9B}) &&
      std::all_of(a + 4, a + 12, [](unsigned char b) { return b == 0; }))
    return v4Allowed(v4At(a + 12), AddressRule::kPublicOnly);
  if (prefixIs(a, {0x00, 0x64, 0xFF, 0x9B, 0x00, 0x01})) return false;  // local-use NAT64
  if (prefixIs(a, {0x20, 0x02})) return v4Allowed(v4At(a + 2), AddressRule::kPublicOnly);
  if (a[0] == 0xFF) return false;                           // multicast
  if (a[0] == 0xFE && (a[1] & 0xC0) == 0x80) return false;  // link-local fe80::/10
  if (a[0] == 0xFE && (a[1] & 0xC0) == 0xC0) return false;  // site-local fec0::/10
  if ((a[0] & 0xFE) == 0xFC) return false;                  // unique-local fc00::/7
  if (prefixIs(a, {0x20, 0x01, 0x0D, 0xB8})) return false;  // documentation
  if (prefixIs(a, {0x20, 0x01, 0x00, 0x00})) return false;  // Teredo
  if (prefixIs(a, {0x20, 0x01, 0x00}) && (a[3] & 0xF0) == 0x10) return false;       // ORCHID
  if (prefixIs(a, {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00})) return false;  // discard
  // Only the global unicast block 2000::/3 is routable on the internet.
  return (a[0] & 0xE0) == 0x20;
}

}  // namespace

bool addressAllowed(const sockaddr* address, AddressRule rule) {
  if (address == nullptr) return false;
  if (address->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    return v4Allowed(ntohl(in->sin_addr.s_addr), rule);
  }
  if (address->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    return v6Allowed(in6->sin6_addr.s6_addr, rule);
  }
  return false;
}

bool addressTextAllowed(std::string_view text, AddressRule rule) {
  std::string s(text);
  sockaddr_in v4{};
  if (inet_pton(AF_INET, s.c_str(), &v4.sin_addr) == 1) {
    v4.sin_family = AF_INET;
    return addressAllowed(reinterpret_cast<const sockaddr*>(&v4), rule);
  }
  sockaddr_in6 v6{};
  if (inet_pton(AF_INET6, s.c_str(), &v6.sin6_addr) == 1) {
    v6.sin6_family = AF_INET6;
    return addressAllowed(reinterpret_cast<const sockaddr*>(&v6), rule);
  }
  return false;
}

}  // namespace notes::fetch
