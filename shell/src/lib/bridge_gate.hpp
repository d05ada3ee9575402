#pragma once
// The checks between a page and the shell's native side: every bridge message passes here
// before anything runs. Pure, so every refusal can be tested without a web view.
#include <string>
#include <string_view>
#include <variant>

#include "lib/config.hpp"
#include "lib/json.hpp"
#include "lib/result.hpp"

namespace fyx {

// Who sent a message, as far as the web view can tell.
struct BridgeSender {
  std::string_view url;  // the address of the sending document
  bool main_frame;       // false when the web view knows the sender is a subframe
};

struct InvokeCommand {
  std::string name;
  Json args;  // always an object
};
struct OpenLink {
  std::string url;
};
using BridgeAction = std::variant<InvokeCommand, OpenLink>;

// Messages are single JSON objects; nesting beyond this is refused before anything copies it.
inline constexpr int kMaxBridgeDepth = 32;
inline constexpr std::size_t kMaxBridgeBytes = 1024 * 1024;

class BridgeGate {
 public:
  // `key` is this run's bridge key; only the main frame of a page on `app_origin` may speak.
  BridgeGate(std::string key, std::string app_origin, const Permissions& permissions);

  // The action a message asks for, or the refusal text the page receives.
  Result<BridgeAction> admit(const BridgeSender& sender, std::string_view text) const;

 private:
  std::string key_;
  std::string app_origin_;
  const Permissions& permissions_;
};

}  // namespace fyx
