// Run in the app page by the test probe: frames the fixture pack and keeps what it reports, frames
// a pack that is not bundled, then tries to make the pack the window's own document.
(() => {
  const seen = (window.__fyxProbeExtra = { messages: [], violations: [] });
  document.addEventListener('securitypolicyviolation', (event) =>
    seen.violations.push({ directive: event.violatedDirective, blocked: event.blockedURI }),
  );
  addEventListener('message', (event) => {
    if (!event.data?.probePack) return;
    seen.messages.push({ origin: event.origin, report: event.data.probePack });
    location.assign('fyxgame://probe-pack/index.html');
  });
  const frame = (src, left) => {
    const element = document.createElement('iframe');
    element.setAttribute('sandbox', 'allow-scripts allow-same-origin');
    element.src = src;
    Object.assign(element.style, { position: 'fixed', left: `${left}px`, top: '16px', width: '320px', height: '200px', zIndex: '100000', border: '4px solid #ffcc00' });
    document.body.append(element);
  };
  frame('fyxgame://not-bundled/index.html', 360);
  frame('fyxgame://probe-pack/index.html', 16);
  seen.urlOrigin = new URL('fyxgame://probe-pack/index.html').origin;
})();
