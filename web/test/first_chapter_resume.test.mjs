// The first chapter in the phone's browser, on the real page in headless Chromium: the page loads,
// the catalogue shows, READ, PLAY (the chapter's music, sound started by the first touch), the
// mirror (a tone, a hair style, an outfit, a typed name), three lines, a choice, on to a save
// point; then the page is reloaded, as a closed tab comes back, and RESUME goes on at that save
// point with the same name and gems. Screenshots of the catalogue, a line and a choice go to
// build/web/shots.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { withPhone, kSite } from './page_session.mjs';

const shots = path.resolve(kSite, '../shots');
fs.mkdirSync(shots, { recursive: true });

const kFirstLine = 'Rain drummed on the bakery windows';
const kSavePointLine = 'By nine the rain has eased';

test('the first chapter plays in the browser and RESUME after a reload goes on at the last save point', () => withPhone(async ({ page, player, session }) => {
  const timing = await page.evaluate(() => ({
    firstCatalogFrame: performance.getEntriesByName('story-first-catalog-frame')[0]?.startTime,
    load: performance.getEntriesByType('navigation')[0]?.loadEventEnd,
  }));
  console.log(`timing: first catalogue frame ${timing.firstCatalogFrame?.toFixed(0)} ms after the navigation, ` +
              `the load event at ${timing.load?.toFixed(0)} ms`);
  assert.ok(timing.firstCatalogFrame > 0, 'the page marks its first catalogue frame');
  await player.waitGone('Storyteller');  // the splash over the story list
  await page.screenshot({ path: path.join(shots, 'catalog.png') });

  await player.tap('READ');
  await player.waitFor('Chapter 1: The Letter');
  await player.tap('PLAY', 3000);
  // Sound started with the first touch, as browsers allow: the chapter's music plays.
  const sound = await page.evaluate(() => ({ state: StoryPage.audio.state(), playing: StoryPage.audio.playing() }));
  assert.equal(sound.state, 'running');
  assert.ok(sound.playing.some((url) => url.endsWith('.ogg')), `music plays: ${JSON.stringify(sound.playing)}`);

  // The mirror: a tone, a hair style, an outfit, the look confirmed and a name typed.
  await player.tapStoryUntil('CHOOSE TONE');
  await player.tap('BodyTonePanelNext');
  await player.tap('CHOOSE TONE');
  await player.tap('HairPanelNext');
  await player.tap('CHOOSE HAIR');
  await player.tap('CHOOSE OUTFIT');
  await player.waitFor('Is this you?');
  await player.tap("THAT'S ME");
  await player.waitFor('What is your name?');
  await player.type('Robin');
  await player.submit();
  const afterMirror = JSON.parse(await player.readData('PlayerData.json'));
  assert.equal(findName(afterMirror), 'Robin', 'the typed name is in the progress file');

  // Three lines, each stepped by a touch, one of them on the screenshot.
  const lines = [];
  for (let i = 0; lines.length < 3 && i < 12; i++) {
    await player.tapStory(900);
    const texts = (await player.screen()).texts.join(' | ');
    if (!lines.includes(texts)) lines.push(texts);
    if (lines.length === 2) {
      await page.screenshot({ path: path.join(shots, 'line.png') });
      // The line is drawn in the font it was measured with, and as wide as measured, so the
      // dialogue box that sized itself by the layout's lines holds the lines drawn.
      const fit = await page.evaluate(() => StoryPage.probe.textFit());
      assert.ok(fit.fontsLoaded, 'the game\'s font files are loaded as web fonts');
      assert.ok(fit.runs > 0 && fit.worst < 0.01, `drawn widths match the layout's: ${JSON.stringify(fit)}`);
    }
  }
  assert.equal(lines.length, 3, 'three different lines showed');
  // A touch steps the line in the frame that takes it, the game's next one: the line written so
  // far is shown whole, or the box is cleared for the next line. A tap on the story acts as the
  // finger lands, so each touch is counted from its start; the next line's first letter comes a
  // frame or two after the clearing, as on the desktop. Also reported: what those frames cost
  // (the game's steps, the layout and the painting).
  const { stepFrames, frames } = await player.stats();
  const cost = new Map(frames);
  const lineSteps = stepFrames.slice(-3);
  console.log(`line steps: ${JSON.stringify(lineSteps.map((s) => s.frames))} frames from the touch to the changed text, ` +
              `${JSON.stringify(lineSteps.map((s) => s.newText))} to new text; ` +
              `those frames took ${JSON.stringify(lineSteps.map((s) => +(cost.get(s.frame) ?? NaN).toFixed(1)))} ms; ` +
              `frames so far: median ${median(frames.map(([, ms]) => ms)).toFixed(1)} ms, ` +
              `max ${Math.max(...frames.map(([, ms]) => ms)).toFixed(1)} ms`);
  assert.equal(lineSteps.length, 3);
  for (const step of lineSteps)
    assert.equal(step.frames, 1, `each touch stepped its line in the game's next frame: ${JSON.stringify(lineSteps)}`);

  // A choice: the screenshot, then the free option.
  await player.tapStoryUntil('Open it right away');
  await page.screenshot({ path: path.join(shots, 'choice.png') });
  await player.tap('Open it right away', 1500);
  await player.tapStoryUntil('Look closer');
  await player.tap('Look closer', 1500);  // premium: 5 of the 20 gems
  await player.tapStoryUntil(kSavePointLine);
  await player.stored();
  const before = JSON.parse(await player.readData('PlayerData.json'));
  assert.equal(before.gameManagerData._gemsData, 15);
  assert.ok(await player.readData('saves/S1B1C1_save.json'), 'the chapter slot is in the data folder');


  // A reload, as a closed tab opened again: the data folder comes back from the browser's storage.
  await page.reload({ waitUntil: 'load' });
  await player.waitFor('READ');
  await player.waitForExact('15');  // the catalogue's HUD: the gems left after the premium choice
  await player.tap('READ');
  await player.waitFor('RESUME');
  await player.tap('RESUME', 4000);
  await player.waitFor(kSavePointLine, 20000);
  const resumed = await player.screen();
  assert.equal(resumed.scene, 'S1B1C1');
  assert.ok(!resumed.texts.some((t) => t.includes(kFirstLine)), 'the chapter did not start again');
  await page.screenshot({ path: path.join(shots, 'resumed.png') });
  const after = JSON.parse(await player.readData('PlayerData.json'));
  assert.equal(findName(after), 'Robin');
  assert.equal(after.gameManagerData._gemsData, 15);
  assert.equal(after.gameManagerData._keysData, before.gameManagerData._keysData, 'RESUME costs no key');
  // The key timer's reference came back as it was stored, so its countdown went on.
  assert.deepEqual(session.log.filter((l) => l.includes('not a time')), []);
}, { logLines: 40, onFailure: (page) => page.screenshot({ path: path.join(shots, 'failure.png') }) }));

// The player's name, wherever the progress file keeps it.
function findName(data) {
  let found;
  JSON.stringify(data, (key, value) => {
    if (key === '_playerName' && value) found = value;
    return value;
  });
  return found;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[sorted.length >> 1];
}
