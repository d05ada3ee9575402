// Probe script (the body of an async function run once the page is up): puts the start-up
// reward dialogs of a fresh account off, as a player pressing "Later" would, so checks of the
// honeycomb see it uncovered. Each dialog is waited for within a bound.
const press = async (testid) => {
  for (let tries = 0; tries < 900; tries++) {
    const button = document.querySelector(`[data-testid="${testid}"]`);
    if (button) {
      button.click();
      return true;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  return false;
};
// The probe reads the answer as JSON text.
return JSON.stringify({ welcome: await press('first-later'), daily: await press('daily-later') });
