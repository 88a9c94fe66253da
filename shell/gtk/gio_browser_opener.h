#pragma once

#include "platform/browser_opener.h"

namespace pennory::gtk {

// Opens addresses with the desktop's default handler for their scheme (the
// x-scheme-handler/<scheme> entry of mimeapps.list), as any desktop program.
class GioBrowserOpener final : public platform::BrowserOpener {
 public:
  Result<void> open(std::string_view url) override;
};

}  // namespace pennory::gtk
