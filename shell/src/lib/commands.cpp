/*
 * Maps command names from the page to handlers and runs each where its table entry says. Main
 * commands finish inside dispatch, on the caller's thread. Worker commands run on the pool, and
 * their outcome travels back through the post function before the caller's completion function
 * sees it. The handlers hold a reference to the shell state, so that state must outlive the
 * dispatcher and its pending jobs.
 */
#include "lib/commands.hpp"

#include <cstdlib>
#include <limits>

#include "updater/updater.hpp"

namespace fyx {
namespace {
Outcome resolve(Json value) { return value; }
Outcome reject(std::string error) { return Failure{std::move(error)}; }
}  // namespace

Json desktop_info(const AppConfig& config, const fyx_lib::steam::Steam& steam) {
  Json info = Json::object();
  info["version"] = config.version;
  info["channel"] = config.channel;
  info["git"] = config.git_revision;
  info["steam"] = steam.available();
  // Without an app id the key is still present, holding null.
  info["steamAppId"] = steam.app_id() ? Json(*steam.app_id()) : Json(nullptr);
  info["updater"] = fyx_lib::updater::kAvailable;
  return info;
}

std::optional<std::uint32_t> ticket_id(const Json& args) {
  if (!args.is_object() || !args.contains("id")) return std::nullopt;
  const Json& id = args["id"];
  // A non-negative integer may be stored as signed or unsigned, so both forms are accepted.
  // 4294967295 passes, while 4294967296 and 1.0 give nothing.
  if (id.is_number_unsigned() || (id.is_number_integer() && id.get<std::int64_t>() >= 0)) {
    const auto value = id.get<std::uint64_t>();
    if (value <= std::numeric_limits<std::uint32_t>::max()) return static_cast<std::uint32_t>(value);
  }
  return std::nullopt;  // negative, fractional, too large, or not a number
}

CommandDispatcher::CommandDispatcher(ShellState& state, WorkerPool& workers, Post post, Exit request_exit)
    : workers_(workers), post_(std::move(post)) {
  commands_["fyx_desktop_info"] = {Runs::Main,
                                   [&state](const Json&) { return resolve(desktop_info(state.config, state.steam)); }};
  commands_["fyx_take_route"] = {Runs::Main, [&state](const Json&) {
                                   // With no route to hand out, the page gets null rather than a
                                   // rejection.
                                   auto route = state.pending_route.take();
                                   return resolve(route ? Json(*route) : Json(nullptr));
                                 }};
  commands_["fyx_quit"] = {Runs::Main, [request_exit = std::move(request_exit)](const Json&) {
                             // Nothing can stop an exit the page asked for: end at once if the loop is gone.
                             if (!request_exit(0)) std::exit(0);
                             return resolve(nullptr);
                           }};
  // Runs on a pool thread, whereas the release below and the info command reach the same Steam
  // object from dispatch's caller.
  commands_["fyx_steam_ticket"] = {Runs::Worker, [&state](const Json&) {
                                     const auto result = state.steam.request_ticket();
                                     if (!result.ticket_hex) return reject(result.error);
                                     return resolve(Json{{"ticket", *result.ticket_hex}, {"id", result.id}});
                                   }};
  commands_["fyx_steam_ticket_done"] = {Runs::Main, [&state](const Json& args) {
                                          const auto id = ticket_id(args);
                                          // A bad id is rejected before Steam is called, so no
                                          // ticket is released by a wrapped or guessed number.
                                          if (!id)
                                            return reject(
                                                "invalid args `id` for command `fyx_steam_ticket_done`: expected an "
                                                "integer from 0 to 4294967295");
                                          state.steam.release_ticket(*id);
                                          return resolve(nullptr);
                                        }};
  // Both updater commands only ever reject: the text the updater returns becomes the error the
  // page sees.
  commands_["fyx_update_check"] = {Runs::Worker, [](const Json&) { return reject(fyx_lib::updater::check()); }};
  commands_["fyx_update_install"] = {Runs::Worker, [](const Json&) { return reject(fyx_lib::updater::install()); }};
}

// On false, done is never called, so the caller has to answer the page itself. For a Main command,
// done has already run when this returns.
bool CommandDispatcher::dispatch(const std::string& name, const Json& args, Done done) {
  const auto it = commands_.find(name);
  if (it == commands_.end()) return false;
  const Command& command = it->second;
  if (command.runs == Runs::Main) {
    done(command.run(args));
    return true;
  }
  // The job takes its own copies of the handler, arguments and post function, because the caller's
  // args may be gone by the time it runs.
  workers_.spawn([run = command.run, args, done = std::move(done), post = post_]() mutable {
    auto outcome = run(args);
    // done is moved along to the main loop instead of being called here, so it does not run on the
    // pool thread.
    post([done = std::move(done), outcome = std::move(outcome)]() mutable { done(std::move(outcome)); });
  });
  return true;
}

}  // namespace fyx
