#include "lib/bridge_gate.hpp"

#include "lib/url.hpp"

namespace fyx {
namespace {

constexpr const char* kDenied = "bridge access denied";
constexpr const char* kMalformed = "malformed bridge message";

// Takes as long for every wrong key of the right length, so timing says nothing of the key.
bool same_key(std::string_view given, std::string_view expected) {
  if (given.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < given.size(); ++i) difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  return difference == 0;
}

// The message object, or nothing when the text is not one JSON object within the limits.
std::optional<Json> parse_message(std::string_view text) {
  if (text.size() > kMaxBridgeBytes) return std::nullopt;
  bool too_deep = false;
  Json message = Json::parse(
      text,
      [&too_deep](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxBridgeDepth) too_deep = true;
        return !too_deep;
      },
      false);
  if (too_deep || !message.is_object()) return std::nullopt;
  return message;
}

const std::string* text_field(const Json& message, const char* name) {
  const auto it = message.find(name);
  return it != message.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

BridgeGate::BridgeGate(std::string key, std::string app_origin, const Permissions& permissions)
    : key_(std::move(key)), app_origin_(std::move(app_origin)), permissions_(permissions) {}

Result<BridgeAction> BridgeGate::admit(const BridgeSender& sender, std::string_view text) const {
  if (!sender.main_frame || origin_of(sender.url) != app_origin_) return Failure{kDenied};
  const auto message = parse_message(text);
  if (!message) return Failure{kDenied};
  const std::string* key = text_field(*message, "key");
  if (!key || key_.empty() || !same_key(*key, key_)) return Failure{kDenied};

  const std::string* kind = text_field(*message, "kind");
  if (!kind) return Failure{kMalformed};
  if (*kind == "invoke") {
    const std::string* name = text_field(*message, "cmd");
    if (!name) return Failure{kMalformed};
    // No arguments (absent or null) reads as an empty object; anything else must be one.
    const auto args = message->find("args");
    const bool none = args == message->end() || args->is_null();
    if (!none && !args->is_object()) return Failure{kMalformed};
    if (!permissions_.allows_command(*name)) return Failure{"command " + *name + " not found"};
    return BridgeAction{InvokeCommand{*name, none ? Json::object() : *args}};
  }
  if (*kind == "open") {
    const std::string* url = text_field(*message, "url");
    if (!url) return Failure{kMalformed};
    if (!permissions_.allows_open(*url)) return Failure{"url not allowed"};
    return BridgeAction{OpenLink{*url}};
  }
  return Failure{"unknown bridge message"};
}

}  // namespace fyx
