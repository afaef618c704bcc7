// Two pages of the game on one origin share one localStorage: each solves different
// levels of pack 1, one of them writing the pack's keys again after the other did, and
// nothing either earned is lost. A lower value written over the progress by another page (an older
// build, or two writes that crossed) is merged back by the page that hears of it.
// Registered by run_tests.mjs; skips with it when the build or chromium is missing.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as web from './browser.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(repo, 'build/web/site');
const tourMap = path.join(repo, 'build/default/tests/web_tour_map');
const SETTLE = 700;

// The cells of each line of a shipped level of pack 1, as [x, y] pairs.
function levelLines(level) {
  const file = JSON.parse(readFileSync(path.join(repo, 'data/Data/1/1', `lv_${level}`), 'utf8'));
  const lines = JSON.parse(file.lines);
  return Object.keys(lines).sort((a, b) => a - b).map((k) => lines[k].map((cell) => cell.split('-').map(Number)));
}

// Level 1's solution drags tell where each cell of a pack-1 board is drawn (every level
// of a pack has the same board): one scale and offset per axis, read from its extremes.
function dragsOf(level, levelOneDrags) {
  const cells = levelLines(1).flat(), pixels = levelOneDrags.flat();
  const axis = (i) => {
    let lo = 0, hi = 0;
    cells.forEach((c, n) => { if (c[i] < cells[lo][i]) lo = n; if (c[i] > cells[hi][i]) hi = n; });
    const scale = (pixels[hi][i] - pixels[lo][i]) / (cells[hi][i] - cells[lo][i]);
    return (v) => pixels[lo][i] + (v - cells[lo][i]) * scale;
  };
  const x = axis(0), y = axis(1);
  return levelLines(level).map((line) => line.map(([cx, cy]) => [x(cx), y(cy)]));
}

test('two pages on one origin each solve a level of pack 1 and both are kept', async (t) => {
  const chromiumPath = web.findChromium();
  if (!chromiumPath || !existsSync(path.join(site, 'game.wasm')) || !existsSync(tourMap)) {
    t.skip('needs chromium, the browser build and the desktop build');
    return;
  }
  const playwright = await import('playwright-core');
  const map = JSON.parse(execFileSync(tourMap, ['390', '844', path.join(repo, 'data')]).toString());
  const server = await web.serve(site);
  const browser = await web.launch(playwright.chromium, chromiumPath);
  try {
    const first = await web.phonePage(browser);
    const a = first.page;
    await a.goto(server.url);
    await web.waitForFirstFrame(a);
    await a.evaluate(() => localStorage.setItem('TIP_SHOWN_KEY', 'i:1'));  // no tip over the board
    const b = await first.context.newPage();
    await a.goto(server.url + '?level=1:1');
    await b.goto(server.url + '?level=1:2');
    await web.waitForFirstFrame(a);
    await web.waitForFirstFrame(b);
    await a.waitForTimeout(SETTLE);

    const solve = async (page, drags) => {
      await page.bringToFront();
      const fingers = await web.touchDriver(page);
      for (const drag of drags) await fingers.drag(drag);
      await page.waitForTimeout(500);
    };
    // b solves level 2 and goes on to level 3; a solves level 1 meanwhile; then b solves
    // level 3, after its own earlier write of the same keys.
    await solve(b, dragsOf(2, map.solution));
    await b.keyboard.press('Escape');  // the first solve's rate prompt
    await solve(a, map.solution);
    await b.waitForTimeout(2500);      // b's next level is shown
    await solve(b, dragsOf(3, map.solution));

    const stored = await a.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
    assert.equal(stored.MAP_LEVEL_KEY_1_1_0, 'i:4');
    const marks = stored.LEVEL_MARKS_KEY_1_1 || '';
    assert.match(marks, /^s:[12]{3}0{157}$/, marks);

    // A lower level and fewer marks stored over them from page a are merged back by b.
    await a.evaluate(() => {
      localStorage.setItem('MAP_LEVEL_KEY_1_1_0', 'i:1');
      localStorage.setItem('LEVEL_MARKS_KEY_1_1', 's:' + '0'.repeat(160));
    });
    await a.waitForFunction(() => localStorage.getItem('MAP_LEVEL_KEY_1_1_0') === 'i:4', null, { timeout: 5000 });
    await a.waitForFunction((m) => localStorage.getItem('LEVEL_MARKS_KEY_1_1') === m, marks, { timeout: 5000 });
    assert.deepEqual(first.problems, []);
  } finally {
    await browser.close();
    server.close();
  }
});
