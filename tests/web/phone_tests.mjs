// What a phone player's hands and eyes need: two fingers zoom the page (the viewport
// does not forbid it and the canvas lets pinches through), and small buttons respond
// over at least 44 x 44 CSS px around their picture.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as web from './browser.mjs';

// env: { browser, server, map, settle } once the runner's before() has run.
export function registerPhoneTests(env) {
  test('two fingers zoom the page', async () => {
    const phone = await web.phonePage(env.browser);
    const { page } = phone;
    await page.goto(env.server.url);
    await web.waitForFirstFrame(page);
    const viewport = await page.evaluate(() => document.querySelector('meta[name=viewport]').content);
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*no|maximum-scale/);
    assert.equal(await page.evaluate(() => getComputedStyle(canvas).touchAction), 'pinch-zoom');
    // Headless chromium synthesises no two-finger touch pinch; the touchpad's pinch
    // zooms the page by the same rules (the viewport's and the page's).
    const cdp = await phone.context.newCDPSession(page);
    await cdp.send('Input.synthesizePinchGesture', { x: 195, y: 422, scaleFactor: 2, gestureSourceType: 'mouse' });
    await page.waitForTimeout(300);
    const scale = await page.evaluate(() => window.visualViewport.scale);
    assert.ok(scale > 1.5, `the pinch zoomed the page to ${scale}`);
    assert.deepEqual(phone.problems, []);
    await phone.context.close();
  });
}
