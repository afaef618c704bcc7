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

    const result = await notched.page.evaluate(async ({ withInsets, reference, top, bottom }) => {
      const pixels = async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        const c = document.createElement('canvas');
        c.width = image.width;
        c.height = image.height;
        const g = c.getContext('2d');
        g.drawImage(image, 0, 0);
        return { data: g.getImageData(0, 0, c.width, c.height).data, width: c.width, height: c.height };
      };
      const a = await pixels(withInsets), b = await pixels(reference);
      const at = (p, x, y) => (y * p.width + x) * 4;
      const background = [...a.data.slice(0, 3)];
      let bandPixels = 0, offColour = 0, far = 0;
      for (let y = 0; y < a.height; y++) {
        const inBand = y < top || y >= a.height - bottom;
        for (let x = 0; x < a.width; x++) {
          const i = at(a, x, y);
          if (inBand) {
            bandPixels++;
            if (Math.abs(a.data[i] - background[0]) + Math.abs(a.data[i + 1] - background[1]) + Math.abs(a.data[i + 2] - background[2]) > 3) offColour++;
          } else {
            const j = at(b, x, y - top);
            if (Math.abs(a.data[i] - b.data[j]) + Math.abs(a.data[i + 1] - b.data[j + 1]) + Math.abs(a.data[i + 2] - b.data[j + 2]) > 255) far++;
          }
        }
      }
      return { size: [a.width, a.height], bandPixels, offColour, far: far / (b.width * b.height) };
    }, { withInsets, reference, top: TOP, bottom: BOTTOM });
    console.log(`safe area: ${result.offColour} of ${result.bandPixels} band pixels not background; ` +
      `${(result.far * 100).toFixed(2)}% of the safe area differs much from the grid on a phone that size`);
    assert.deepEqual(result.size, [390, 844]);
    assert.equal(result.offColour, 0, 'something besides the background was drawn in the inset bands');
    assert.ok(result.far < 0.02, `the level grid in the safe area is not the one a phone of that size shows (${(result.far * 100).toFixed(1)}%)`);
    assert.deepEqual(notched.problems, []);
    await notched.context.close();
  });
}
