// The browser's Back and Forward on a phone: each step into the game is a history entry
// of the same document, Back shows the view one step up (closing a popup first), the
// game's own Back drops the entries it left, Forward never reloads or moves the game,
// and Back on the title leaves the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as web from './browser.mjs';

// env: { browser, server, map, farShare(page, againstUrl, limit), settle } once the
// runner's before() has run.
export function registerBackTests(env) {
  test('Back and Forward walk the game one step at a time and never reload it', async () => {
    const phone = await web.phonePage(env.browser);
    const { page } = phone;
    const touch = await web.touchDriver(page);
    const settle = () => page.waitForTimeout(env.settle + 200);
    await page.goto(env.server.url);
    await web.waitForFirstFrame(page);
    await page.waitForTimeout(500);
    await page.evaluate(() => { window.sameDocument = true; });
    const shown = {};
    shown.title = await web.canvasPng(page);
    for (const [name, point] of [['packs', env.map.play], ['grid', env.map.packOne], ['tip', env.map.levelOne]]) {
      await touch.tap(point);
      await settle();
      shown[name] = await web.canvasPng(page);
    }
    const looksLike = async (name, why) => {
      const far = await env.farShare(page, shown[name], 255);
      assert.ok(far < 0.02, `${why}: ${(far * 100).toFixed(1)}% differ from the ${name} view`);
    };
    const browserBack = async () => {
      await page.evaluate(() => history.back());
      await settle();
    };

    // Back on the board first closes its tip, then goes to the grid and the pack list.
    await browserBack();
    const closed = await env.farShare(page, shown.tip, 255);
    assert.ok(closed > 0.02, `Back left the tip over the board (${(closed * 100).toFixed(1)}% changed)`);
    await browserBack();
    await looksLike('grid', 'Back from the board');
    await browserBack();
    await looksLike('packs', 'Back from the level grid');

    // The game's own Back (Escape) takes its entry with it: one browser Back from the
    // grid left by Escape is the title, not the grid again.
    await touch.tap(env.map.packOne);
    await settle();
    await page.keyboard.press('Escape');
    await settle();
    await looksLike('packs', 'Escape on the level grid');
    await browserBack();
    await looksLike('title', 'Back from the pack list');

    // Forward to an entry the game has left changes nothing.
    await page.evaluate(() => history.forward());
    await settle();
    await looksLike('title', 'Forward on the title');
    assert.equal(await page.evaluate(() => window.sameDocument), true, 'the page was loaded again');
    assert.deepEqual(phone.problems, []);

    // Back on the title leaves the game for the page before it.
    await page.evaluate(() => history.back());
    await page.waitForURL('about:blank', { timeout: 5000 });
    await phone.context.close();
  });
}
