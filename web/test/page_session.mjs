// Serves the built page folder on the loopback address and opens it in the system's Chromium,
// headless, as a phone (a portrait viewport with touch). One browser profile per session, so a
// reload keeps the browser's storage and a new session starts as a new player.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';
import { PhonePlayer } from './phone_player.mjs';

export const kSite = path.resolve(import.meta.dirname, '../../build/web/site');
export const kPhone = { width: 412, height: 732, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
                 '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png',
                 '.ogg': 'audio/ogg', '.wav': 'audio/wav', '.ttf': 'font/ttf', '.webmanifest': 'application/manifest+json',
                 '.json': 'application/json' };

export function chromiumPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  } catch {
    return '';
  }
}

// A static server of the page folder on 127.0.0.1 and a port the system picks.
export function serve(folder = kSite) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let file = path.normalize(path.join(folder, decodeURIComponent(url.pathname)));
    if (!file.startsWith(folder)) { res.writeHead(403); res.end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err, bytes) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(bytes);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export async function openPhone(server) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'story-web-'));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--headless=new', '--autoplay-policy=user-gesture-required', '--mute-audio'],
  });
  const page = await browser.newPage();
  await page.emulate({
    viewport: kPhone,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36',
  });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`PAGE ERROR ${e.message}`));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    browser, page, log, url,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// One journey on a phone: the page served and opened, loaded up to the catalogue's READ, then
// `body({ page, player, session })`. On a failure the page's last log lines are printed (and
// `onFailure(page)` runs, e.g. for a screenshot); the browser and the server are closed either way.
export async function withPhone(body, { logLines = 30, onFailure } = {}) {
  const server = await serve();
  const session = await openPhone(server);
  const { page } = session;
  const player = new PhonePlayer(page);
  try {
    await page.goto(session.url, { waitUntil: 'load' });
    await player.waitFor('READ');
    await body({ page, player, session });
  } catch (err) {
    if (onFailure) await onFailure(page).catch(() => {});
    console.log(session.log.slice(-logLines).join('\n'));
    throw err;
  } finally {
    await session.close();
    server.close();
  }
}
