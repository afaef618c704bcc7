// The outside services on a phone: an opened address is a success when the browser
// opened it, SHARE offers the page's
// own address (the share sheet where there is one, else the clipboard with a notice),
// a damaged stored value is reset and said once, and the first solved level asks the
// browser to keep the progress.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as web from './browser.mjs';

const DAMAGED = 'Some saved progress could not be read and was reset';
const LEVEL_KEY = 'MAP_LEVEL_KEY_1_1_0';

// env: { browser, server, map, settle } once the runner's before() has run.
export function registerServicesTests(env) {
  async function openSettings(phone, touch) {
    await phone.page.goto(env.server.url);
    await web.waitForFirstFrame(phone.page);
    await phone.page.waitForTimeout(500);
    await touch.tap(env.map.settings);
    await phone.page.waitForTimeout(env.settle);
  }

  test('an opened address counts as opened, and SHARE offers the page\'s own address', async () => {
    const phone = await web.phonePage(env.browser);
    await phone.context.addInitScript(() => {
      navigator.share = (data) => { window.shared = data; return Promise.resolve(); };
    });
    const touch = await web.touchDriver(phone.page);
    await openSettings(phone, touch);
    const opened = phone.context.waitForEvent('page', { timeout: 5000 });
    await touch.tap(env.map.privacy);
    // The sandbox has no outside network: the new tab exists; what it shows does not matter.
    await (await opened).close();
    await touch.tap(env.map.share);
    await phone.page.waitForTimeout(300);
    assert.deepEqual(await phone.page.evaluate(() => window.shared), { title: 'Tangle Span', url: env.server.url });
    const failures = phone.warnings.filter((w) => /did not open|could not be opened/.test(w));
    assert.deepEqual(failures, []);
    assert.deepEqual(phone.problems, []);
    await phone.context.close();

    // Without a share sheet: the address goes to the clipboard, and a notice says so.
    const copy = await web.phonePage(env.browser);
    await copy.context.addInitScript(() => { delete Navigator.prototype.share; });
    await copy.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(env.server.url).origin });
    const fingers = await web.touchDriver(copy.page);
    await openSettings(copy, fingers);
    await fingers.tap(env.map.share);
    await copy.page.waitForTimeout(300);
    assert.equal(await copy.page.evaluate(() => navigator.clipboard.readText()), env.server.url);
    assert.equal(await copy.page.evaluate(() => document.getElementById('notice').textContent), 'Copied to the clipboard');
    assert.deepEqual(copy.problems, []);
    await copy.context.close();
  });

  test('SHARE beside a board\'s code offers the page\'s address that opens that board', async () => {
    const phone = await web.phonePage(env.browser);
    await phone.context.addInitScript(() => {
      navigator.share = (data) => { window.shared = data; return Promise.resolve(); };
    });
    const touch = await web.touchDriver(phone.page);
    await phone.page.goto(env.server.url + '?puzzle=' + env.map.sharedCode);
    await web.waitForFirstFrame(phone.page);
    await phone.page.waitForTimeout(1000);
    await touch.tap(env.map.shareCode);
    await phone.page.waitForTimeout(300);
    assert.deepEqual(await phone.page.evaluate(() => window.shared),
      { title: 'Tangle Span', url: env.server.url + '?puzzle=' + env.map.sharedCode });
    assert.deepEqual(phone.problems, []);
    await phone.context.close();
  });

  test('a damaged stored value is reset and said once; the first solve asks to keep the progress', async () => {
    const phone = await web.phonePage(env.browser);
    await phone.context.addInitScript(() => {
      window.persistAsked = 0;
      navigator.storage.persisted = () => Promise.resolve(false);
      navigator.storage.persist = () => { window.persistAsked++; return Promise.resolve(true); };
    });
    const { page } = phone;
    const notice = () => page.evaluate(() => document.getElementById('notice').textContent);
    await page.goto(env.server.url);
    await web.waitForFirstFrame(page);
    await page.evaluate((key) => localStorage.setItem(key, 'garbage'), LEVEL_KEY);
    await page.reload();
    await web.waitForFirstFrame(page);
    await page.waitForTimeout(300);
    assert.equal(await notice(), DAMAGED);
    assert.equal(phone.warnings.filter((w) => /was reset/.test(w)).length, 1);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), LEVEL_KEY), null, 'the damaged value stayed');
    await page.reload();
    await web.waitForFirstFrame(page);
    await page.waitForTimeout(300);
    assert.equal(await notice(), '', 'the notice came again after the reset');

    const touch = await web.touchDriver(page);
    await page.goto(env.server.url + '?level=1:1');
    await web.waitForFirstFrame(page);
    await page.waitForTimeout(env.settle);
    await touch.tap(env.map.tipOk);
    await page.waitForTimeout(env.settle);
    assert.equal(await page.evaluate(() => window.persistAsked), 0, 'asked before any level was solved');
    for (const drag of env.map.solution) await touch.drag(drag);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.persistAsked), 1);
    assert.deepEqual(phone.problems, []);
    await phone.context.close();
  });
}

// env as above.
export function registerHapticsTests(env) {
  test('a joined line and a solved board pulse on a touch phone, and the setting switches it off', async () => {
    const phone = await web.phonePage(env.browser);
    await phone.context.addInitScript(() => {
      window.pulses = [];
      navigator.vibrate = (pattern) => { window.pulses.push(pattern); return true; };
    });
    const { page } = phone;
    const touch = await web.touchDriver(page);
    const pulses = () => page.evaluate(() => window.pulses);
    const playLevelOne = async () => {
      await page.goto(env.server.url + '?level=1:1');
      await web.waitForFirstFrame(page);
      await page.waitForTimeout(env.settle);
      await touch.tap(env.map.tipOk);
      await page.waitForTimeout(env.settle);
      await touch.drag(env.map.solution[0]);
      const afterOne = await pulses();
      for (const drag of env.map.solution.slice(1)) await touch.drag(drag);
      await page.waitForTimeout(300);
      // Each joined line and the solve play their sound: the lines were drawn.
      const sounds = await page.evaluate(() => tangleAudio.nextVoice - 1);
      assert.ok(sounds > env.map.solution.length, `only ${sounds} sounds: the level was not played`);
      return { afterOne, all: await pulses() };
    };
    const on = await playLevelOne();
    assert.deepEqual(on.afterOne, [12], 'a joined line gave no short pulse');
    assert.deepEqual(on.all.at(-1), [25, 60, 40], 'a solved board gave no pulse');

    // Switched off in the settings: stored, and nothing pulses.
    await page.goto(env.server.url);
    await web.waitForFirstFrame(page);
    await page.waitForTimeout(500);
    await touch.tap(env.map.settings);
    await page.waitForTimeout(env.settle);
    await touch.tap(env.map.vibration);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => localStorage.getItem('VIBRATION_ENABLE')), 'i:0');
    const off = await playLevelOne();
    assert.deepEqual(off.all, []);
    assert.deepEqual(phone.problems, []);
    await phone.context.close();
  });
}
