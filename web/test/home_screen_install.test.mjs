// The page can be kept on a phone's home screen: Chromium finds its web app manifest with no
// installability error, and the manifest opens it full screen in portrait with icons that load.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { withPhone } from './page_session.mjs';

test('the page is installable, full screen in portrait, with its icons', () => withPhone(async ({ page }) => {
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'portrait');
  for (const icon of manifest.icons) {
    const size = await page.evaluate((src) => new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve(img.naturalWidth);
      img.onerror = () => resolve(0);
      img.src = src;
    }), icon.src);
    assert.ok(size > 0, `${icon.src} loads`);
  }
}));
