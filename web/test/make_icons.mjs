// Draws the page's PNG icons from icons/icon.svg with the system's Chromium (run by hand after
// the SVG changes; the PNGs are kept in the repository): 192 and 512 pixels, and a maskable 512
// whose art keeps to the safe middle 80%.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { chromiumPath } from './page_session.mjs';

const icons = path.resolve(import.meta.dirname, '../page/icons');
const browser = await puppeteer.launch({ executablePath: chromiumPath(), args: ['--no-sandbox', '--headless=new'] });
const page = await browser.newPage();
const svg = `data:image/svg+xml;base64,${fs.readFileSync(path.join(icons, 'icon.svg')).toString('base64')}`;
for (const [name, size, inset] of [['icon-192.png', 192, 0], ['icon-512.png', 512, 0], ['icon-512-maskable.png', 512, 0.1]]) {
  await page.setViewport({ width: size, height: size });
  const pad = Math.round(size * inset);
  await page.setContent(`<body style="margin:0;background:#ff6f8e"><img src="${svg}"
    style="display:block;margin:${pad}px;width:${size - 2 * pad}px;height:${size - 2 * pad}px"></body>`);
  await page.screenshot({ path: path.join(icons, name), omitBackground: inset === 0 });
}
await browser.close();
