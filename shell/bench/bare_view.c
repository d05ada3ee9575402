/* The yardstick for the shell's start-up and memory: a plain WebKitGTK window of the shell's
 * size that shows the built client from a custom secure scheme of the same name, with none of
 * the shell's own work (no asset table, policy, bridge, profile folders or single instance).
 *
 *   bare_view <web/dist folder> <script file> [--splash]
 *
 * With --splash only index.html is served, so the window shows the splash and nothing runs.
 * Every 100 ms (as the shell's test probe does) it evaluates the script, an expression whose
 * value is a string, in the page and prints the value as a line whenever it changed.
 */
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <stdio.h>
#include <string.h>
#include <webkit2/webkit2.h>

static const char *root;
static gboolean splash_only;
static char *script;

static const char *content_type(const char *path) {
  static const char *const types[][2] = {
      {".html", "text/html"}, {".js", "text/javascript"}, {".css", "text/css"},      {".webp", "image/webp"},
      {".png", "image/png"},  {".svg", "image/svg+xml"},  {".woff2", "font/woff2"}, {".json", "application/json"},
  };
  for (size_t i = 0; i < G_N_ELEMENTS(types); i++)
    if (g_str_has_suffix(path, types[i][0])) return types[i][1];
  return "application/octet-stream";
}

static void serve(WebKitURISchemeRequest *request, gpointer unused) {
  (void)unused;
  const char *path = webkit_uri_scheme_request_get_path(request);
  if (!path || !*path || strcmp(path, "/") == 0) path = "/index.html";
  g_autofree char *file = g_build_filename(root, path, NULL);
  char *contents = NULL;
  gsize size = 0;
  if (strstr(path, "..") || (splash_only && strcmp(path, "/index.html") != 0) ||
      !g_file_get_contents(file, &contents, &size, NULL)) {
    g_autoptr(GError) error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
    webkit_uri_scheme_request_finish_error(request, error);
    return;
  }
  g_autoptr(GInputStream) stream = g_memory_input_stream_new_from_data(contents, (gssize)size, g_free);
  g_autoptr(WebKitURISchemeResponse) response = webkit_uri_scheme_response_new(stream, (gint64)size);
  webkit_uri_scheme_response_set_content_type(response, content_type(path));
  /* Module scripts are fetched in CORS mode: answer them as the shell does. */
  SoupMessageHeaders *headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Access-Control-Allow-Origin", "fyxapp://localhost");
  webkit_uri_scheme_response_set_http_headers(response, headers); /* takes ownership */
  webkit_uri_scheme_request_finish_with_response(request, response);
}

static void on_state(GObject *view, GAsyncResult *result, gpointer unused) {
  (void)unused;
  static char *last;
  g_autoptr(JSCValue) value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, NULL);
  if (!value || !jsc_value_is_string(value)) return;
  char *text = jsc_value_to_string(value);
  if (last && strcmp(text, last) == 0) {
    g_free(text);
    return;
  }
  g_free(last);
  last = text;
  g_print("%s\n", text);
}

static gboolean quit(gpointer unused) {
  (void)unused;
  gtk_main_quit();
  return G_SOURCE_REMOVE;
}

static gboolean poll_state(gpointer view) {
  webkit_web_view_evaluate_javascript(view, script, -1, NULL, NULL, NULL, on_state, NULL);
  return G_SOURCE_CONTINUE;
}

int main(int argc, char **argv) {
  if (argc < 3 || !g_file_get_contents(argv[2], &script, NULL, NULL)) {
    g_printerr("usage: %s <web/dist folder> <script file> [--splash]\n", argv[0]);
    return 2;
  }
  setvbuf(stdout, NULL, _IOLBF, 0); /* a pipe: each line as it happens */
  root = argv[1];
  splash_only = argc > 3 && strcmp(argv[3], "--splash") == 0;
  gtk_init(&argc, &argv);

  WebKitWebContext *context = webkit_web_context_get_default();
  WebKitSecurityManager *security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "fyxapp");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "fyxapp");
  webkit_web_context_register_uri_scheme(context, "fyxapp", serve, NULL, NULL);

  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 800);
  GtkWidget *view = webkit_web_view_new_with_context(context);
  gtk_container_add(GTK_CONTAINER(window), view);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), "fyxapp://localhost/index.html");
  gtk_widget_show_all(window);
  g_timeout_add(100, poll_state, view);
  g_unix_signal_add(SIGTERM, quit, NULL);
  gtk_main();
  return 0;
}
