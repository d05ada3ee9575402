// Probe script (the body of an async function run once the page is up): once the home view is
// interactive, says how the display font's face for Latin text stands.
for (let tries = 0; tries < 600 && !performance.getEntriesByName('fyx:surface')[0]; tries++)
  await new Promise((resolve) => setTimeout(resolve, 50));
const face = [...document.fonts].find((f) => f.family === 'Lilita One' && f.unicodeRange.toLowerCase().startsWith('u+0-'));
// The probe reads the answer as JSON text.
return JSON.stringify({ home: Boolean(performance.getEntriesByName('fyx:surface')[0]), face: face?.status ?? 'missing' });
