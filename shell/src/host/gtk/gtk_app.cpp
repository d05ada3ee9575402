// WebKitGTK backend of the web-view window layer.
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "host/app.hpp"
#include "host/bridge_script.hpp"
#include "host/posix/compositing.hpp"
#include "host/posix/private_files.hpp"
#include "host/posix/single_instance.hpp"
#include "lib/game_packs.hpp"
#include "lib/hang_texts.hpp"
#include "lib/url.hpp"
#include "lib/watchdog.hpp"

#ifdef FYX_TEST_PROBE
#include "host/gtk/gtk_probe.hpp"
#endif

// The web process's module, compiled in (see memory_release.cpp).
extern "C" const unsigned char fyx_web_process_module[];
// Marks where the module's bytes stop; the array has no declared size, so its length comes from
// the distance between the two symbols.
extern "C" const unsigned char fyx_web_process_module_end[];

namespace fyx::host {
namespace {

// Building a string_view from a null pointer is undefined, and the C getters and getenv used below
// can return null.
std::string_view nullable(const char* text) { return text ? text : ""; }

std::filesystem::path data_home() {
  // An empty variable counts as unset. With only HOME=/home/a set, the result is
  // /home/a/.local/share; without HOME it falls back to a folder under /tmp.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".local" / "share";
}

std::filesystem::path cache_home() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return xdg;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".cache";
}

// Puts the web process's module where the web process will load it from: a folder of this
// user's alone (any module there runs inside the web process). False with the reason otherwise.
bool install_web_process_module(const std::filesystem::path& folder, std::string& reason) {
  const std::span module{fyx_web_process_module, fyx_web_process_module_end};
  // The order matters: the parent is prepared before the folder inside it, and the file is written
  // after both succeed. The first failure stops the chain, so the reason belongs to that step.
  return prepare_private_directory(folder.parent_path(), reason) && prepare_private_directory(folder, reason) &&
         install_private_file(folder / "fyx-web-process.so", module, reason);
}

class GtkWindowHost;

// Owns the web context and the window hosts. Its address is handed to toolkit callbacks as user
// data, so the object must stay where it was created until they can no longer fire.
class GtkApp final : public App {
 public:
  explicit GtkApp(Options options);
  ~GtkApp() override;
  Window* window(std::string_view label) override;
  void post(std::function<void()> task) override;
  void open_external(const std::string& url) override;
  void count_handover() override {
#ifdef FYX_TEST_PROBE
    probe::count_handover();
#endif
  }
  bool request_exit(int status) override;
  int run() override;

  const Options& options() const { return options_; }
  WebKitWebContext* context() const { return context_; }
  void window_closed(GtkWindowHost* window);

 private:
  Options options_;
  WebKitWebContext* context_ = nullptr;
  // Keyed by window label. The transparent comparison lets window() search with a string_view
  // without building a string.
  std::map<std::string, std::unique_ptr<GtkWindowHost>, std::less<>> windows_;
  int exit_status_ = 0;
  // True from the start of run() until the loop returns; request_exit() refuses outside that span.
  bool running_ = false;
};

// One toolkit window with its web view and hang watchdog. GtkApp owns it, and it can go in two
// ways: the app drops the host, which destroys the window, or the user closes the window, which
// makes the app drop the host.
class GtkWindowHost final : public Window {
 public:
  GtkWindowHost(GtkApp& app, const WindowConfig& config);
  ~GtkWindowHost() override {
    // Comes first and without a condition: timers, pending checks and view handlers all hold this
    // pointer, even when the window itself is already gone.
    stop_watching();
    if (!window_) return;
    // Torn down by the app, not closed by the user: the close handler must not run.
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
  }
  void unminimize() override { gtk_window_deiconify(GTK_WINDOW(window_)); }
  void show() override { gtk_widget_show_all(window_); }
  void focus() override { gtk_window_present(GTK_WINDOW(window_)); }
  void emit(const std::string& event, const Json& payload) override {
    const std::string script = emit_script(event, payload);
    // Sent without a callback, so the caller does not learn whether the page received the event.
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  GtkWidget* widget() const { return window_; }
  WebKitWebView* view() const { return view_; }

 private:
  // The hang watchdog's feed and its prompt (see lib/watchdog.hpp for the decisions).
  void start_watching();
  void stop_watching();
  void check_page();
  void apply(Prompt prompt);
  void show_prompt();
  void close_prompt();
  void answer_prompt(int response);
  void process_ended(WebKitWebProcessTerminationReason reason);

  GtkApp& app_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  // The start address, kept because process_ended() loads it again when the watchdog asks for a
  // recovery.
  std::string home_;
  Watchdog watchdog_;
  std::string language_;  // the page's language when it last answered
  GtkWidget* prompt_ = nullptr;
  // Cancels page checks still in flight when watching stops, since their callbacks point back at
  // this host.
  GCancellable* checks_ = nullptr;
  // The timer's source id; zero means no timer is running.
  guint ticker_ = 0;
};

// --- app and game pack origin requests ---------------------------------------------------

void finish_request(WebKitURISchemeRequest* request, const AssetResponse& response) {
  // The body is copied, because the toolkit may read the stream after the caller's response has
  // been destroyed.
  g_autoptr(GBytes) bytes = g_bytes_new(response.body.data(), response.body.size());
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) reply =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(response.body.size()));
  webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), nullptr);
  webkit_uri_scheme_response_set_content_type(reply, response.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  // Setting the headers by hand means the type is listed here as well as on the reply itself.
  soup_message_headers_append(headers, "Content-Type", response.content_type.c_str());
  if (!response.allow_origin.empty())
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", response.allow_origin.c_str());
  // The policy is optional; without one the header is left out rather than sent empty.
  if (response.csp) soup_message_headers_append(headers, "Content-Security-Policy", response.csp->c_str());
  webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, reply);
}

void serve_app_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* app = static_cast<GtkApp*>(data);
  // The returned response is a temporary that lives until finish_request() returns, which is
  // enough because the body is copied there.
  finish_request(request, app->options().handlers.serve(webkit_uri_scheme_request_get_uri(request)));
}

void serve_pack_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* app = static_cast<GtkApp*>(data);
  finish_request(request, app->options().handlers.serve_pack(webkit_uri_scheme_request_get_uri(request)));
}

// --- bridge messages ---------------------------------------------------------------------

// Replies travel as JSON text, serialised across to the page, so one script context of our
// own serves them all; it is made once, on the main thread where every reply is sent.
JSCContext* reply_context() {
  static JSCContext* context = jsc_context_new();
  return context;
}

void send_reply(WebKitScriptMessageReply* reply, const Json& answer) {
  g_autoptr(JSCValue) value =
      jsc_value_new_string(reply_context(), answer.dump(-1, ' ', true, Json::error_handler_t::replace).c_str());
  webkit_script_message_reply_return_value(reply, value);
}

Reply reply_for(WebKitScriptMessageReply* reply) {
  // The handler may answer long after the signal returns, so the reply needs a reference of its
  // own. Both closures share it, and the last copy to go releases it.
  webkit_script_message_reply_ref(reply);
  auto shared = std::shared_ptr<WebKitScriptMessageReply>(reply, webkit_script_message_reply_unref);
  return Reply{
      [shared](const Json& value) {
        // The bridge script reads "ok" to choose: true resolves the page's promise with "value",
        // false throws "error".
        send_reply(shared.get(), Json{{"ok", true}, {"value", value}});
      },
      [shared](const std::string& error) {
        send_reply(shared.get(), Json{{"ok", false}, {"error", error}});
      },
  };
}

// The toolkit does not say which frame sent a message, only that the bridge script (injected
// into the top frame alone) holds the key; the gate checks the rest.
gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* pair = static_cast<std::pair<GtkApp*, WebKitWebView*>*>(data);
  // Made outside the try block, so the catch below still has a way to answer the page.
  const Reply answer = reply_for(reply);
  try {
    // A message that is not a string is passed on as empty text.
    g_autofree char* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
    // The address is that of the view's current page, read at delivery. The flag is a constant
    // because the toolkit offers nothing to derive it from.
    const BridgeSender sender{nullable(webkit_web_view_get_uri(pair->second)), true};
    pair->first->options().handlers.message(sender, text ? text : "", answer);
  } catch (const std::exception& error) {
    // Nothing a page sends may end the shell.
    g_warning("bridge message failed: %s", error.what());
    answer.reject("bridge message failed");
  }
  // Tells the toolkit that the message is taken and its answer may come later.
  return TRUE;
}

void GtkApp::open_external(const std::string& url) {
  g_autoptr(GError) error = nullptr;
  // A failure is logged and goes no further; the caller gets no result.
  if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error))
    g_warning("cannot open %s: %s", url.c_str(), error ? error->message : "unknown error");
}

// --- navigation and permissions ----------------------------------------------------------

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                          gpointer data) {
  auto* app = static_cast<GtkApp*>(data);
  // Returning TRUE means the decision was settled here, while FALSE leaves it to the toolkit's
  // default. The new-window case comes first, so such a request is refused whatever its address.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);  // one window; external links go through the opener
    return TRUE;
  }
  // A response the view cannot show would become a download; the client offers none.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE &&
      !webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // Frame loads come here too (the toolkit does not say which frame navigates), so game
  // frames must pass alongside the app's own pages.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // Either test is enough to pass. An address that fails both is dropped before a request is
    // made; a missing address is tested as empty text.
    if (!may_navigate(app->options().config, nullable(uri)) &&
        !is_game_pack_url(app->options().config, nullable(uri))) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
  }
  // Only the response tells a frame's load from the window's own: a game pack never replaces
  // the app page.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
    // Both conditions are needed: a pack in a frame fails the first and loads, an app page in the
    // main frame fails the second and loads, and a pack in the main frame is refused.
    if (webkit_response_policy_decision_is_main_frame_main_resource(response) &&
        is_game_pack_url(app->options().config, nullable(uri))) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
  }
  return FALSE;
}

gboolean on_permission_request(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  // Denies whatever the page asks for, such as camera, location or notifications, and reports the
  // request as handled so that no default prompt follows.
  webkit_permission_request_deny(request);
  return TRUE;
}

// --- window ------------------------------------------------------------------------------

GtkWindowHost::GtkWindowHost(GtkApp& app, const WindowConfig& config) : app_(app) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (!window_) throw SetupError("cannot create the window " + config.label);
  GtkWindow* window = GTK_WINDOW(window_);
  gtk_window_set_title(window, config.title.c_str());
  gtk_window_set_default_size(window, config.width, config.height);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk_window_set_resizable(window, config.resizable);
  gtk_window_set_decorated(window, config.decorations);
  gtk_window_set_deletable(window, config.closable);
  gtk_window_set_keep_above(window, config.always_on_top);
  gtk_window_set_skip_taskbar_hint(window, config.skip_taskbar);
  gtk_window_set_accept_focus(window, config.focus);
  GdkGeometry hints{};
  // A lower bound for resizing; the flag passed below says that the minimum size is the one hint
  // filled in.
  hints.min_width = config.min_width;
  hints.min_height = config.min_height;
  gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);

  // The toolkit wants channels from 0 to 1, so 255 becomes 1.0 and 51 becomes 0.2.
  GdkRGBA background{config.background.r / 255.0, config.background.g / 255.0, config.background.b / 255.0,
                     config.background.a / 255.0};
  g_autoptr(GtkCssProvider) css = gtk_css_provider_new();
  g_autofree char* colour = gdk_rgba_to_string(&background);
  // The same colour goes to the window here and to the web view further down, so neither shows a
  // different shade before the page paints.
  g_autofree char* rule = g_strdup_printf("window { background-color: %s; }", colour);
  gtk_css_provider_load_from_data(css, rule, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(window_), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

  g_autoptr(WebKitUserContentManager) content = webkit_user_content_manager_new();
  const std::string app_pages = app.options().config.app_origin + "/*";
  const char* allow[] = {app_pages.c_str(), nullptr};
  // The bridge goes in first: the link opener looks for the bridge's open function once, at start,
  // and gives up if it is missing.
  for (const std::string& source : {bridge_script(app.options().bridge_key, app.options().config.app_origin),
                                    link_opener_script(app.options().config.permissions.open_schemes)}) {
    g_autoptr(WebKitUserScript) script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content, script);
  }
  // The name must match both the property the bridge script posts to and the detail after "::" in
  // the signal connected below; otherwise messages reach no handler.
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kMessageHandler, nullptr);
#ifdef FYX_TEST_PROBE
  probe::add_frame_script(content, app.options().config.pack_scheme);
#endif

  view_ = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", app.context(), "user-content-manager", content, nullptr));
  // The handler needs both the app and the view but gets one pointer. The pair lives on the heap
  // and is deleted by the closure's destroy function once the signal connection ends.
  auto* binding = new std::pair<GtkApp*, WebKitWebView*>(&app, view_);
  g_signal_connect_data(
      content, "script-message-with-reply-received::fyx", G_CALLBACK(on_script_message), binding,
      [](gpointer data, GClosure*) { delete static_cast<std::pair<GtkApp*, WebKitWebView*>*>(data); },
      GConnectFlags(0));

  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_javascript(settings, TRUE);
  // Comes from the window's configuration, unlike the fixed settings around it.
  webkit_settings_set_enable_developer_extras(settings, config.devtools);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  // Software GL: painting directly starts the client about twice as fast and holds a quarter
  // less memory than compositing through it, and pans the honeycomb no slower.
  if (!gpu_available(nullable(std::getenv("LIBGL_ALWAYS_SOFTWARE"))))
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
#ifdef FYX_TEST_PROBE
  probe::configure(settings);
#endif
  webkit_web_view_set_background_color(view_, &background);
  // Bound to the app rather than this host, so stop_watching(), which disconnects by host pointer,
  // leaves it in place.
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), &app);
  g_signal_connect(view_, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  gtk_drag_dest_unset(GTK_WIDGET(view_));  // the page takes no native file drops

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                     auto* self = static_cast<GtkWindowHost*>(data);
                     // Cleared before the app is told, because window_closed() deletes this host
                     // and the destructor would otherwise destroy the window again. Nothing may
                     // use the host after that call.
                     self->window_ = nullptr;
                     self->app_.window_closed(self);
                   }),
                   this);
  if (config.maximized) gtk_window_maximize(window);
  if (config.fullscreen) gtk_window_fullscreen(window);
  home_ = app.options().config.app_origin + "/" + config.url;
#ifdef FYX_TEST_PROBE
  home_ = probe::start_url(home_);
#endif
  // Connected before the load starts, so the watchdog sees the first page's load events too.
  start_watching();
  webkit_web_view_load_uri(view_, home_.c_str());
  // A window configured as hidden loads its page all the same and appears when show() is called.
  if (config.visible) show();
#ifdef FYX_TEST_PROBE
  probe::attach(window_, view_);
#endif
}

// --- hang watchdog -----------------------------------------------------------------------

enum PromptResponse { kWaitResponse = 1, kReloadResponse = 2 };

// The check runs in a script world of its own, so page script cannot answer for a hung page.
constexpr const char* kCheckWorld = "fyx-watchdog";
// Serves two ends: an answer proves that the page's script thread still runs, and the value picks
// the language of the prompt.
constexpr const char* kCheckScript = "document.documentElement.lang";

void GtkWindowHost::start_watching() {
  checks_ = g_cancellable_new();
  // Applies the toolkit's verdict at once instead of waiting for the next timer tick. The swapped
  // connection passes the host as the first argument.
  g_signal_connect_swapped(view_, "notify::is-web-process-responsive", G_CALLBACK(+[](GtkWindowHost* self) {
                             self->watchdog_.responsiveness(webkit_web_view_get_is_web_process_responsive(self->view_));
                             self->apply(self->watchdog_.tick(WatchClock::now()));
                           }),
                           this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                     if (event == WEBKIT_LOAD_FINISHED)
                       static_cast<GtkWindowHost*>(data)->watchdog_.page_started(WatchClock::now());
                   }),
                   this);
  g_signal_connect(view_, "web-process-terminated",
                   G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
                     static_cast<GtkWindowHost*>(data)->process_ended(reason);
                   }),
                   this);
  // Twice a second: send a check if one is due, then let the watchdog judge the time passed and
  // show or hide the prompt.
  ticker_ = g_timeout_add(
      500,
      [](gpointer data) -> gboolean {
        auto* self = static_cast<GtkWindowHost*>(data);
        self->check_page();
        self->apply(self->watchdog_.tick(WatchClock::now()));
        return G_SOURCE_CONTINUE;
      },
      this);
}

// Each step tests whether it has anything to undo, so this also works when watching never started.
void GtkWindowHost::stop_watching() {
  if (ticker_) g_source_remove(std::exchange(ticker_, 0));
  if (checks_) {
    // A pending check now ends with a cancelled error, which its callback recognises and leaves
    // without touching the host.
    g_cancellable_cancel(checks_);
    g_clear_object(&checks_);
  }
  close_prompt();
  if (view_) g_signal_handlers_disconnect_by_data(view_, this);
}

void GtkWindowHost::check_page() {
  if (!watchdog_.should_check(WatchClock::now())) return;
  struct Check {
    GtkWindowHost* host;
    unsigned number;
  };
  // The number travels with the request and comes back with the answer, so the watchdog can tell
  // which check was answered. The callback owns the allocation.
  auto* check = new Check{this, watchdog_.check_sent(WatchClock::now())};
  webkit_web_view_evaluate_javascript(
      view_, kCheckScript, -1, kCheckWorld, nullptr, checks_,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        // Takes ownership first, so the record is freed on the early return as well.
        std::unique_ptr<Check> check(static_cast<Check*>(data));
        g_autoptr(GError) error = nullptr;
        g_autoptr(JSCValue) value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        // Must come before any use of check->host, which may already be deleted. Other errors
        // carry on and count as an answer.
        if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;  // the host is gone
        if (value && jsc_value_is_string(value)) {
          g_autofree char* language = jsc_value_to_string(value);
          // Remembered now because a hung page can no longer be asked when the prompt needs it.
          check->host->language_ = language;
#ifdef FYX_TEST_PROBE
          probe::note_language(language);
#endif
        }
        check->host->watchdog_.check_answered(check->number);
      },
      check);
}

void GtkWindowHost::apply(Prompt prompt) {
  // Any other value leaves the prompt as it is.
  if (prompt == Prompt::show) show_prompt();
  if (prompt == Prompt::hide) close_prompt();
}

void GtkWindowHost::show_prompt() {
  // At most one prompt is open; showing again while it is up changes nothing.
  if (prompt_) return;
  const HangTexts& texts = hang_texts(language_);
  // Copied into strings so the toolkit gets null-terminated text.
  const std::string title(texts.title), message(texts.message), wait(texts.wait), reload(texts.reload);
  // The text goes through "%s", so a percent sign in a translation is not read as a format. The
  // dialog blocks its parent window and is destroyed with it.
  prompt_ =
      gtk_message_dialog_new(GTK_WINDOW(window_), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                             GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s", title.c_str());
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(prompt_), "%s", message.c_str());
  gtk_window_set_title(GTK_WINDOW(prompt_), title.c_str());
  // The toolkit's built-in responses are negative, so these positive numbers cannot be mistaken
  // for Escape or a closed title bar.
  gtk_dialog_add_button(GTK_DIALOG(prompt_), wait.c_str(), kWaitResponse);
  gtk_dialog_add_button(GTK_DIALOG(prompt_), reload.c_str(), kReloadResponse);
  // Pressing Enter picks waiting, the choice that keeps the page's state.
  gtk_dialog_set_default_response(GTK_DIALOG(prompt_), kWaitResponse);
  g_signal_connect_swapped(prompt_, "response",
                           G_CALLBACK(+[](GtkWindowHost* self, int response) { self->answer_prompt(response); }), this);
  gtk_widget_show(prompt_);
}

void GtkWindowHost::close_prompt() {
  if (!prompt_) return;
  // Disconnected first, so nothing emitted during the destruction comes back as an answer.
  g_signal_handlers_disconnect_by_data(prompt_, this);
  // The field is emptied before the dialog is destroyed, so it never holds a pointer to a dead
  // widget.
  gtk_widget_destroy(std::exchange(prompt_, nullptr));
}

// Closing the prompt any other way (Escape, the title bar) means waiting.
void GtkWindowHost::answer_prompt(int response) {
  close_prompt();
  if (response == kReloadResponse) {
    // The watchdog hears of the reload before the process is ended. No page is loaded here: the
    // termination signal leads to process_ended(), which does that if the watchdog asks for it.
    watchdog_.reload();
    webkit_web_view_terminate_web_process(view_);  // a hung process would not take a new page
  } else {
    // The current time is passed so the watchdog can count the wait from this answer.
    watchdog_.wait(WatchClock::now());
  }
}

void GtkWindowHost::process_ended(WebKitWebProcessTerminationReason reason) {
  // The process the prompt asked about is gone, whatever ended it, so the question no longer
  // applies.
  close_prompt();
  // Ending by API is what the prompt's reload causes; a reason that is neither that nor the memory
  // limit counts as a crash.
  const Ending why = reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API       ? Ending::by_request
                     : reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? Ending::out_of_memory
                                                                          : Ending::crashed;
  const Recovery recovery = watchdog_.ended(why, WatchClock::now());
  if (!recovery.log.empty()) std::fprintf(stderr, "%s\n", recovery.log.c_str());
  // The watchdog may decline, in which case the view is left without a new page. Loading an
  // address starts a new web process.
  if (recovery.reload_home) webkit_web_view_load_uri(view_, home_.c_str());
}

// --- app ---------------------------------------------------------------------------------

GtkApp::GtkApp(Options options) : options_(std::move(options)) {
  // This variant reports failure, where plain gtk_init would end the process and leave no chance
  // to throw.
  if (!gtk_init_check(nullptr, nullptr)) throw AppError("cannot open a display");

  // With HOME=/home/a, no XDG variables and an identifier of "x", the profile is
  // /home/a/.local/share/x/webview and the cache /home/a/.cache/x/webview.
  const auto profile = data_home() / options_.config.identifier / "webview";
  const auto cache = cache_home() / options_.config.identifier / "webview";
  g_autoptr(WebKitWebsiteDataManager) data = webkit_website_data_manager_new(
      "base-data-directory", profile.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  context_ = webkit_web_context_new_with_website_data_manager(data);
  if (!context_) throw AppError("cannot create the web context");
  const auto modules = instance_directory(options_.config.identifier) / "web-process";
  // A failure here is not fatal: the app starts without the module and the log names the cost. The
  // folder is set before any window exists, so the first web process can already load from it.
  if (std::string reason; install_web_process_module(modules, reason))
    webkit_web_context_set_web_extensions_directory(context_, modules.c_str());
  else
    std::fprintf(stderr, "the web process will keep memory freed by closed games: %s\n", reason.c_str());
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  // Both schemes are secure contexts (storage, crypto and module scripts work in game frames too).
  using Serve = WebKitURISchemeRequestCallback;
  // Registered before run() creates windows, because their first load already uses the app scheme.
  // Each scheme has its own callback, and both receive this object as user data.
  for (const auto& [scheme, serve] :
       {std::pair<const char*, Serve>{options_.config.app_scheme.c_str(), serve_app_request},
        std::pair<const char*, Serve>{options_.config.pack_scheme.c_str(), serve_pack_request}}) {
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
    webkit_web_context_register_uri_scheme(context_, scheme, serve, this, nullptr);
  }
  // Downloads that start any other way (a "download" link) are cancelled before they write.
  g_signal_connect(context_, "download-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download) { webkit_download_cancel(download); }),
                   nullptr);
}

GtkApp::~GtkApp() {
  // Windows go before the context their views were built on. Each host disconnects its destroy
  // handler first, so window_closed() does not alter the map while it is being cleared.
  windows_.clear();
  if (context_) g_object_unref(context_);
}

Window* GtkApp::window(std::string_view label) {
  const auto it = windows_.find(label);
  // Null for an unknown label and for a window that has been closed. The pointer stays owned by
  // the map, so callers should look it up again rather than keep it.
  return it == windows_.end() ? nullptr : it->second.get();
}

// An idle source on the default context: the task runs on the loop's thread in a later
// iteration, even when called from that thread or before the loop runs.
void GtkApp::post(std::function<void()> task) {
  // The source takes a single pointer, so the task moves to the heap. The destroy function frees
  // it whether the task ran or the source was removed first.
  auto* heap = new std::function<void()>(std::move(task));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        // Exceptions must not unwind through the C main loop, so a failing task is logged and the
        // loop goes on.
        try {
          (*static_cast<std::function<void()>*>(data))();
        } catch (const std::exception& error) {
          g_warning("posted task failed: %s", error.what());
        }
        // Removes the source after one run; continuing would repeat the task.
        return G_SOURCE_REMOVE;
      },
      heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

bool GtkApp::request_exit(int status) {
  // Quitting needs a loop to quit. A request from the setup handler is already accepted, because
  // its quit is posted and runs once the loop has started.
  if (!running_) return false;
  // Stored before the quit is queued, since run() returns this value as soon as the loop ends.
  exit_status_ = status;
  post([] { gtk_main_quit(); });
  return true;
}

// The toolkit already destroyed the window (its host cleared its handle), so dropping the
// host does not destroy it a second time.
void GtkApp::window_closed(GtkWindowHost* closed) {
  // Found by address, not label. Erasing the entry deletes the host, so the pointer is dead after
  // this line.
  std::erase_if(windows_, [closed](const auto& entry) { return entry.second.get() == closed; });
  // The last window closing ends the app, with status 0 unless request_exit() set another.
  if (windows_.empty()) gtk_main_quit();
}

int GtkApp::run() {
  running_ = true;
  // A session logout or a kill ends the process the same orderly way as closing the window,
  // so the web view's helper processes shut down with it.
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    g_unix_signal_add(
        signal,
        [](gpointer) -> gboolean {
          // Runs as a loop callback rather than inside the signal handler itself, so toolkit calls
          // are allowed here. The exit status stays as it was.
          gtk_main_quit();
          return G_SOURCE_REMOVE;
        },
        nullptr);
  for (const auto& config : options_.config.windows)
    if (config.create_at_startup) windows_.emplace(config.label, std::make_unique<GtkWindowHost>(*this, config));
  // Called once the windows are in the map, so window() finds them, and before the loop, so tasks
  // it posts wait until gtk_main() runs.
  options_.handlers.setup();
  gtk_main();
  running_ = false;
  return exit_status_;
}

}  // namespace

std::unique_ptr<App> create_app(Options options) { return std::make_unique<GtkApp>(std::move(options)); }

}  // namespace fyx::host
