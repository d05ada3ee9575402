// Page scripts about the start-up rewards for end-to-end checks that are not about them.
// Init scripts are plain text: a test's own compiled functions may call helpers the page does not have.

/**
 * A simulated account whose welcome gift and today's chest are already taken, so no start-up
 * dialog covers the page. Only a page without a stored account is seeded; members left out
 * take the simulated backend's defaults.
 */
export const startupRewardsTaken = `(() => {
  if (localStorage.getItem('fyx.mock.p4b') !== null) return;
  const now = new Date();
  const pad = (n, width) => String(n).padStart(width, '0');
  const today = pad(now.getFullYear(), 4) + '-' + pad(now.getMonth() + 1, 2) + '-' + pad(now.getDate(), 2);
  localStorage.setItem('fyx.mock.p4b', JSON.stringify({ rewards: { firstOpenClaimed: true, day: 1, claimedDate: today } }));
})()`;
