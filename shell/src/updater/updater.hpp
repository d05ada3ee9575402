#pragma once
// Self-update of this build: switched off; both operations answer "unsupported".
#include <string>

namespace fyx_lib::updater {
inline constexpr const char* kUnsupported = "unsupported";
inline constexpr bool kAvailable = false;
inline std::string check() { return kUnsupported; }    // the rejection text
inline std::string install() { return kUnsupported; }  // the rejection text
}  // namespace fyx_lib::updater
