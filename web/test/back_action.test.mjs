// The browser's back action and Escape are the phone's back key, in headless Chromium as a phone:
// on the book panel one press goes back to the story list, the next asks whether to quit, STAY
// keeps playing, and QUIT closes the game (the page cannot close its tab: it offers to start
// again). The page stays the same page throughout: going back never leaves it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withPhone } from './page_session.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test('the back action and Escape walk the catalogue back like the back key, and QUIT closes the game', () => withPhone(async ({ page, player, session }) => {
  await player.tap('READ');
  await player.waitFor('Chapter 1: The Letter');

  await page.goBack();  // the browser's back action
  await sleep(1000);
  assert.equal(page.url(), session.url, 'going back stays on the page');
  assert.ok(!(await player.shows('Chapter 1: The Letter')), 'the book panel closed');
  await player.waitFor('More stories coming soon');

  await page.keyboard.press('Escape');
  await player.waitFor('QUIT');
  await player.tap('STAY');
  assert.ok(!(await player.shows('QUIT')), 'STAY closed the quit popup');
  await player.waitFor('More stories coming soon');

  await page.goBack();
  await player.waitFor('QUIT');
  await player.tap('QUIT', 1500);
  const closed = await page.evaluate(() => document.getElementById('story-loading').textContent);
  assert.match(closed, /closed/);
  assert.ok(await page.evaluate(() => performance.getEntriesByName('story-game-quit').length === 1));
}));
