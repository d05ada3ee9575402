/*
 * Brings the desktop shell up, runs its loop and tears it down, all inside run_shell.
 * Configuration and asset tables come first, since the servers and the bridge gate are built from
 * them; then the single-instance claim decides whether this launch goes on at all. Requests and
 * page messages reach the shell through the handlers, and deep links arrive either from the
 * arguments or from a later launch's hand-over. The objects created along the way are shared by
 * reference between the lambdas, so the order of creation and of teardown matters.
 */
#include "lib/shell.hpp"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "host/app.hpp"
#include "host/posix/single_instance.hpp"
#include "lib/asset_server.hpp"
#include "lib/commands.hpp"
#include "lib/deep_links.hpp"
#include "lib/game_packs.hpp"
#include "lib/inbox.hpp"
#include "lib/pack_server.hpp"
#include "lib/random.hpp"

namespace fyx {
namespace {

[[noreturn]] void fatal(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

// Only the configuration is owned here; the two tables are borrowed from embedded_assets() and
// embedded_packs(), and stay null until build_context has filled them.
struct Context {
  AppConfig config;
  const AssetTable* assets = nullptr;
  const AssetTable* packs = nullptr;
};

// The compiled-in context is built on its own thread with a large stack, as the table and
// policy are assembled from big static initialisers.
Context build_context() {
  // The job lives on this function's stack while the other thread writes to it, which works
  // because the join comes before the return.
  struct Job {
    Context context;
  } job;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, std::size_t{8} * 1024 * 1024);
  pthread_t thread;
  const int failed = pthread_create(
      &thread, &attr,
      [](void* arg) -> void* {
        auto* j = static_cast<Job*>(arg);
        j->context.config = build_config();
        j->context.assets = &embedded_assets();
        j->context.packs = &embedded_packs();
        // This changes the policy in place, so it must follow both the configuration and the pack
        // table, and come before AssetServer is given the policy.
        admit_packs_in_frames(j->context.config.policy, j->context.config.pack_scheme, pack_names(*j->context.packs));
        return nullptr;
      },
      &job);
  pthread_attr_destroy(&attr);
  if (failed) fatal("unable to create thread with 8MiB stack");
  pthread_join(thread, nullptr);
  // The move is spelled out because a member of a local variable is not moved implicitly on
  // return.
  return std::move(job.context);
}

std::string current_directory() {
  std::string buffer(4096, '\0');
  // Rebuilding from c_str() drops the unused NUL bytes of the buffer. A failed call, including a
  // path that does not fit in 4096 bytes with its terminator, gives an empty string.
  return ::getcwd(buffer.data(), buffer.size()) ? std::string(buffer.c_str()) : std::string();
}

void bring_to_front(host::App& app) {
  if (auto* window = app.window("main")) {
    window->unminimize();
    window->show();
    window->focus();
  }
}

}  // namespace

[[noreturn]] void run_shell(int argc, char** argv) {
  pthread_setname_np(pthread_self(), "main");
  const std::string bridge_key = random_token();
  const std::vector<std::string> args(argv, argv + argc);

  // The lambdas below capture these pointers by reference while some are still empty, and find the
  // objects once they have been filled in.
  DeepLinks deep_links;
  std::unique_ptr<host::App> app;
  std::unique_ptr<ShellState> state;
  std::unique_ptr<WorkerPool> workers;
  std::unique_ptr<CommandDispatcher> dispatcher;
  // Hand-overs arrive on the socket's thread, possibly before the loop runs; they wait here.
  Inbox<Handover> handovers;

  Context context = build_context();
  state.reset(new ShellState{context.config, {}, {}});
  const AssetServer server{*context.assets, context.config.policy, context.config.app_origin, random_u64};
  const PackServer pack_server{*context.packs, context.config.pack_scheme, context.config.app_origin};
  const BridgeGate gate{bridge_key, context.config.app_origin, context.config.permissions};

  // Single instance, before any window: a later launch hands over and ends here.
  auto claim = host::claim_instance(host::instance_directory(context.config.identifier), {current_directory(), args},
                                    [&handovers](Handover handover) { handovers.put(std::move(handover)); });
  std::unique_ptr<host::InstanceServer> instance;
  // Exit status 0 means the running instance took the arguments, 2 that they were too long to pass
  // on. An unreachable instance is no reason to stop: this launch carries on with `instance` left
  // null.
  if (std::holds_alternative<host::HandedOver>(claim)) std::exit(0);
  if (const auto* large = std::get_if<host::TooLarge>(&claim)) {
    std::fprintf(stderr, "FYX is already running, and these arguments (%zu bytes) are too long to hand to it.\n",
                 large->bytes);
    std::exit(2);
  }
  if (auto* unreachable = std::get_if<host::Unreachable>(&claim))
    std::fprintf(stderr, "starting without single-instance hand-over: %s\n", unreachable->reason.c_str());
  else
    instance = std::move(std::get<std::unique_ptr<host::InstanceServer>>(claim));
  deep_links.accept_arguments(args);

  auto deliver_routes = [&](const std::vector<std::string>& links) {
    const auto route = route_for_links(links);
    if (!route) return;
    // The route is stored before the event is emitted, so it can still be taken later if there is
    // no main window yet to emit to.
    state->pending_route.put(*route);
    bring_to_front(*app);
    if (auto* window = app->window("main")) window->emit("fyx-route", *route);
  };
  auto apply_handovers = [&] {
    for (const auto& handover : handovers.take()) {
      deep_links.accept_arguments(handover.args);
      bring_to_front(*app);
      app->count_handover();
    }
  };

  host::Handlers handlers;
  handlers.serve = [&server](std::string_view url) { return server.serve(url); };
  handlers.serve_pack = [&pack_server](std::string_view url) { return pack_server.serve(url); };
  // The gate decides first, and a refusal goes back to the page as a rejection. The callback
  // copies `reply`, so it still has one if the outcome arrives after this handler has returned.
  handlers.message = [&](const BridgeSender& sender, std::string_view text, host::Reply reply) {
    auto action = gate.admit(sender, text);
    if (!action) return reply.reject(action.error());
    if (const auto* open = std::get_if<OpenLink>(&*action)) {
      app->open_external(open->url);
      return reply.resolve(nullptr);
    }
    const auto& invoke = std::get<InvokeCommand>(*action);
    const bool known = dispatcher->dispatch(invoke.name, invoke.args, [reply](const Outcome& outcome) {
      if (outcome)
        reply.resolve(outcome.value());
      else
        reply.reject(outcome.error());
    });
    if (!known) reply.reject("command " + invoke.name + " not found");
  };
  // Order matters: subscribing first lets later links through, then the links of this launch's own
  // arguments are delivered, and only then is the inbox opened to hand-overs. These are applied
  // through app->post, not directly in the callback.
  handlers.setup = [&] {
    deep_links.subscribe([&](const std::string& payload) {
      if (auto links = links_from_payload(payload)) deliver_routes(*links);
    });
    deliver_routes(deep_links.current());
    handovers.open([&] { app->post(apply_handovers); });
  };

  try {
    app = host::create_app({context.config, bridge_key, handlers});
  } catch (const host::AppError& error) {
    fatal(std::string("error while running the FYX desktop shell: ") + error.what());
  }
  // Both must exist before run(), because the message handler uses the dispatcher without checking
  // it for null.
  workers = std::make_unique<WorkerPool>(2);
  dispatcher = std::make_unique<CommandDispatcher>(
      *state, *workers, [&](std::function<void()> task) { app->post(std::move(task)); },
      [&](int status) { return app->request_exit(status); });

  int status = 0;
  try {
    status = app->run();
  } catch (const host::SetupError& error) {
    fatal(std::string("Failed to setup app: ") + error.what());
  }
  // std::exit does not destroy local objects, so they are released by hand. The pool's destructor
  // finishes its queued tasks before joining, and those may still post to the app, so the app goes
  // last.
  instance.reset();
  dispatcher.reset();
  workers.reset();
  app.reset();
  std::exit(status);
}

}  // namespace fyx
