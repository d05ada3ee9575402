#pragma once
// Page scripts the shell injects into the main frame of the app's own page.
#include <string>
#include <vector>

#include "lib/json.hpp"

namespace fyx::host {

// Name of the global under which the page finds the bridge; the web client uses the same name.
inline constexpr const char* kBridgeGlobal = "__FYX__";
// Name of the message handler the bridge posts to.
inline constexpr const char* kMessageHandler = "fyx";

// The bridge (`core.invoke`, `event.listen`) bound to this run's key; it installs itself only
// in the top frame of a page whose origin is exactly `app_origin`.
std::string bridge_script(const std::string& bridge_key, const std::string& app_origin);

// Opens qualifying link clicks with the system's handler through the bridge; `schemes` are
// the permission set's link schemes ("https"), so the page asks only for what the shell opens.
std::string link_opener_script(const std::vector<std::string>& schemes);

// Script that delivers one event to the page's listeners.
std::string emit_script(const std::string& event, const Json& payload);

}  // namespace fyx::host
