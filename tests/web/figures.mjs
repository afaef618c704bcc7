// Figures of the browser build, printed, never asserted: file sizes raw, gzipped and
// in Brotli (the build's own precompressed copies),
// the time from asking for the page to its first frame in headless chromium, and the
// frame step and the browser's animation interval while a finger drags over the
// 8 x 10 board of pack 11. Also saves the phone-sized pictures of the README (the board,
// the light game's and Sudoku's own pages, the board inside a phone's safe area).
// Usage: node tests/web/figures.mjs [PICTURE_FILE]
import { statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import * as web from './browser.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(repo, 'build/web/site');
const picture = process.argv[2];

const kib = (file) => (statSync(path.join(site, file)).size / 1024).toFixed(1);
for (const name of ['game.wasm', 'game.js', 'fonts/DejaVuSans.ttf', 'fonts/DejaVuSans-Bold.ttf',
  'fonts/fontawesome-webfont.ttf', 'levels/1/1.json']) {
  console.log(`${name}: ${kib(name)} KiB, gzip ${kib(name + '.gz')} KiB, Brotli ${kib(name + '.br')} KiB`);
}

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

const server = await web.serve(site);
const browser = await web.launch(chromium, web.findChromium());
try {
  const loads = [];
  for (let i = 0; i < 3; i++) {
    const phone = await web.phonePage(browser);
    const started = Date.now();
    await phone.page.goto(server.url);
    await web.waitForFirstFrame(phone.page);
    loads.push(Date.now() - started);
    await phone.context.close();
  }
  console.log(`page asked for -> first frame: ${loads.join(', ')} ms (fresh context each, served from 127.0.0.1)`);

  const phone = await web.phonePage(browser);
  const touch = await web.touchDriver(phone.page);
  await phone.page.goto(server.url + '?level=11:1');
  await web.waitForFirstFrame(phone.page);
  await phone.page.waitForTimeout(1500);
  await phone.page.evaluate(() => {
    Module.frameStepTimes = [];
    window.animationIntervals = [];
    let last = performance.now();
    const tick = (now) => { window.animationIntervals.push(now - last); last = now; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  // A line drawn from the orange dot of this board (its seventh row at 390 x 844, as
  // the first board of pack 11 lays out) to the right edge and back, three times.
  const row = [];
  for (let x = 128; x <= 350; x += 6) row.push([x, 443]);
  for (let i = 0; i < 3; i++) await touch.drag([...row, ...row.slice().reverse()], 16);
  const { steps, intervals } = await phone.page.evaluate(() => ({
    steps: Module.frameStepTimes, intervals: window.animationIntervals.slice(1),
  }));
  console.log(`while dragging on 8 x 10: frame step median ${quantile(steps, 0.5).toFixed(2)} ms, p99 ${quantile(steps, 0.99).toFixed(2)} ms (${steps.length} frames); ` +
    `animation interval median ${quantile(intervals, 0.5).toFixed(2)} ms, p99 ${quantile(intervals, 0.99).toFixed(2)} ms`);
  await phone.context.close();

  if (picture) {
    // Level 1 of pack 1 with three of its lines drawn, as the desktop's board picture.
    const shot = await web.phonePage(browser);
    const tap = await web.touchDriver(shot.page);
    await shot.page.goto(server.url + '?level=1:1');
    await web.waitForFirstFrame(shot.page);
    await shot.page.waitForTimeout(800);
    // The level opens with the tip on how to play; Back closes it.
    await shot.page.keyboard.press('Escape');
    await shot.page.waitForTimeout(600);
    const map = JSON.parse(process.env.TANGLE_TOUR_MAP || 'null');
    if (map) for (const drag of map.solution.slice(0, 3)) await tap.drag(drag);
    await shot.page.waitForTimeout(600);
    await shot.page.screenshot({ path: picture });
    console.log(`picture saved to ${picture}`);
    await shot.context.close();

    // Beside it: the light game's and Sudoku's own pages, and the board on a phone with
    // a notch and a home bar (emulated insets of 47 and 34 CSS px).
    const folder = path.dirname(picture);
    for (const [page, file] of [['light/', 'web_light.png'], ['sudoku/', 'web_sudoku.png']]) {
      const own = await web.phonePage(browser);
      await own.page.goto(server.url + page);
      await web.waitForFirstFrame(own.page);
      await own.page.waitForTimeout(800);
      await own.page.screenshot({ path: path.join(folder, file) });
      await own.context.close();
    }
    const notched = await web.phonePage(browser);
    const cdp = await notched.context.newCDPSession(notched.page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
    await notched.page.goto(server.url + '?level=1:1');
    await web.waitForFirstFrame(notched.page);
    await notched.page.waitForTimeout(800);
    await notched.page.keyboard.press('Escape');
    await notched.page.waitForTimeout(600);
    await notched.page.screenshot({ path: path.join(folder, 'web_safe_area.png') });
    await notched.context.close();
    console.log(`pictures of the light and Sudoku pages and of the safe area saved beside it`);
  }
} finally {
  await browser.close();
  server.close();
}
