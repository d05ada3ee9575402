#pragma once
// Test builds only: writes the window's and the page's state to the file named by
// FYX_PROBE_FILE so end-to-end tests can read it. Release builds do not contain it.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

namespace fyx::host::probe {
// Console messages go to stdout; FYX_PROBE_NO_WEBGL turns WebGL off, as on a machine without it.
void configure(WebKitSettings* settings);
// FYX_PROBE_FRAME_SCRIPT names a script run in every game pack frame once its document is parsed.
void add_frame_script(WebKitUserContentManager* content, const std::string& pack_scheme);
// FYX_PROBE_QUERY is added to the client's start address (for example its debug flag).
std::string start_url(const std::string& url);
void attach(GtkWidget* window, WebKitWebView* view);
void count_handover();
// The page's language as the hang watchdog last read it; the page can see it as
// window.__fyxProbeLanguage.
void note_language(const std::string& language);
}  // namespace fyx::host::probe
