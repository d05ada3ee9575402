#pragma once
// Test builds only: writes the window's and the page's state to the file named by
// FYX_PROBE_FILE so end-to-end tests can read it. Release builds do not contain it.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace fyx::host::probe {
void attach(GtkWidget* window, WebKitWebView* view);
void count_handover();
}  // namespace fyx::host::probe
