// What a phone player's hands and eyes need: two fingers zoom the page (the viewport
// does not forbid it and the canvas lets pinches through), and small buttons respond
// over at least 44 x 44 CSS px around their picture.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import * as web from './browser.mjs';

// env: { browser, server, map, settle, tourMap, data, farShare } once the runner's
// before() has run.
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

  test('a button smaller than 44 CSS px answers a finger just beside its picture', async () => {
    // On a 320 px phone the pack list's back arrow is about 35 px across.
    const map = JSON.parse(execFileSync(env.tourMap, ['320', '568', env.data]).toString());
    assert.ok(map.packBackHalf < 21, `the back arrow is ${2 * map.packBackHalf} px: too large to show the rule`);
    const context = await env.browser.newContext({ viewport: { width: 320, height: 568 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const touch = await web.touchDriver(page);
    await page.goto(env.server.url);
    await web.waitForFirstFrame(page);
    await page.waitForTimeout(500);
    const title = await web.canvasPng(page);
    await touch.tap(map.play);
    await page.waitForTimeout(env.settle);
    assert.ok(await env.farShare(page, title, 255) > 0.05, 'play did not open the pack list');
    // Between the arrow's own edge and 22 px from its centre.
    const [x, y] = map.packBack;
    await touch.tap([x + (map.packBackHalf + 22) / 2, y]);
    await page.waitForTimeout(env.settle);
    const far = await env.farShare(page, title, 255);
    await context.close();
    assert.ok(far < 0.02, `the tap beside the back arrow did not go back (${(far * 100).toFixed(1)}% differ from the title)`);
  });

  test('a phone held sideways (844 x 390) plays a level by touch, the board beside its buttons', async () => {
    // Where to press, from the desktop's own views at this size.
    const map = JSON.parse(execFileSync(env.tourMap, ['844', '390', env.data]).toString());
    const upright = env.map;
    const context = await env.browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const touch = await web.touchDriver(page);
    await page.goto(env.server.url);
    await web.waitForFirstFrame(page);
    await page.waitForTimeout(500);
    for (const point of [map.play, map.packOne, map.levelOne]) {
      await touch.tap(point);
      await page.waitForTimeout(env.settle);
    }
    await touch.tap(map.tipOk);
    await page.waitForTimeout(env.settle);
    // The board on the left, its cells as far apart as upright; the buttons on the right.
    const cells = map.solution.flat();
    const step = (m) => Math.hypot(m.solution[0][1][0] - m.solution[0][0][0], m.solution[0][1][1] - m.solution[0][0][1]);
    assert.ok(Math.max(...cells.map(([x]) => x)) < 844 / 2, 'the board reaches into the right half');
    assert.ok(step(map) >= step(upright) - 1, `cells ${step(map)} px apart, upright ${step(upright)} px`);
    for (const drag of map.solution) await touch.drag(drag);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => localStorage.getItem('MAP_LEVEL_KEY_1_1_0')), 'i:2');
    await context.close();
  });

  test('no text is smaller than 12 CSS px on a 390 px phone', async () => {
    const phone = await web.phonePage(env.browser);
    const { page } = phone;
    const touch = await web.touchDriver(page);
    const smallest = {};
    const look = async (name) => {
      await page.waitForTimeout(env.settle);
      smallest[name] = await page.evaluate(() => Module.smallestTextCss);
    };
    await page.goto(env.server.url);
    await web.waitForFirstFrame(page);
    await look('title');
    await touch.tap(env.map.settings);
    await look('settings');
    await page.keyboard.press('Escape');
    await page.waitForTimeout(env.settle);
    for (const [name, point] of [['packs', env.map.play], ['levels', env.map.packOne], ['board', env.map.levelOne]]) {
      await touch.tap(point);
      await look(name);
    }
    console.log(`smallest text, CSS px: ${JSON.stringify(smallest)}`);
    for (const [name, size] of Object.entries(smallest)) assert.ok(size >= 11.99, `${name}: text of ${size} px`);
    await phone.context.close();
  });
}
