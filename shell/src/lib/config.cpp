/*
 * Supplies the shell's fixed settings and the tests made against them. build_config assembles the
 * window, the content policy and the permissions from constants and FYX_ macros;
 * Permissions::allows_open and may_navigate then judge a URL from those values, keeping no state.
 * The platform domain goes both into the frame-src directive and into frame_domain, which
 * may_navigate reads, so the policy and the navigation test must change together.
 */
#include "lib/config.hpp"

#include "lib/url.hpp"

namespace fyx {

bool Permissions::allows_open(const std::string& url) const {
  // A serialised URL has no spaces or controls; one that does is not a link the page made.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  for (const auto& scheme : open_schemes) {
    // "http://*", "https://*": the slashes belong to the pattern; mailto and tel have none.
    const std::string prefix = (scheme == "http" || scheme == "https") ? scheme + "://" : scheme + ":";
    // The strict size test refuses a bare prefix: "mailto:" fails while "mailto:a" passes. The
    // comparison is case-sensitive, so it relies on a serialised URL with a lower-case scheme.
    if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

bool may_navigate(const AppConfig& config, std::string_view url) {
  if (url.starts_with("about:")) return true;
  const auto origin = parse_origin(url);
  if (!origin) return false;
  if (origin->serialized() == config.app_origin) return true;
  // Game frames: https on the default port, on a subdomain of the platform domain.
  return origin->scheme == "https" && (!origin->port || *origin->port == 443) &&
         is_subdomain_of(origin->host, config.frame_domain);
}

const std::vector<std::string>& shell_command_names() {
  // One static vector, because build_config takes begin() and end() from two separate calls;
  // returned by value, those iterators would belong to different objects.
  static const std::vector<std::string> names = {"fyx_desktop_info",  "fyx_take_route",        "fyx_quit",
                                                 "fyx_steam_ticket",  "fyx_steam_ticket_done", "fyx_update_check",
                                                 "fyx_update_install"};
  return names;
}

namespace {

DirectiveMap content_policy() {
  const std::string domain = FYX_PLATFORM_DOMAIN;
  return {
      {"base-uri", {"'none'"}},
      {"connect-src",
       {"'self'", "ipc:", "http://ipc.localhost", FYX_PLATFORM_ORIGIN, "https://*." + domain, "wss://*." + domain,
        FYX_ERROR_REPORT_ORIGIN}},
      {"default-src", {"'self'"}},
      {"font-src", {"'self'", "data:", FYX_FONT_FILE_ORIGIN}},
      {"frame-src", {"https://*." + domain}},
      {"img-src", {"'self'", "data:", "blob:", "https:"}},
      {"media-src", {"'self'", "data:", "blob:", "https:"}},
      {"object-src", {"'none'"}},
      {"script-src", {"'self'", "'wasm-unsafe-eval'"}},
      {"style-src", {"'self'", "'unsafe-inline'", FYX_FONT_STYLE_ORIGIN}},
      {"worker-src", {"'self'", "blob:"}},
  };
}

WindowConfig main_window() {
  // The braces zero the numbers and flags, so a field added to WindowConfig but not set here
  // starts as 0 or false.
  WindowConfig w{};
  w.label = "main";
  w.url = "index.html";
  w.title = "FYX";
  w.width = 1280;
  w.height = 800;
  w.min_width = 480;
  w.min_height = 640;
  w.resizable = w.maximizable = w.minimizable = w.closable = true;
  w.decorations = w.visible = w.focus = true;
  w.fullscreen = w.maximized = w.always_on_top = w.skip_taskbar = false;
  w.background = {12, 17, 29, 255};
  w.zoom_hotkeys = false;
  w.devtools = false;
  w.create_at_startup = true;
  return w;
}

}  // namespace

AppConfig build_config() {
  AppConfig c;
  c.product_name = "FYX";
  c.description = "FYX desktop shell";
  c.version = FYX_VERSION;
  c.identifier = FYX_APP_ID;
  c.channel = FYX_CHANNEL;
  c.git_revision = FYX_GIT_REVISION;
  c.app_scheme = "fyxapp";
  // may_navigate compares this text with a serialised origin for equality, so a path or trailing
  // slash here would shut out the app's own pages.
  c.app_origin = "fyxapp://localhost";
  c.frame_domain = FYX_PLATFORM_DOMAIN;
  c.pack_scheme = "fyxgame";
  c.deep_link_schemes = {"fyx"};
  c.windows = {main_window()};
  c.policy = content_policy();
  c.permissions.commands = {shell_command_names().begin(), shell_command_names().end()};
  c.permissions.open_schemes = {"http", "https", "mailto", "tel"};
  return c;
}

}  // namespace fyx
