// The same board everywhere: for a list of dates and codes, the level text the browser
// build makes (read from its log line "Board CODE level TEXT", opened by ?daily= and
// ?puzzle=) must be the bytes the desktop's level tool writes for them.
// Skipped (with the reason) when the build, chromium or playwright-core is missing.
// Usage: node tests/web/daily_bytes.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as web from './browser.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(repo, 'build/web/site');
const tool = path.join(repo, 'build/default/tangle-levels');
// A Monday to a Sunday, a leap day and the turn of a year; codes of both shapes.
const DATES = ['2027-01-04', '2027-01-10', '2028-02-29', '2027-12-31', '2028-01-01'];
const CODES = ['B-10x13-7QK3F', 'B-5x5-00000', 'C-7x9-ZZZZZ', 'F-6x8-12345', 'H-7x7-ABCDE'];

// Why the tests cannot run here, or null; they are then skipped with that reason (run
// from run_tests.mjs, they leave its own tests alone).
async function missing() {
  if (!web.findChromium()) return 'no chromium on PATH (Debian package "chromium")';
  if (!existsSync(path.join(site, 'game.wasm'))) return 'no browser build in build/web/site (run scripts/web.sh)';
  if (!existsSync(tool)) return 'no desktop level tool (cmake --build --preset default)';
  try {
    playwright = await import('playwright-core');
  } catch {
    return 'playwright-core is not installed (npm ci in tests/web)';
  }
  return null;
}
let playwright;
const why = await missing();
const chromiumPath = web.findChromium();

let server, browser;
before(async () => {
  if (why) return;
  server = await web.serve(site);
  browser = await web.launch(playwright.chromium, chromiumPath);
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// The level text the page logs for the board its address opens.
async function browserLevel(query) {
  const phone = await web.phonePage(browser);
  const levels = [];
  phone.page.on('console', (message) => {
    const found = /Board (\S+) level (\{.*\})/.exec(message.text());
    if (found) levels.push({ code: found[1], text: found[2] });
  });
  await phone.page.goto(server.url + query + '&verbose');
  await web.waitForFirstFrame(phone.page);
  await phone.page.waitForTimeout(300);
  await phone.context.close();
  assert.equal(levels.length, 1, `${query}: the page logged ${levels.length} boards`);
  return levels[0];
}

test('the browser makes the desktop tool\'s board for every date', { skip: why || false }, async () => {
  for (const date of DATES) {
    const desktop = execFileSync(tool, ['daily', '--date', date, '--mode', '1']).toString().trimEnd();
    const made = await browserLevel(`?daily=${date}`);
    assert.equal(made.text, desktop, date);
  }
});

test('the browser makes the desktop tool\'s board for every code', { skip: why || false }, async () => {
  for (const code of CODES) {
    const desktop = execFileSync(tool, ['code', code]).toString().trimEnd();
    const made = await browserLevel(`?puzzle=${code}`);
    assert.equal(made.code, code);
    assert.equal(made.text, desktop, code);
  }
});
