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
#include "lib/bridge_gate.hpp"
#include "lib/config.hpp"
#include "lib/json.hpp"

namespace fyx::host {

// Answers one bridge call; either function may be called once, on the main thread.
struct Reply {
  std::function<void(const Json&)> resolve;
  std::function<void(const std::string&)> reject;
};

struct Handlers {
  std::function<AssetResponse(std::string_view url)> serve;       // the app origin
  std::function<AssetResponse(std::string_view url)> serve_pack;  // the game pack origins
  // One bridge message as the web view delivered it; answered through `reply`.
  std::function<void(const BridgeSender& sender, std::string_view text, Reply reply)> message;
  std::function<void()> setup;  // after the start-up windows exist, on the running loop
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
  // Queues `task` to run on the main loop, never inline; safe from any thread.
  virtual void post(std::function<void()> task) = 0;
  // Opens `url` with the system's handler for its scheme.
  virtual void open_external(const std::string& url) = 0;
  // Test builds count applied second launches for the end-to-end tests.
  virtual void count_handover() = 0;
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
};

// Builds the application: toolkit, web context and the app origin. Throws AppError when the
// toolkit cannot start. run() throws SetupError.
std::unique_ptr<App> create_app(Options options);

}  // namespace fyx::host
