// Navigation and link opening: outside the app origin the view goes only to https
// subdomains of the platform domain, judged here by a reference reader of the host that
// follows the URL standard's split (the authority ends at "/", "\", "?" or "#"; user info
// ends at the last "@"), and the opener passes only its four schemes without controls.
#include <algorithm>
#include <cctype>
#include <string>

#include "check.hpp"
#include "lib/config.hpp"

namespace {
const fyx::AppConfig kConfig = fyx::build_config();

std::string lower_case(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Whether the URL is on the app origin, whose scheme and host compare without case.
bool on_app_origin(std::string_view url) {
  const std::string lower = lower_case(url);
  const std::string& origin = kConfig.app_origin;
  return lower.starts_with(origin) && (lower.size() == origin.size() ||
                                       std::string_view("/?#").find(lower[origin.size()]) != std::string_view::npos);
}

// The host a browser would connect to, lower-cased, for "https:" URLs; empty otherwise.
std::string reference_https_host(std::string_view url) {
  const std::string lower = lower_case(url);
  if (!lower.starts_with("https://")) return {};
  std::string authority = lower.substr(8, lower.find_first_of("/\\?#", 8) - 8);
  if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  return authority.substr(0, authority.rfind(':'));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string url(reinterpret_cast<const char*>(data), size);
  if (fyx::may_navigate(kConfig, url) && !url.starts_with("about:") && !on_app_origin(url)) {
    const std::string host = reference_https_host(url);
    const std::string suffix = "." + kConfig.frame_domain;
    FUZZ_CHECK(host.size() > suffix.size() && host.ends_with(suffix));
    for (unsigned char c : host) FUZZ_CHECK(std::isalnum(c) || c == '-' || c == '.');
  }
  if (kConfig.permissions.allows_open(url)) {
    FUZZ_CHECK(url.starts_with("http://") || url.starts_with("https://") || url.starts_with("mailto:") ||
               url.starts_with("tel:"));
    for (unsigned char c : url) FUZZ_CHECK(c > 0x20 && c != 0x7f);
  }
  return 0;
}
