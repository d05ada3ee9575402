#pragma once
// The compiled-in application configuration, built once at start-up and read-only afterwards.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "lib/csp.hpp"

namespace fyx {

struct Rgba {
  std::uint8_t r, g, b, a;
};

struct WindowConfig {
  std::string label;
  std::string url;  // path of the app document
  std::string title;
  int width, height;
  int min_width, min_height;
  bool resizable, maximizable, minimizable, closable;
  bool decorations, visible, focus, fullscreen, maximized, always_on_top, skip_taskbar;
  Rgba background;
  bool zoom_hotkeys, devtools;
  bool create_at_startup;
};

struct Permissions {
  std::set<std::string> commands;         // shell commands the app page may call
  std::vector<std::string> open_schemes;  // link opening: "http", "https", "mailto", "tel"
  bool events = true;                     // emitting and listening
  bool read_deep_link = true;

  bool allows_command(const std::string& name) const { return commands.contains(name); }
  bool allows_open(const std::string& url) const;
};

struct AppConfig {
  std::string product_name;
  std::string description;
  std::string version;
  std::string identifier;
  std::string channel;
  std::string git_revision;
  std::string app_scheme;  // private app origin scheme
  std::string app_origin;
  std::string frame_domain;  // game frames live on https subdomains of it
  std::string pack_scheme;   // bundled game packs: one origin "<scheme>://<pack>" each
  std::vector<std::string> deep_link_schemes;
  std::vector<WindowConfig> windows;
  DirectiveMap policy;
  Permissions permissions;
};

// Whether the web view may load `url`: the app's own pages, the game frames the policy lets
// in (https subdomains of the platform domain), and blank documents. Nothing else, so the
// window never turns into a browser for a foreign site.
bool may_navigate(const AppConfig& config, std::string_view url);

// The names of the seven shell commands.
const std::vector<std::string>& shell_command_names();

AppConfig build_config();

}  // namespace fyx
