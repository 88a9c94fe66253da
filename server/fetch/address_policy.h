#pragma once

#include <sys/socket.h>

#include <string_view>

namespace notes::fetch {

// Which destinations an outbound fetch may connect to. Anything that is not a public unicast
// address is refused; the test mode additionally admits loopback (and nothing else), so that a
// test server on 127.0.0.1 can stand in for the internet.
enum class AddressRule { kPublicOnly, kAllowLoopback };

bool addressAllowed(const sockaddr* address, AddressRule rule);

// The same check for a numeric address text ("10.0.0.1", "::1"); false when it does not parse.
bool addressTextAllowed(std::string_view text, AddressRule rule);

}  // namespace notes::fetch
