#pragma once

#include <string_view>

// Fixed texts of the shell: standard-error lines and command errors. Tests and
// the web UI match these byte for byte.
namespace pennory::messages {

inline constexpr std::string_view kStartFailed = "启动 Pennory 桌面端失败";
inline constexpr std::string_view kOpenExternalFailed = "打开外部链接失败";
inline constexpr std::string_view kBlockedScheme = "已拦截非 http(s) 链接";

// Command errors answered to the page.
inline constexpr std::string_view kCommandNotAllowed = "命令未被允许";
inline constexpr std::string_view kInvalidArgument = "命令参数无效";

}  // namespace pennory::messages
