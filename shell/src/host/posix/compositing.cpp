#include "host/posix/compositing.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <system_error>

namespace fyx::host {
namespace {

// Mesa reads the variable as a boolean: these words (in any case) are false, anything else true.
bool software_forced(std::string_view value) {
  if (value.empty()) return false;
  std::string lower(value);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  constexpr std::array<std::string_view, 5> no{"0", "n", "no", "f", "false"};
  return std::ranges::find(no, lower) == no.end();
}

}  // namespace

bool gpu_available(std::string_view always_software, const std::filesystem::path& dri_folder) {
  if (software_forced(always_software)) return false;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dri_folder, error)) {
    if (entry.path().filename().string().starts_with("renderD") && ::access(entry.path().c_str(), R_OK | W_OK) == 0)
      return true;
  }
  return false;  // no folder, no render node, or none this user may open
}

}  // namespace fyx::host
