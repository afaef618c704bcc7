// The safe area on a phone with a notch and a home bar (emulated insets of 47 and 34
// CSS px): the game lays itself out in the area between them, touches land where it
// shows them, and the inset bands show nothing but the background colour.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import * as web from './browser.mjs';

const TOP = 47, BOTTOM = 34;

// env: { browser, server, settle, tourMap, data } once the runner's before() has run.
export function registerSafeAreaTests(env) {
  test('with a notch and a home bar the game sits between them and only background fills the bands', async () => {
    const inner = JSON.parse(execFileSync(env.tourMap, ['390', String(844 - TOP - BOTTOM), env.data]).toString());
    const shown = async (page, insets, shift) => {
      const touch = await web.touchDriver(page);
      if (insets) {
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: TOP, bottom: BOTTOM, left: 0, right: 0 } });
      }
      await page.goto(env.server.url);
      await web.waitForFirstFrame(page);
      await page.waitForTimeout(500);
      for (const [x, y] of [inner.play, inner.packOne]) {
        await touch.tap([x, y + shift]);
        await page.waitForTimeout(env.settle);
      }
      return web.canvasPng(page);
    };
    const notched = await web.phonePage(env.browser);
    const withInsets = await shown(notched.page, true, TOP);
    // The same level grid on a phone as tall as the safe area, with no insets.
    const plain = await env.browser.newContext({ viewport: { width: 390, height: 844 - TOP - BOTTOM }, hasTouch: true, isMobile: true });
    const reference = await shown(await plain.newPage(), false, 0);
    await plain.close();

    // The reference is as wide as the phone, so one width indexes both pictures.
    const result = await web.withPixels(notched.page, withInsets, (a, width, height, b, { top, bottom }) => {
      const background = [...a.slice(0, 3)];
      let bandPixels = 0, offColour = 0, far = 0;
      for (let y = 0; y < height; y++) {
        const inBand = y < top || y >= height - bottom;
        for (let x = 0; x < width; x++) {
          const i = (y * width + x) * 4;
          if (inBand) {
            bandPixels++;
            if (Math.abs(a[i] - background[0]) + Math.abs(a[i + 1] - background[1]) + Math.abs(a[i + 2] - background[2]) > 3) offColour++;
          } else {
            const j = ((y - top) * width + x) * 4;
            if (Math.abs(a[i] - b[j]) + Math.abs(a[i + 1] - b[j + 1]) + Math.abs(a[i + 2] - b[j + 2]) > 255) far++;
          }
        }
      }
      return { size: [width, height], bandPixels, offColour, far: far / (b.length / 4) };
    }, { top: TOP, bottom: BOTTOM }, reference);
    console.log(`safe area: ${result.offColour} of ${result.bandPixels} band pixels not background; ` +
      `${(result.far * 100).toFixed(2)}% of the safe area differs much from the grid on a phone that size`);
    assert.deepEqual(result.size, [390, 844]);
    assert.equal(result.offColour, 0, 'something besides the background was drawn in the inset bands');
    assert.ok(result.far < 0.02, `the level grid in the safe area is not the one a phone of that size shows (${(result.far * 100).toFixed(1)}%)`);
    assert.deepEqual(notched.problems, []);
    await notched.context.close();
  });
}
