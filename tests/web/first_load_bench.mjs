// The first load on a slow phone network, measured against the README's own serve
// command (scripts/web.sh serve): Chromium's network emulation at 1.6 Mbit/s down,
// 750 kbit/s up and 150 ms round trip (the mobile profile of web performance audits),
// a 390 x 844 phone. Prints, per run and as the median of the runs, the time from the
// navigation's start to the first frame, the bytes on the wire before it (headers and
// compressed bodies, per file, from the page's resource timing), and the first frame of
// a second visit with the network gone (from the service worker's cache).
// A benchmark: it prints figures and checks nothing.
// Usage: node tests/web/first_load_bench.mjs [RUNS=3] [PORT=8091]
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as web from './browser.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const runs = Number(process.argv[2] || 3);
const port = Number(process.argv[3] || 8091);
const NETWORK = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };

function startServer() {
  const child = spawn(path.join(repo, 'scripts/web.sh'), ['serve', String(port)],
    { cwd: repo, stdio: ['ignore', 'pipe', 'inherit'], detached: true });
  return new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /serving \S+ on (http:\/\/\S+\/)/.exec(text);
      if (found) resolve({ url: found[1].replace('127.0.0.1', 'localhost'), stop: () => process.kill(-child.pid) });
    });
    child.on('exit', (code) => reject(new Error(`scripts/web.sh serve stopped (${code})`)));
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function oneRun(browser, url) {
  const phone = await web.phonePage(browser);
  const cdp = await phone.context.newCDPSession(phone.page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', NETWORK);
  await phone.page.goto(url, { waitUntil: 'commit' });
  await web.waitForFirstFrame(phone.page);
  const first = await phone.page.evaluate(() => {
    const at = window.tangleFirstFrameAt;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return {
      at,
      marks: performance.getEntriesByType('mark').map((m) => `${m.name} ${m.startTime.toFixed(0)} ms`),
      files: entries.filter((e) => e.responseEnd <= at)
        .map((e) => ({ name: new URL(e.name).pathname, bytes: e.transferSize, body: e.decodedBodySize, end: e.responseEnd })),
    };
  });
  // The second visit, offline, once the service worker has kept the first load.
  await phone.page.evaluate(() => navigator.serviceWorker.ready);
  await phone.page.waitForFunction(async () => (await (await caches.open('tangle-span-v2')).keys()).length >= 11,
    null, { timeout: 120000 });
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: false });
  await cdp.send('Network.emulateNetworkConditions', { ...NETWORK, offline: true });
  await phone.context.setOffline(true);
  await phone.page.reload({ waitUntil: 'commit' });
  await web.waitForFirstFrame(phone.page);
  const offline = await phone.page.evaluate(() => window.tangleFirstFrameAt);
  await phone.context.close();
  return { firstFrame: first.at, files: first.files, marks: first.marks, offline };
}

const chromiumPath = web.findChromium();
if (!chromiumPath) {
  console.log('no chromium on PATH');
  process.exit(0);
}
const { chromium } = await import('playwright-core');
const server = await startServer();
const browser = await web.launch(chromium, chromiumPath);
try {
  const results = [];
  for (let i = 0; i < runs; i++) {
    const result = await oneRun(browser, server.url);
    const bytes = result.files.reduce((sum, f) => sum + f.bytes, 0);
    results.push({ ...result, bytes });
    console.log(`run ${i + 1}: first frame ${result.firstFrame.toFixed(0)} ms, ${bytes} bytes on the wire before it; ` +
      `offline second visit ${result.offline.toFixed(0)} ms`);
  }
  console.log(`\n1.6 Mbit/s, 150 ms round trip, ${runs} runs (median):`);
  console.log(`  first frame            ${median(results.map((r) => r.firstFrame)).toFixed(0)} ms`);
  console.log(`  bytes before it        ${median(results.map((r) => r.bytes))}`);
  console.log(`  offline second visit   ${median(results.map((r) => r.offline)).toFixed(0)} ms`);
  console.log('  per file (bytes on the wire / bytes after decoding; ms from the start to its last byte), first run:');
  console.log(`  steps, first run: ${results[0].marks.join(', ')}`);
  for (const f of results[0].files)
    console.log(`    ${f.name.padEnd(34)} ${String(f.bytes).padStart(8)} / ${String(f.body).padEnd(8)} ${f.end.toFixed(0).padStart(5)} ms`);
} finally {
  await browser.close();
  server.stop();
}
