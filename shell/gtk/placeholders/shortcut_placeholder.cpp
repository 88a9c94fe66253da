// Stand-in until the global shortcut lands: registers nothing.
// Delete this file when adding the real shortcut.
#include "core/features.h"

namespace pennory {
namespace {

class NoShortcut final : public ShortcutFeature {
 public:
  Result<void> register_shortcut() override { return {}; }
};

}  // namespace

std::unique_ptr<ShortcutFeature> make_global_shortcut(Shell&) {
  return std::make_unique<NoShortcut>();
}

}  // namespace pennory
