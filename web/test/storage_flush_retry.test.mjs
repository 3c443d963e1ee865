// A flush of the data folder to the browser's storage that fails is logged and tried again until
// one succeeds, in headless Chromium as a phone: the store refuses the first two flushes after
// PLAY takes a key, the log says so, a later try stores it, and after a reload the key is still
// spent and the chapter can be resumed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withPhone } from './page_session.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

test('a refused flush is logged and retried, and what it carried survives a reload', () => withPhone(async ({ page, player, session }) => {
  await player.stored();
  await player.tap('READ');
  await player.waitFor('Chapter 1: The Letter');
  await page.evaluate(() => { StoryPage.storage.failNext = 2; });
  await player.tap('PLAY', 500);  // one key of the three

  // Two refusals, each logged, then a try that stores the folder.
  const until = Date.now() + 20000;
  let stats;
  do {
    await sleep(200);
    stats = await player.stats();
  } while (Date.now() < until && !(stats.flushFailures >= 2 && !(await page.evaluate(() => StoryPage.storage.inFlight)) &&
                                   stats.log.some((l) => l.includes('kept in the browser\'s storage again'))));
  const refusals = stats.log.filter((l) => l.includes("Cannot keep the data folder in the browser's storage"));
  assert.equal(refusals.length, 2, `each refusal is logged once: ${JSON.stringify(refusals)}`);
  assert.match(refusals[0], /the browser refused to store the data\); trying again in 2 s/);
  assert.ok(stats.log.some((l) => l.includes("The data folder is kept in the browser's storage again")));

  await page.reload({ waitUntil: 'load' });
  await player.waitForExact('2');  // the keys HUD: the key PLAY took is spent
  await player.tap('READ');
  await player.waitFor('RESUME');
}));
