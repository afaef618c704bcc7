// Real-browser tests of the browser build (build/web/site) in Debian's headless
// chromium on a 390 x 844 phone with touch: the page loads cleanly, touch plays level 1
// of pack 1 from the title to its completion card, keys alone reach the board, the progress survives a reload in
// localStorage, a stored value of the wrong type reads as its default, and the board
// looks like the desktop's offscreen picture of it.
// Skips (exit 0, one line saying why) when the build, chromium or playwright-core is
// missing. Usage: node tests/web/run_tests.mjs [SHOT_DIR]
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, writeFileSync, readFileSync, mkdirSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as web from './browser.mjs';
import './two_tabs.mjs';  // two pages on one origin keep every solved level
import './daily_bytes.mjs';  // the same board in the browser as from the level tool
import { registerBackTests } from './back_tests.mjs';
import { registerLoadTests, registerPagesTests, registerSlowPackTests } from './load_tests.mjs';
import { registerHapticsTests, registerServicesTests } from './services_tests.mjs';
import { registerSafeAreaTests } from './safe_area_tests.mjs';
import { registerPhoneTests } from './phone_tests.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(repo, 'build/web/site');
const tourMap = path.join(repo, 'build/default/tests/web_tour_map');
const desktop = path.join(repo, 'build/default/tangle-span');
const shots = process.argv[2] || mkdtempSync(path.join(tmpdir(), 'tangle-web-'));
const LEVEL_KEY = 'MAP_LEVEL_KEY_1_1_0';  // Bridge mode, pack 1, not endless
const SETTLE = 700;                        // the views slide in over 0.25 s

function skip(why) {
  console.log(`SKIP browser tests: ${why}`);
  process.exit(0);
}
const chromiumPath = web.findChromium();
if (!chromiumPath) skip('no chromium on PATH (Debian package "chromium")');
if (!existsSync(path.join(site, 'game.wasm'))) skip('no browser build in build/web/site (run scripts/web.sh)');
if (!existsSync(tourMap) || !existsSync(desktop)) skip('no desktop build (cmake --build --preset default)');
let playwright;
try {
  playwright = await import('playwright-core');
} catch {
  skip('playwright-core is not installed (npm ci in tests/web)');
}

const map = JSON.parse(execFileSync(tourMap, ['390', '844', path.join(repo, 'data')]).toString());
let server, browser, phone, touch;
const saved = {};  // pictures kept between the steps
// What the tests in the other files share, filled in before they run.
const env = { map, settle: SETTLE, saved, tourMap, data: path.join(repo, 'data') };

// Mean difference per channel (0..255) of two pictures' pixels inside a box.
function boxDifference(a, width, height, b, box) {
  const [[x0, y0], [x1, y1]] = box;
  let sum = 0, count = 0;
  for (let y = Math.round(y0); y < Math.round(y1); y++)
    for (let x = Math.round(x0); x < Math.round(x1); x++)
      for (let c = 0; c < 3; c++, count++) sum += Math.abs(a[(y * width + x) * 4 + c] - b[(y * width + x) * 4 + c]);
  return sum / count;
}

// Share of the canvas's pixels (or a picture's, given as pictureUrl) whose colour differs
// from another picture's by more than `limit`, summed over the channels; changedPixels
// counts them instead.
function farShare(page, againstUrl, limit, pictureUrl = null) {
  return web.withPixels(page, pictureUrl, (a, width, height, b, far) => {
    let count = 0;
    for (let i = 0; i < a.length; i += 4)
      if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > far) count++;
    return count / (width * height);
  }, limit, againstUrl);
}
env.farShare = farShare;
async function changedPixels(page, againstUrl, limit) {
  const size = await page.evaluate(() => canvas.width * canvas.height);
  return Math.round((await farShare(page, againstUrl, limit)) * size);
}

async function openLevelGrid() {
  await phone.page.waitForTimeout(500);
  await touch.tap(map.play);
  await phone.page.waitForTimeout(SETTLE);
  await touch.tap(map.packOne);
  await phone.page.waitForTimeout(SETTLE);
}

// How much a level button's box on the canvas differs from the same box in a picture.
async function buttonDifference(box, againstUrl) {
  return web.withPixels(phone.page, null, boxDifference, box, againstUrl);
}

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await web.serve(site);
  browser = await web.launch(playwright.chromium, chromiumPath);
  phone = await web.phonePage(browser);
  touch = await web.touchDriver(phone.page);
  Object.assign(env, { browser, server });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  console.log(`pictures in ${shots}`);
});

test('the page loads and draws with no error in the console', async () => {
  const started = Date.now();
  await phone.page.goto(server.url);
  await web.waitForFirstFrame(phone.page);
  console.log(`first frame ${Date.now() - started} ms after the page was asked for`);
  await phone.page.waitForTimeout(500);
  const size = await phone.page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [390, 844]);
  assert.deepEqual(phone.problems, []);
});

test('taps on play, pack 1 and level 1 open the board the desktop draws', async () => {
  await openLevelGrid();
  saved.freshGrid = await web.canvasPng(phone.page);
  await touch.tap(map.levelOne);
  await phone.page.waitForTimeout(SETTLE + 300);
  saved.board = await web.canvasPng(phone.page);
  writeFileSync(path.join(shots, 'web_board.png'), Buffer.from(saved.board.split(',')[1], 'base64'));

  // The desktop's offscreen picture of the same board at the same size.
  const work = mkdtempSync(path.join(tmpdir(), 'tangle-desktop-'));
  const line = (t, what) => `at ${t.toFixed(3)} ${what}\n`;
  const tap = (t, [x, y]) => line(t, `down ${Math.round(x)} ${Math.round(y)}`) + line(t + 0.05, `up ${Math.round(x)} ${Math.round(y)}`);
  const desktopShot = path.join(shots, 'desktop_board.png');
  writeFileSync(path.join(work, 'tour.script'),
    tap(0.5, map.play) + tap(1.2, map.packOne) + tap(1.9, map.levelOne) +
    line(2.9, `screenshot ${desktopShot}`) + line(3.0, 'quit'));
  execFileSync(desktop, ['--offscreen', '--size', '390x844', '--seed', '1', '--data-dir', path.join(work, 'data'),
    '--resources', path.join(repo, 'data'), '--sync-url', 'http://127.0.0.1:9/', '--script', path.join(work, 'tour.script')],
    { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'pipe' });
  const desktopUrl = 'data:image/png;base64,' + readFileSync(desktopShot).toString('base64');
  // Pixels that differ by more than font smoothing and filtering do (a third of the range).
  const far = await farShare(phone.page, desktopUrl, 255, saved.board);
  console.log(`board: ${(far * 100).toFixed(2)}% of the pixels differ much from the desktop's`);
  assert.ok(far < 0.02, `${(far * 100).toFixed(2)}% of the board's pixels differ much from the desktop's`);
});

test('keys alone go from the title to the board, and the board takes the arrows', async () => {
  const keys = await web.phonePage(browser);
  const page = keys.page;
  await page.goto(server.url);
  await web.waitForFirstFrame(page);
  await page.waitForTimeout(500);
  // The first arrow of each view shows the focus ring on its main button: Play on the
  // title, the current pack (1) on the pack list, the level reached (1) on the grid.
  for (const view of [['ArrowRight'], ['ArrowDown'], ['ArrowDown']]) {
    for (const key of view) {
      await page.keyboard.press(key);
      await page.waitForTimeout(100);
    }
    await page.keyboard.press('Enter');
    await page.waitForTimeout(SETTLE + 300);
  }
  // The tip over the board, as the taps opened it (the ring sits on its button).
  const far = await farShare(page, saved.board, 255);
  assert.ok(far < 0.03, `the keys did not open level 1 (${(far * 100).toFixed(1)}% differ from the tapped board)`);
  await page.keyboard.press('Escape');
  await page.waitForTimeout(SETTLE);
  const before = await web.canvasPng(page);
  // Arrows move the board's cursor and never scroll the page.
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  await page.waitForTimeout(200);
  const changed = await changedPixels(page, before, 120);
  writeFileSync(path.join(shots, 'web_keys_cursor.png'), Buffer.from((await web.canvasPng(page)).split(',')[1], 'base64'));
  assert.ok(changed > 100, `the cursor did not show (${changed} pixels changed)`);
  assert.equal(await page.evaluate(() => window.scrollY), 0);
  await keys.context.close();
  assert.deepEqual(keys.problems, []);
});

test('touch drags solve the level and the completion card shows', async () => {
  const goldShare = (p, width, height) => {
    let gold = 0, all = 0;
    for (let y = Math.floor(height * 2 / 3); y < height; y++)
      for (let x = Math.floor(width * 3 / 10); x < Math.floor(width * 7 / 10); x++, all++) {
        const i = (y * width + x) * 4;
        if (p[i] > 200 && p[i + 1] > 150 && p[i + 2] < 120) gold++;
      }
    return gold / all;
  };
  // Level 1 opens with the tip on how to play over the board; GOT IT closes it.
  await touch.tap(map.tipOk);
  await phone.page.waitForTimeout(SETTLE);
  assert.equal(await web.withPixels(phone.page, null, goldShare), 0);
  for (const drag of map.solution) await touch.drag(drag);
  // The first solve asks for a rating over the card; Back closes it.
  await phone.page.waitForTimeout(500);
  await phone.page.keyboard.press('Escape');
  await phone.page.waitForTimeout(700);
  writeFileSync(path.join(shots, 'web_complete.png'), Buffer.from((await web.canvasPng(phone.page)).split(',')[1], 'base64'));
  assert.ok(await web.withPixels(phone.page, null, goldShare) > 0.01, 'no completion card with its gold badge');
  assert.equal(await phone.page.evaluate((key) => localStorage.getItem(key), LEVEL_KEY), 'i:2');
  // The first touch started Web Audio; the five cues are there and were played.
  const audio = await phone.page.evaluate(() => ({
    state: tangleAudio.context.state, cues: tangleAudio.cues.length, played: tangleAudio.nextVoice - 1,
  }));
  console.log(`audio: ${JSON.stringify(audio)}`);
  assert.equal(audio.state, 'running');
  assert.equal(audio.cues, 5);
  assert.ok(audio.played > map.solution.length, `only ${audio.played} sounds were played`);
  assert.deepEqual(phone.problems, []);
});

test('after a reload level 2 is open, from localStorage', async () => {
  await phone.page.reload();
  await web.waitForFirstFrame(phone.page);
  await openLevelGrid();
  saved.progressGrid = await web.canvasPng(phone.page);
  // Level 2's button changed from locked to open; level 3's stays as it was.
  assert.ok(await buttonDifference(map.levelTwoBox, saved.freshGrid) > 20, 'level 2 looks as locked as before the solve');
  const three = await buttonDifference(map.levelThreeBox, saved.freshGrid);
  assert.ok(three < 10, `level 3 changed (${three.toFixed(1)})`);
  assert.deepEqual(phone.problems, []);
});

test('a stored value of the wrong type reads as its default', async () => {
  await phone.page.evaluate((key) => localStorage.setItem(key, 's:2'), LEVEL_KEY);
  await phone.page.reload();
  await web.waitForFirstFrame(phone.page);
  await openLevelGrid();
  // The level reached reads as 1 again: level 2 is locked as on a fresh start.
  assert.ok(await buttonDifference(map.levelTwoBox, saved.freshGrid) < 10, 'level 2 is not locked');
  assert.ok(await buttonDifference(map.levelTwoBox, saved.progressGrid) > 20, 'level 2 still looks open');
  assert.deepEqual(phone.problems, []);
});

test('a mouse plays as a finger does', async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(server.url);
  await web.waitForFirstFrame(page);
  await page.waitForTimeout(500);
  for (const point of [map.play, map.packOne]) {
    await page.mouse.click(point[0], point[1], { delay: 50 });
    await page.waitForTimeout(SETTLE);
  }
  // The level grid of a fresh start, as the touch test saw it.
  const far = await farShare(page, saved.freshGrid, 255);
  await context.close();
  assert.ok(far < 0.02, `the mouse did not reach the level grid (${(far * 100).toFixed(1)}% differ)`);
});

test('the canvas has the device pixel ratio, and touches land where they are shown', async () => {
  const sharp = await web.phonePage(browser, 3);
  const fingers = await web.touchDriver(sharp.page);
  await sharp.page.goto(server.url);
  await web.waitForFirstFrame(sharp.page);
  const size = await sharp.page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [1170, 2532]);
  await sharp.page.waitForTimeout(500);
  for (const point of [map.play, map.packOne]) {
    await fingers.tap(point);
    await sharp.page.waitForTimeout(SETTLE);
  }
  // The level grid, drawn three times as fine: shrunk, it is the grid the 1x phone saw.
  const far = await sharp.page.evaluate(async (freshGrid) => {
    const pixelsOf = async (source, width, height) => {
      const c = document.createElement('canvas');
      c.width = width;
      c.height = height;
      const g = c.getContext('2d');
      g.drawImage(source, 0, 0, width, height);
      return g.getImageData(0, 0, width, height).data;
    };
    const image = new Image();
    image.src = freshGrid;
    await image.decode();
    const a = await pixelsOf(document.getElementById('canvas'), 390, 844);
    const b = await pixelsOf(image, 390, 844);
    let count = 0;
    for (let i = 0; i < a.length; i += 4)
      if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 255) count++;
    return count / (390 * 844);
  }, saved.freshGrid);
  await sharp.context.close();
  console.log(`level grid at 3x, shrunk: ${(far * 100).toFixed(2)}% of the pixels differ much from 1x`);
  assert.ok(far < 0.05, `the touches at 3x did not reach the level grid (${(far * 100).toFixed(1)}% differ)`);
  assert.deepEqual(sharp.problems, []);
});

test('a hidden page stands still and goes on when shown again', async () => {
  const page = phone.page;
  const frames = () => page.evaluate(() => Module.framesDrawn);
  const setHidden = (hidden) => page.evaluate((hidden) => {
    if (hidden) {
      Object.defineProperty(document, 'hidden', { get: () => true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { get: () => 'hidden', configurable: true });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForTimeout(100);
  const hiddenAt = await frames();
  await page.waitForTimeout(500);
  assert.equal(await frames(), hiddenAt, 'frames were drawn while the page was hidden');
  await setHidden(false);
  await page.waitForTimeout(500);
  assert.ok(await frames() > hiddenAt + 5, 'no frames after the page was shown again');
  assert.deepEqual(phone.problems, []);
});

test('a browser that refuses to store says so once and the game plays on', async () => {
  const refusing = await web.phonePage(browser);
  await refusing.context.addInitScript(() => {
    Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
  });
  const fingers = await web.touchDriver(refusing.page);
  await refusing.page.goto(server.url + '?level=1:1');
  await web.waitForFirstFrame(refusing.page);
  await refusing.page.waitForTimeout(SETTLE);
  await fingers.tap(map.tipOk);
  await refusing.page.waitForTimeout(SETTLE);
  for (const drag of map.solution) await fingers.drag(drag);
  await refusing.page.waitForTimeout(500);
  await refusing.page.keyboard.press('Escape');
  await refusing.page.waitForTimeout(700);
  const gold = await web.withPixels(refusing.page, null, (p, width, height) => {
    let count = 0;
    for (let y = Math.floor(height * 2 / 3); y < height; y++)
      for (let x = Math.floor(width * 3 / 10); x < Math.floor(width * 7 / 10); x++) {
        const i = (y * width + x) * 4;
        if (p[i] > 200 && p[i + 1] > 150 && p[i + 2] < 120) count++;
      }
    return count;
  });
  await refusing.context.close();
  assert.ok(gold > 0, 'no completion card');
  assert.equal(refusing.warnings.filter((w) => /refused to store settings/.test(w)).length, 1);
  assert.deepEqual(refusing.problems, []);
});

test('a browser without WebGL 2 gets a clear message instead of the game', async () => {
  const plain = await web.phonePage(browser);
  await plain.context.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  await plain.page.goto(server.url);
  await plain.page.waitForTimeout(500);
  const message = await plain.page.evaluate(() => document.getElementById('message').textContent);
  const started = await plain.page.evaluate(() => typeof window.Module !== 'undefined');
  await plain.context.close();
  assert.match(message, /needs WebGL 2/);
  assert.equal(started, false);
  assert.deepEqual(plain.problems, []);
});

test('the page is installable and plays offline from its service worker', async () => {
  const offline = await web.phonePage(browser);
  await offline.page.goto(server.url);
  await web.waitForFirstFrame(offline.page);
  await offline.page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await offline.context.newCDPSession(offline.page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  // A test's browser context is always private ("in-incognito"); that is all it may say.
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
  // Wait until the worker has cached every file, then play with the network gone.
  await offline.page.waitForFunction(async () => {
    const cache = await caches.open('tangle-span-v2');
    return (await cache.keys()).length >= 9;
  }, null, { timeout: 30000 });
  await offline.context.setOffline(true);
  await offline.page.reload();
  await web.waitForFirstFrame(offline.page);
  await offline.context.close();
  assert.deepEqual(offline.problems, []);
});

registerBackTests(env);
registerLoadTests(env);
registerPagesTests(env);
registerSlowPackTests(env);
registerServicesTests(env);
registerHapticsTests(env);
registerSafeAreaTests(env);
registerPhoneTests(env);
