#pragma once
// Steam integration of this build: no Steam client is used, so it reports itself unavailable.
#include <cstdint>
#include <optional>
#include <string>

namespace fyx_lib::steam {

inline constexpr const char* kUnavailable = "STEAM_CLIENT_UNAVAILABLE";

struct TicketResult {
  std::optional<std::string> ticket_hex;  // set when a ticket was obtained
  std::uint32_t id = 0;
  std::string error;  // set otherwise
};

// Managed state of the shell; a stateless marker in this build.
struct Steam {
  bool available() const { return false; }
  std::optional<std::uint32_t> app_id() const { return std::nullopt; }
  TicketResult request_ticket() const { return {std::nullopt, 0, kUnavailable}; }
  void release_ticket(std::uint32_t) const {}
};

}  // namespace fyx_lib::steam
