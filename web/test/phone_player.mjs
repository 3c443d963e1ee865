// Plays the page as a player on a phone would: touches on what the screen shows, typing on the
// phone's keyboard, the browser's back action. Where to touch is asked of the page's probe (the
// control of a name or a label, a free point of the story); the touch itself is a real one.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class PhonePlayer {
  constructor(page) { this.page = page; }

  screen() { return this.page.evaluate(() => (typeof StoryPage === 'undefined' ? null : StoryPage.probe.screen())); }

  async shows(label) {
    const screen = await this.screen().catch(() => null);
    return !!screen && screen.texts.some((t) => t.includes(label));
  }

  /// Waits until a visible text contains `label`; throws with what is shown after `ms`.
  async waitFor(label, ms = 15000) {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      if (await this.shows(label)) return;
      await sleep(100);
    }
    const screen = await this.screen().catch(() => null);
    throw new Error(`"${label}" never showed; the screen shows ${JSON.stringify(screen && screen.texts)}`);
  }

  /// Waits until no visible text contains `label` (a splash that fades out, a panel that closes).
  async waitGone(label, ms = 15000) {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      const screen = await this.screen().catch(() => null);
      if (screen && !screen.texts.some((t) => t.includes(label))) return;
      await sleep(100);
    }
    throw new Error(`"${label}" still shows after ${ms} ms`);
  }

  /// Waits until one visible text is exactly `text`.
  async waitForExact(text, ms = 15000) {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      const screen = await this.screen().catch(() => null);
      if (screen && screen.texts.includes(text)) return;
      await sleep(100);
    }
    throw new Error(`"${text}" never showed alone; the screen shows ${JSON.stringify((await this.screen()).texts)}`);
  }

  /// Touches the control of `nameOrLabel` once it can be reached, then lets its animation run.
  async tap(nameOrLabel, settleMs = 1000) {
    const until = Date.now() + 15000;
    for (;;) {
      const at = await this.page.evaluate((l) => StoryPage.probe.tapPoint(l), nameOrLabel);
      if (at) {
        await this.page.touchscreen.tap(at.x, at.y);
        break;
      }
      if (Date.now() > until) throw new Error(`nothing to tap for "${nameOrLabel}"; the screen shows ${JSON.stringify((await this.screen()).texts)}`);
      await sleep(100);
    }
    await sleep(settleMs);
  }

  /// Touches the story where no control is (the next line, or the rest of this one).
  async tapStory(settleMs = 700) {
    const at = await this.page.evaluate(() => StoryPage.probe.storyPoint());
    await this.page.touchscreen.tap(at.x, at.y);
    await sleep(settleMs);
  }

  /// Taps the story on until `label` shows; throws after `taps` taps.
  async tapStoryUntil(label, taps = 40) {
    for (let i = 0; i < taps; i++) {
      if (await this.shows(label)) return;
      await this.tapStory();
    }
    await this.waitFor(label, 1000);
  }

  /// Types on the phone's keyboard into the field the game focused, then submits.
  async type(text) {
    await this.page.keyboard.type(text, { delay: 30 });
    await sleep(200);
  }
  async submit() {
    await this.page.keyboard.press('Enter');
    await sleep(1000);
  }

  /// Waits until the page has no flush of the data folder under way and one more has ended.
  async stored(ms = 10000) {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      const busy = await this.page.evaluate(() => StoryPage.storage.inFlight);
      if (!busy) return;
      await sleep(50);
    }
    throw new Error('the data folder was never stored');
  }

  readData(name) { return this.page.evaluate((n) => StoryPage.probe.readData(n), name); }
  stats() { return this.page.evaluate(() => StoryPage.stats); }
}
