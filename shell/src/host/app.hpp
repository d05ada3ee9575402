#pragma once
// The web-view window layer: one small interface the portable shell talks to. Each platform
// supplies a backend (gtk/ here); nothing outside src/host includes a toolkit header.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lib/asset_server.hpp"
#include "lib/config.hpp"
#include "lib/json.hpp"

namespace fyx::host {

// Answers one bridge call; either function may be called once, on the main thread.
struct Reply {
  std::function<void(const Json&)> resolve;
  std::function<void(const std::string&)> reject;
};

struct LaunchHandover {
  std::string cwd;
  std::vector<std::string> args;  // the program path first
};

struct Handlers {
  std::function<AssetResponse(std::string_view url)> serve;       // the app origin
  std::function<AssetResponse(std::string_view url)> serve_pack;  // the game pack origins
  // False when the name is not a command; the bridge then reports it as unknown.
  std::function<bool(const std::string& name, const Json& args, Reply reply)> invoke;
  std::function<void(const LaunchHandover&)> second_launch;
  std::function<void()> on_started;  // after the single-instance check let this process go on
  std::function<void()> setup;       // after the start-up windows exist
};

class Window {
 public:
  virtual ~Window() = default;
  virtual void unminimize() = 0;
  virtual void show() = 0;
  virtual void focus() = 0;
  virtual void emit(const std::string& event, const Json& payload) = 0;
};

class App {
 public:
  virtual ~App() = default;
  virtual Window* window(std::string_view label) = 0;
  // Runs `task` on the main loop; safe from any thread.
  virtual void post(std::function<void()> task) = 0;
  // Asks the loop to end with `status`; false when the loop cannot be reached.
  virtual bool request_exit(int status) = 0;
  // Creates the start-up windows, runs the setup handler, then loops until exit.
  virtual int run() = 0;
};

// Building the application failed (toolkit, event loop, web context).
struct AppError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Creating a start-up window or its web view failed.
struct SetupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Options {
  const AppConfig& config;
  std::string bridge_key;
  Handlers handlers;
  std::vector<std::string> args;  // this process's arguments, program path first
};

// Builds the application: toolkit, then the add-ons in order: the single-instance check (a
// second launch hands over and exits 0 here), `on_started` (deep-link intake), the page
// scripts. Throws AppError when the toolkit cannot start. run() throws SetupError.
std::unique_ptr<App> create_app(Options options);

}  // namespace fyx::host
