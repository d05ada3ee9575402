/*
 * Builds the JavaScript that joins a page to the shell. The bridge script installs the page's
 * globals and sends calls out as JSON text carrying the key; the JSON answer then settles the
 * promise the page holds. The link opener picks up the bridge's open function as it starts, so it
 * has to run after the bridge script. Events travel the other way: the shell evaluates a small
 * script that calls the emit function the bridge installed.
 */
#include "host/bridge_script.hpp"

namespace fyx::host {
namespace {
// JSON text is a safe script literal once every non-ASCII character is escaped (U+2028/9).
std::string literal(const std::string& text) { return Json(text).dump(-1, ' ', true); }
}  // namespace

// The key sits in a closure and on no global. With arguments {a: 1}, invoke("x") posts
// {"key":"...","kind":"invoke","cmd":"x","args":{"a":1}}; missing arguments become {}, and a value
// JSON cannot express, such as a function, becomes null. The handler name is pasted in as a bare
// property name, so it must stay a valid identifier.
std::string bridge_script(const std::string& bridge_key, const std::string& app_origin) {
  return R"JS((() => {
  const KEY = )JS" +
         literal(bridge_key) + R"JS(;
  const ORIGIN = )JS" +
         literal(app_origin) + R"JS(;
  if (window.top !== window || location.origin !== ORIGIN) return;
  const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.)JS" +
         kMessageHandler + R"JS(;
  if (!channel) return;
  // Everything the key passes through is taken now, before any page script runs, so code that
  // later replaces a built-in never sees the key or the message that carries it.
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const post = Function.prototype.call.bind(channel.postMessage, channel);
  const then = Function.prototype.call.bind(Promise.prototype.then);
  const send = (kind, name, value) => {
    const text = '{"key":' + stringify(KEY) + ',"kind":' + stringify(kind) + ',' + stringify(name) + ':' + value + '}';
    return then(post(text), (answer) => {
      const reply = parse(answer);
      if (reply.ok) return reply.value;
      throw reply.error;
    });
  };
  const invoke = (cmd, args) => {
    const body = stringify(args === undefined ? {} : args);
    return send('invoke', 'cmd', stringify(String(cmd)) + ',"args":' + (body === undefined ? 'null' : body));
  };
  const listeners = new Map();
  const listen = (name, handler) => {
    if (typeof handler !== 'function') return Promise.reject('handler must be a function');
    const set = listeners.get(String(name)) || new Set();
    listeners.set(String(name), set);
    const entry = (event) => handler(event);
    set.add(entry);
    return Promise.resolve(() => { set.delete(entry); });
  };
  const emit = (name, payload) => {
    for (const handler of Array.from(listeners.get(name) || [])) {
      try { handler({ event: name, payload }); } catch (error) { console.error(error); }
    }
  };
  const bridge = Object.freeze({
    core: Object.freeze({ invoke }),
    event: Object.freeze({ listen }),
  });
  const fixed = { enumerable: false, configurable: false, writable: false };
  Object.defineProperty(window, )JS" +
         literal(kBridgeGlobal) + R"JS(, Object.assign({ value: bridge }, fixed));
  Object.defineProperty(window, '__FYX_EMIT__', Object.assign({ value: emit }, fixed));
  Object.defineProperty(window, '__FYX_OPEN__', Object.assign({ value: (url) => send('open', 'url', stringify(String(url))) }, fixed));
})();)JS";
}

std::string link_opener_script(const std::vector<std::string>& schemes) {
  Json protocols = Json::array();
  // The page compares against URL.protocol, which ends in a colon, so "https" becomes "https:".
  for (const auto& scheme : schemes) protocols.push_back(scheme + ":");
  // A plain left click on a link without target "_blank" is left to the page; Ctrl, Shift or that
  // target make it qualify. The default action is cancelled after the scheme matches, so other
  // links keep their normal behaviour.
  return R"JS((() => {
  const open = window.__FYX_OPEN__;
  if (typeof open !== 'function') return;
  const SCHEMES = )JS" +
         protocols.dump(-1, ' ', true) + R"JS(;
  // Bubble phase, so a page handler that prevents the default has already run.
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.composedPath().find((node) => node instanceof HTMLAnchorElement || node instanceof SVGAElement);
    if (!anchor) return;
    const href = anchor instanceof SVGAElement ? anchor.href.baseVal : anchor.getAttribute('href');
    if (!href) return;
    if (anchor.getAttribute('target') !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try { url = new URL(href, location.href); } catch { return; }
    if (!SCHEMES.includes(url.protocol)) return;
    event.preventDefault();
    open(url.href).catch((error) => console.warn('[shell] link not opened', error));
  });
})();)JS";
}

std::string emit_script(const std::string& event, const Json& payload) {
  // The leading test makes this a no-op in a page where the bridge did not install itself. Event
  // "ready" with {"n":1} ends in __FYX_EMIT__("ready",{"n":1}).
  return "window.__FYX_EMIT__&&window.__FYX_EMIT__(" + literal(event) + "," + payload.dump(-1, ' ', true) + ");";
}

}  // namespace fyx::host
