#pragma once

#include <string_view>

namespace pennory::tray {

// Window title (also the tray tooltip) and the three item labels.
struct TrayLabels {
  std::string_view title;
  std::string_view open;
  std::string_view memo;
  std::string_view quit;
};

inline constexpr TrayLabels kChineseLabels{"Pennory", "打开Pennory", "速记 (Ctrl+Alt+N)", "退出"};
inline constexpr TrayLabels kEnglishLabels{"Pennory", "Open Pennory", "Quick note (Ctrl+Alt+N)",
                                           "Quit"};

// English only for exactly "en"; every other value, "EN" and "" included,
// falls back to the default language, Chinese.
inline const TrayLabels& labels_for(std::string_view lang) {
  return lang == "en" ? kEnglishLabels : kChineseLabels;
}

}  // namespace pennory::tray
