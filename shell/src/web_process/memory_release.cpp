// Loaded into the web view's web process. When a frame leaves the page (a game was closed), it
// collects the closed game's script objects and hands the heap pages freed with them back to the
// system once the page has settled.
//
// A closed game's window and everything it reached (its canvases and their pixel buffers among
// them) stay in the script heap until the engine's next full collection, which a client sitting
// on its home view may not reach for minutes; nothing they hold can be freed before that. The
// engine offers a synchronous full collection only as an export for its own test tools, so it
// is looked up when the module loads: without it the release still hands back what is free.
//
// The web process draws into large scratch buffers that the C allocator keeps for reuse after
// they are freed. Each game leaves its own, of its own sizes, so without a release every game
// played leaves the process larger.
//
// The largest of them get mappings of their own, which go back to the system the moment they
// are freed. By default the C allocator raises that bound to the largest block freed so far, so
// after the first game every game's big buffers land in the heap among long-lived data and leave
// holes there that a release cannot hand back whole.
#include <dlfcn.h>
#include <malloc.h>
#include <webkit2/webkit-web-extension.h>

#ifdef FYX_TEST_PROBE
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#endif

namespace {

// Long enough for the frame's teardown to finish and for the page's next drawings to start.
constexpr guint kSettleMs = 1000;

// Any bound from 128 KiB to 8 MiB kept the heap equally compact over twenty games; below 4 MiB
// a game's start got slower, its many mid-sized buffers each needing fresh pages.
constexpr int kOwnMappingBytes = 4 << 20;

guint pending_release = 0;
WebKitWebExtension* extension = nullptr;
guint64 page_id = 0;

using CollectNow = void (*)(JSContextRef);
CollectNow collect_now = nullptr;

// A full collection of the page's script heap, shared by all its frames; false without one.
bool collect_garbage() {
  WebKitWebPage* page = collect_now && extension ? webkit_web_extension_get_page(extension, page_id) : nullptr;
  if (!page) return false;
  // The deprecated call is the only way from a frame to the engine's own context handle.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  JSGlobalContextRef context = webkit_frame_get_javascript_global_context(webkit_web_page_get_main_frame(page));
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (!context) return false;
  collect_now(context);
  return true;
}

#ifdef FYX_TEST_PROBE
// This process's proportional set size in MiB, for the test build's report.
double pss_mib() {
  std::ifstream rollup("/proc/self/smaps_rollup");
  for (std::string key; rollup >> key;) {
    double kib = 0;
    if (key == "Pss:" && rollup >> kib) return kib / 1024;
    rollup.ignore(256, '\n');
  }
  return 0;
}
#endif

gboolean release_freed_memory(gpointer) {
  pending_release = 0;
#ifdef FYX_TEST_PROBE
  const double before = pss_mib();
  const auto start = std::chrono::steady_clock::now();
  const bool collected = collect_garbage();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  malloc_trim(0);
  std::fprintf(stderr, "fyx web process: %sfreed memory released (PSS %.1f -> %.1f MiB, collection %.0f ms)\n",
               collected ? "closed games collected, " : "", before, pss_mib(), took.count());
#else
  collect_garbage();
  malloc_trim(0);
#endif
  return G_SOURCE_REMOVE;
}

void frame_removed() {
  if (pending_release) g_source_remove(pending_release);
  pending_release = g_timeout_add(kSettleMs, release_freed_memory, nullptr);
}

// Runs in a script world of its own: the page's script can neither see nor call it.
constexpr const char* kWatchFrames = R"js(
new MutationObserver((records) => {
  for (const record of records)
    for (const node of record.removedNodes)
      if (node.nodeName === 'IFRAME' || (node.nodeType === Node.ELEMENT_NODE && node.getElementsByTagName('iframe').length))
        return frameRemoved();
}).observe(document, { childList: true, subtree: true });
)js";

void watch_document(WebKitScriptWorld*, WebKitWebPage* page, WebKitFrame* frame, gpointer world) {
  if (!webkit_frame_is_main_frame(frame)) return;
  page_id = webkit_web_page_get_id(page);
  g_autoptr(JSCContext) context = webkit_frame_get_js_context_for_script_world(frame, WEBKIT_SCRIPT_WORLD(world));
  g_autoptr(JSCValue) notify =
      jsc_value_new_function(context, nullptr, G_CALLBACK(frame_removed), nullptr, nullptr, G_TYPE_NONE, 0);
  jsc_context_set_value(context, "frameRemoved", notify);
  g_autoptr(JSCValue) done = jsc_context_evaluate(context, kWatchFrames, -1);
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(WebKitWebExtension* web_extension) {
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  extension = web_extension;
  collect_now = reinterpret_cast<CollectNow>(dlsym(RTLD_DEFAULT, "JSSynchronousGarbageCollectForDebugging"));
  // The default world announces every new document; the observer lives in our own world.
  g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(watch_document),
                   webkit_script_world_new());
}
