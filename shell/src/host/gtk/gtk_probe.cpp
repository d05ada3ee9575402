/*
 * Periodically records what a GTK window and its WebKit page look like as JSON, so a test in
 * another process can follow them, and carries out scripted actions that environment variables ask
 * for. attach sets up one Target and a 100 ms timer. Each tick asks the page about itself, and the
 * answer arrives in on_page_state, which has write_state save the snapshot and then starts any
 * actions still pending. Counters, the watchdog language and the script result live at file scope,
 * because the functions and callbacks that set them receive no Target. Dialogs are looked for, and
 * their buttons pressed, as part of writing a snapshot.
 */
#include "host/gtk/gtk_probe.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "lib/json.hpp"

namespace fyx::host::probe {
namespace {

int handovers = 0;
std::string watchdog_language;
struct {
  // WebKit emits "finished" after "failed" too, so a failed download adds to both counts: one
  // success and one failure read as started 2, finished 2, failed 1.
  int started = 0, finished = 0, failed = 0;
} downloads;
Json script_result = nullptr;  // what FYX_PROBE_SCRIPT's function resolved with, once it ran

// On its first run the probe also exercises the bridge once and keeps the answers.
constexpr const char* kPageState = R"JS((() => {
  if (!window.__fyxProbeCalls && window.__FYX__) {
    const calls = (window.__fyxProbeCalls = {});
    const plan = {
      info: ['fyx_desktop_info', {}], ticket: ['fyx_steam_ticket', {}], update: ['fyx_update_install', {}],
      doneBad: ['fyx_steam_ticket_done', { id: -1 }], doneOk: ['fyx_steam_ticket_done', { id: 0 }],
      unknown: ['fyx_no_such_command', {}],
    };
    for (const [name, [cmd, args]] of Object.entries(plan))
      window.__FYX__.core.invoke(cmd, args).then((value) => { calls[name] = { value }; }, (error) => { calls[name] = { error }; });
  }
  if (window.__fyxProbeInlineStyle === undefined && document.body) {
    const probe = document.createElement('div');
    probe.setAttribute('style', 'width: 17px');
    window.__fyxProbeInlineStyle = probe.style.width === '17px';
  }
  return JSON.stringify({
  version: document.documentElement.getAttribute('data-version'),
  boot: document.documentElement.getAttribute('data-boot'),
  hash: location.hash,
  origin: location.origin,
  bridge: typeof window.__FYX__,
  stylesheets: Array.from(document.styleSheets).length,
  firstPaint: (() => {
    const paint = performance.getEntriesByType('paint')[0];
    return paint ? performance.timeOrigin + paint.startTime : null;
  })(),
  view: document.querySelector('[data-view]')?.getAttribute('data-view') ?? null,
  splash: document.querySelector('.splash') ? 'shell' : document.getElementById('boot') ? 'page' : null,
  animating: document.getAnimations().some((animation) => animation.playState === 'running'),
  route: document.querySelector('[data-route]')?.getAttribute('data-route') ?? null,
  surfaceMark: (() => {
    const mark = performance.getEntriesByName('fyx:surface')[0];
    return mark ? performance.timeOrigin + mark.startTime : null;
  })(),
  surface: document.querySelector('.petek-canvas') ? 'webgl' : document.querySelector('.petek-fallback') ? 'fallback' : null,
  inlineStyleApplied: window.__fyxProbeInlineStyle ?? null,
  calls: window.__fyxProbeCalls ?? null,
  extra: window.__fyxProbeExtra ?? null,
});
})())JS";

// Shared by raw pointer between the timer, the load-failed handler, the page callback and the weak
// pointer on the window, so it has to outlive them all. The action fields are emptied or cleared
// when used, which is what makes each action run once although the page keeps answering.
struct Target {
  GtkWidget* window;
  WebKitWebView* view;
  std::string path;
  std::string quit_when_ready;        // FYX_PROBE_QUIT: "page" calls fyx_quit, "window" closes the window
  bool click_when_ready;              // FYX_PROBE_CLICK: the page clicks a few external links once it is up
  std::string script;                 // FYX_PROBE_SCRIPT: body of an async function run once the page is up
  std::string press_file;             // FYX_PROBE_PRESS: a file naming a dialog button to press, once written
  Json failed_loads = Json::array();  // the window's own loads that failed or were refused
  Json page = nullptr;                // the page's state when it last answered
  bool asking = false;                // a state question is out; a hung page leaves it unanswered
  GtkWidget* dialog = nullptr;        // the dialog last seen over the window
  Json dialogs = Json::array();       // every dialog seen over the window, with what was pressed
};

// The buttons inside a widget, depth first.
void collect_buttons(GtkWidget* widget, std::vector<GtkWidget*>& buttons) {
  // A GtkButton is itself a container, so both tests apply to it: the button is collected first
  // and its children are still searched.
  if (GTK_IS_BUTTON(widget)) buttons.push_back(widget);
  if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child; child = child->next) collect_buttons(GTK_WIDGET(child->data), buttons);
    // Frees the list only; the widgets still belong to their container.
    g_list_free(children);
  }
}

// Finds the first visible message dialog that is transient for this window, or null. Hidden
// dialogs and those belonging to other windows are passed over.
GtkWidget* dialog_over(GtkWidget* window) {
  GList* toplevels = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* item = toplevels; item && !found; item = item->next)
    if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)) &&
        gtk_window_get_transient_for(GTK_WINDOW(item->data)) == GTK_WINDOW(window))
      found = GTK_WIDGET(item->data);
  g_list_free(toplevels);
  return found;
}

// Describes the dialog over the window (null when there is none) and presses the button the test
// asked for, as a click on it would.
Json watch_dialog(Target& target) {
  GtkWidget* dialog = dialog_over(target.window);
  if (!dialog) {
    // Forgetting the dialog here makes the next one count as new, even if the same widget is shown
    // again.
    target.dialog = nullptr;
    return nullptr;
  }
  std::vector<GtkWidget*> buttons;
  collect_buttons(dialog, buttons);
  // Both start as null because g_autofree frees them on return; g_object_get hands over copies
  // that the caller owns.
  g_autofree char* text = nullptr;
  g_autofree char* secondary = nullptr;
  g_object_get(dialog, "text", &text, "secondary-text", &secondary, nullptr);
  // GTK returns null for a missing title or label, and a std::string must not be built from null.
  const auto text_of = [](const char* value) { return std::string(value ? value : ""); };
  Json seen = {{"title", text_of(gtk_window_get_title(GTK_WINDOW(dialog)))},
               {"text", text ? text : ""},
               {"secondary", secondary ? secondary : ""},
               {"modal", gtk_window_get_modal(GTK_WINDOW(dialog)) == TRUE},
               {"buttons", Json::array()}};
  for (GtkWidget* button : buttons) seen["buttons"].push_back(text_of(gtk_button_get_label(GTK_BUTTON(button))));
  // This runs for every snapshot, so only a change of dialog adds an entry; one that stays open
  // for a second is still listed once. It also means the last entry of dialogs is the dialog now
  // shown, which the press below relies on.
  if (dialog != target.dialog) {
    target.dialog = dialog;
    target.dialogs.push_back(seen);
  }
  g_autofree char* press = nullptr;
  // The file is read again on each snapshot, so a test can write it after the dialog appears. If
  // no label matches, the file stays and is tried again next time.
  if (!target.press_file.empty() && g_file_get_contents(target.press_file.c_str(), &press, nullptr, nullptr)) {
    for (GtkWidget* button : buttons)
      if (g_strcmp0(gtk_button_get_label(GTK_BUTTON(button)), g_strstrip(press)) == 0) {
        // The file goes before the click so that one request presses one button. The label has to
        // match in full apart from surrounding white space, and mnemonic underscores count:
        // "_Cancel" with a newline matches a button labelled "_Cancel", while "Cancel" does not.
        std::remove(target.press_file.c_str());
        // Recorded before the click, since the click runs its handlers at once and they may close
        // the dialog.
        target.dialogs.back()["pressed"] = press;
        gtk_button_clicked(GTK_BUTTON(button));
        break;
      }
  }
  // Still describes the dialog as it was before any press.
  return seen;
}

// Ctrl-clicks an https link, and clicks "_blank" links of schemes the shell must not open.
constexpr const char* kClickLinks = R"JS((() => {
  const click = (href, init) => {
    const a = document.createElement('a');
    a.href = href;
    if (init.blank) a.target = '_blank';
    document.body.append(a);
    a.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, composed: true, ctrlKey: !!init.ctrl }));
    a.remove();
  };
  click('file:///etc/passwd', { blank: true });
  click('javascript:void(0)', { blank: true });
  click('https://fyx.example/terms', { ctrl: true });
})())JS";

// Builds one snapshot from the live window, the file's counters and the given page state, which
// may be null or older than the rest.
void write_state(Target& target, const Json& page) {
  Json state;
  GtkWindow* window = GTK_WINDOW(target.window);
  int width = 0, height = 0, x = 0, y = 0;
  gtk_window_get_size(window, &width, &height);
  gtk_window_get_position(window, &x, &y);
  GdkRGBA background;
  webkit_web_view_get_background_color(target.view, &background);
  state["pid"] = ::getpid();
  state["title"] = gtk_window_get_title(window);
  state["width"] = width;
  state["height"] = height;
  state["x"] = x;
  state["y"] = y;
  // GdkRGBA channels run from 0 to 1, so they are scaled without rounding: 0.5 is written as
  // 127.5.
  state["background"] = {background.red * 255, background.green * 255, background.blue * 255};
  state["visible"] = gtk_widget_get_visible(target.window) == TRUE;
  state["active"] = gtk_window_is_active(window) == TRUE;
  state["handovers"] = handovers;
  state["failedLoads"] = target.failed_loads;
  state["downloads"] = {{"started", downloads.started}, {"finished", downloads.finished}, {"failed", downloads.failed}};
  state["script"] = script_result;
  // Has to come before dialogs is copied, because it adds new dialogs and presses to that list.
  state["dialog"] = watch_dialog(target);
  state["dialogs"] = target.dialogs;
  state["page"] = page;
  // The state is written beside the target and then renamed over it, so a reader sees either the
  // old snapshot or the new one, not half of one. The unnamed stream is closed at the end of its
  // statement, before the rename.
  const std::string temp = target.path + ".tmp";
  std::ofstream(temp) << state.dump();
  std::rename(temp.c_str(), target.path.c_str());
}

void on_page_state(GObject* source, GAsyncResult* result, gpointer data) {
  auto* target = static_cast<Target*>(data);
  JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
  Json page = nullptr;
  if (value && jsc_value_is_string(value)) {
    char* text = jsc_value_to_string(value);
    // Parsing without exceptions gives a discarded value for bad text, which becomes null below. A
    // failed evaluation also leaves page null.
    page = Json::parse(text, nullptr, false);
    g_free(text);
  }
  if (value) g_object_unref(value);
  if (page.is_discarded()) page = nullptr;
  // Lets the next timer tick ask again, whether or not this answer was usable.
  target->asking = false;
  target->page = page;
  write_state(*target, page);
  // Up means the core module ran (it stamps the version), so the document's body exists.
  const bool ready = page.is_object() && page.value("bridge", "") == "object" && page["version"].is_string();
  if (!target->script.empty() && ready) {
    // Taking the script out of the target stops later answers from starting it again.
    const std::string body = std::exchange(target->script, {});
    webkit_web_view_call_async_javascript_function(
        target->view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer) {
          g_autoptr(GError) error = nullptr;
          g_autoptr(JSCValue) value =
              webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
          // The function must resolve with a string of JSON text: '{"ok":1}' is stored as an
          // object, a plain number becomes {"error":"no text"}, and a rejection stores its
          // message. The result shows up in a later snapshot.
          g_autofree char* text = value && jsc_value_is_string(value) ? jsc_value_to_string(value) : nullptr;
          script_result =
              text ? Json::parse(text, nullptr, false) : Json{{"error", error ? error->message : "no text"}};
        },
        nullptr);
  }
  if (target->click_when_ready && ready) {
    target->click_when_ready = false;
    webkit_web_view_evaluate_javascript(target->view, kClickLinks, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  }
  // Comes last, after the snapshot is written and the other actions are started, but it does not
  // wait for the script to resolve.
  if (!target->quit_when_ready.empty() && ready) {
    const std::string how = std::exchange(target->quit_when_ready, {});
    if (how == "window")
      gtk_window_close(GTK_WINDOW(target->window));  // as the user's close button does
    else
      webkit_web_view_evaluate_javascript(target->view, "window.__FYX__.core.invoke('fyx_quit')", -1, nullptr, nullptr,
                                          nullptr, nullptr, nullptr);
  }
}

}  // namespace

void configure(WebKitSettings* settings) {
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
  // Any non-empty value counts, even "0".
  if (const char* off = std::getenv("FYX_PROBE_NO_WEBGL"); off && *off)
    webkit_settings_set_enable_webgl(settings, FALSE);
}

void add_frame_script(WebKitUserContentManager* content, const std::string& pack_scheme) {
  const char* file = std::getenv("FYX_PROBE_FRAME_SCRIPT");
  g_autofree char* source = nullptr;
  if (!file || !*file || !g_file_get_contents(file, &source, nullptr, nullptr)) return;
  const std::string packs = pack_scheme + "://*/*";
  const char* allow[] = {packs.c_str(), nullptr};
  g_autoptr(WebKitUserScript) script = webkit_user_script_new(
      source, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, allow, nullptr);
  webkit_user_content_manager_add_script(content, script);
}

// The query is appended after a "?", so url must not already have a query or fragment.
std::string start_url(const std::string& url) {
  const char* query = std::getenv("FYX_PROBE_QUERY");
  return query && *query ? url + "?" + query : url;
}

// Does nothing unless FYX_PROBE_FILE is set and not empty. The environment is read once, here;
// later changes to it have no effect.
void attach(GtkWidget* window, WebKitWebView* view) {
  const char* path = std::getenv("FYX_PROBE_FILE");
  if (!path || !*path) return;
  const char* quit = std::getenv("FYX_PROBE_QUIT");
  const char* click = std::getenv("FYX_PROBE_CLICK");
  std::string script;
  if (const char* file = std::getenv("FYX_PROBE_SCRIPT"); file && *file) {
    g_autofree char* contents = nullptr;
    if (g_file_get_contents(file, &contents, nullptr, nullptr)) script = contents;
  }
  const char* press = std::getenv("FYX_PROBE_PRESS");
  // The values follow the order of Target's first seven fields, so a field added among them must
  // be added here too. The remaining fields keep their defaults.
  auto* target = new Target{window, view, path, quit ? quit : "", click && *click, script, press ? press : ""};
  g_signal_connect(webkit_web_view_get_context(view), "download-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download) {
                     ++downloads.started;
                     g_signal_connect(download, "finished", G_CALLBACK(+[] { ++downloads.finished; }), nullptr);
                     g_signal_connect(download, "failed", G_CALLBACK(+[] { ++downloads.failed; }), nullptr);
                   }),
                   nullptr);
  g_signal_connect(view, "load-failed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, char* uri, GError* error, gpointer data) {
                     // Returning FALSE afterwards leaves WebKit's own handling of the failed load
                     // in place.
                     static_cast<Target*>(data)->failed_loads.push_back({{"uri", uri}, {"error", error->message}});
                     return FALSE;
                   }),
                   target);
  // Stop probing once the window is gone.
  g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&target->window));
  g_timeout_add(
      100,
      [](gpointer data) -> gboolean {
        auto* t = static_cast<Target*>(data);
        if (!t->window) return G_SOURCE_REMOVE;
        // While the page hangs, the window's state (a dialog over it) is still written.
        if (t->asking) {
          // The page part repeats the last answer while the window, dialog and counter parts are
          // fresh, so a dialog button can still be pressed during a hang.
          write_state(*t, t->page);
          return G_SOURCE_CONTINUE;
        }
        // Only on_page_state clears this, so at most one question is out and a hung page does not
        // collect a queue of them.
        t->asking = true;
        // dump turns the language into a quoted, escaped literal, so en gives
        // window.__fyxProbeLanguage = "en"; ahead of the state script. That script has to stay
        // last, since its value is the result of the evaluation.
        const std::string script = "window.__fyxProbeLanguage = " + Json(watchdog_language).dump() + ";" + kPageState;
        webkit_web_view_evaluate_javascript(t->view, script.c_str(), -1, nullptr, nullptr, nullptr, on_page_state, t);
        return G_SOURCE_CONTINUE;
      },
      target);
}

void count_handover() { ++handovers; }

void note_language(const std::string& language) { watchdog_language = language; }

}  // namespace fyx::host::probe
