// The first load and the level packs: code, wasm and fonts come compressed (Brotli or
// gzip, by the browser's Accept-Encoding) and no level data comes with them; a pack is
// fetched when its level grid opens, only the pack opened, and plays offline after one
// visit from the service worker's cache. Prints the bytes on the wire per file.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import * as web from './browser.mjs';

// env: { browser, server, map, farShare, settle, saved: { board } } once the runner's
// before() and its board test have run; the pack test keeps saved.boardWithoutTip.
export function registerLoadTests(env) {
  test('the first load is compressed and level-free; a pack comes when opened and plays offline', async () => {
    const phone = await web.phonePage(env.browser);
    const { page } = phone;
    const touch = await web.touchDriver(page);
    const answers = [];
    page.on('response', async (response) => {
      answers.push({ path: new URL(response.url()).pathname, encoding: (await response.allHeaders())['content-encoding'] });
    });
    const levelRequests = () => answers.filter((a) => a.path.startsWith('/levels/')).map((a) => a.path);
    await page.goto(env.server.url);
    await web.waitForFirstFrame(page);
    const wire = await page.evaluate(() => performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))
      .filter((e) => e.responseEnd <= window.tangleFirstFrameAt)
      .map((e) => [new URL(e.name).pathname, e.transferSize]));
    console.log(`bytes on the wire before the first frame, from 127.0.0.1: ${wire.reduce((s, [, b]) => s + b, 0)} ` +
      `(${wire.map(([name, bytes]) => `${name} ${bytes}`).join(', ')})`);
    for (const name of ['/', '/game.js', '/game.wasm', '/fonts/DejaVuSans.ttf']) {
      const answer = answers.find((a) => a.path === name);
      assert.ok(answer, `${name} was not asked for`);
      assert.ok(['br', 'gzip'].includes(answer.encoding), `${name} came with encoding ${answer.encoding}`);
    }
    assert.deepEqual(levelRequests(), [], 'levels came with the first load');

    await page.waitForTimeout(500);
    await touch.tap(env.map.play);
    await page.waitForTimeout(env.settle);
    assert.deepEqual(levelRequests(), [], 'the pack list asked for levels');
    await touch.tap(env.map.packOne);
    await page.waitForTimeout(env.settle);
    assert.deepEqual(levelRequests(), ['/levels/1/1.json']);
    await touch.tap(env.map.levelOne);
    await page.waitForTimeout(env.settle + 300);
    const online = await env.farShare(page, env.saved.board, 255);
    assert.ok(online < 0.02, `level 1 is not the shipped board (${(online * 100).toFixed(1)}% differ)`);
    // The tip shows once; the board under it is what the offline visit shows.
    await touch.tap(env.map.tipOk);
    await page.waitForTimeout(env.settle);
    const board = await web.canvasPng(page);
    env.saved.boardWithoutTip = board;

    // Offline, after the worker has kept the pack: the same level from the cache.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => {
      const cache = await caches.open('tangle-span-v2');
      return (await cache.keys()).some((request) => request.url.endsWith('/levels/1/1.json'));
    }, null, { timeout: 30000 });
    await phone.context.setOffline(true);
    await page.reload();
    await web.waitForFirstFrame(page);
    await page.waitForTimeout(500);
    for (const point of [env.map.play, env.map.packOne, env.map.levelOne]) {
      await touch.tap(point);
      await page.waitForTimeout(env.settle + 100);
    }
    await page.waitForTimeout(300);
    const offline = await env.farShare(page, board, 255);
    await phone.context.close();
    assert.ok(offline < 0.02, `offline, level 1 is not the shipped board (${(offline * 100).toFixed(1)}% differ)`);
    assert.deepEqual(phone.problems, []);
  });
}

// env as above.
export function registerPagesTests(env) {
  test('each game has its own installable page with its own name, title and no level data up front', async () => {
    const titles = {};
    for (const [folder, name] of [['', 'Tangle Span'], ['light/', 'Gridlamp'], ['sudoku/', 'Tangle Span Sudoku']]) {
      const phone = await web.phonePage(env.browser);
      const { page } = phone;
      const asked = [];
      page.on('request', (request) => asked.push(new URL(request.url()).pathname));
      await page.goto(env.server.url + folder);
      await web.waitForFirstFrame(page);
      await page.waitForTimeout(500);
      titles[folder] = await web.canvasPng(page);
      const manifest = await page.evaluate(async () =>
        (await fetch(document.querySelector('link[rel=manifest]').href)).json());
      assert.equal(manifest.name, name);
      assert.equal(await page.title(), name);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const cdp = await phone.context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), [], `${folder || 'root'} page`);
      // One shared offline cache holds the shared files.
      await page.waitForFunction(async () => {
        const cache = await caches.open('tangle-span-v2');
        return (await cache.keys()).some((request) => request.url.endsWith('/game.wasm'));
      }, null, { timeout: 30000 });
      assert.deepEqual(asked.filter((p) => p.startsWith('/levels/')), [], `${folder || 'root'} page asked for levels`);
      assert.deepEqual(phone.problems, []);
      await phone.context.close();
    }
    // Each page opens its own game's title.
    for (const [a, b] of [['', 'light/'], ['', 'sudoku/'], ['light/', 'sudoku/']]) {
      const far = await farShareOf(env, titles[a], titles[b]);
      assert.ok(far > 0.05, `the ${a || 'root'} and ${b} pages show the same title (${(far * 100).toFixed(1)}% differ)`);
    }
  });
}

async function farShareOf(env, a, b) {
  const phone = await web.phonePage(env.browser);
  await phone.page.goto('about:blank');
  const far = await web.withPixels(phone.page, a, (p, width, height, q) => {
    let count = 0;
    for (let i = 0; i < p.length; i += 4)
      if (Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]) > 255) count++;
    return count / (width * height);
  }, null, b);
  await phone.context.close();
  return far;
}

// env as above.
export function registerSlowPackTests(env) {
  test('a level tapped while its pack is still on its way opens that level once it arrives', async () => {
    // No service worker, whose requests the route below would not see.
    const context = await env.browser.newContext({
      viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, serviceWorkers: 'block',
    });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    const touch = await web.touchDriver(page);
    // The pack takes two seconds to come; the level is tapped long before.
    await page.route('**/levels/**', async (route) => {
      await new Promise((resolve) => setTimeout(resolve, 2000));
      await route.continue();
    });
    await page.goto(env.server.url);
    await web.waitForFirstFrame(page);
    await page.waitForTimeout(500);
    await touch.tap(env.map.play);
    await page.waitForTimeout(env.settle);
    await touch.tap(env.map.packOne);
    await page.waitForTimeout(env.settle);
    await touch.tap(env.map.levelOne);
    await page.waitForTimeout(2500 + env.settle);
    await touch.tap(env.map.tipOk);
    await page.waitForTimeout(env.settle);
    // The shipped level 1, as the pack test saw it under its tip.
    const far = await env.farShare(page, env.saved.boardWithoutTip, 255);
    await context.close();
    assert.ok(far < 0.02, `the board is not the shipped level 1 (${(far * 100).toFixed(1)}% differ)`);
    assert.deepEqual(errors, []);
  });
}
