// What the browser tests share: serving the build on 127.0.0.1, starting Debian's
// chromium through playwright-core (no browser download), a phone-sized page with
// touch, touch drags, and reading the canvas's pixels.
import { existsSync } from 'node:fs';
import { execFileSync, spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// Serves the folder on a free port of 127.0.0.1 with the server scripts/web.sh serve
// runs (precompressed copies by Accept-Encoding).
export async function serve(folder) {
  const child = spawn('python3', [path.join(repo, 'scripts/web_serve.py'), folder, '--port', '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /on (http:\/\/\S+\/)/.exec(text);
      if (found) resolve(found[1]);
    });
    child.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return { url, close: () => child.kill() };
}

// The chromium on PATH, or null.
export function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      const found = execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
      if (found && existsSync(found)) return found;
    } catch { /* not this one */ }
  }
  return null;
}

export async function launch(chromium, executablePath) {
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath, args, headless: true });
}

// A 390 x 844 phone with touch at the given pixel ratio.
export async function phonePage(browser, deviceScaleFactor = 1) {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const problems = [];
  const warnings = [];
  const origin = (url) => { try { return new URL(url).origin; } catch { return ''; } };
  page.on('console', (message) => {
    if (message.type() === 'warning') warnings.push(message.text());
    // The game's outside requests (its version sync) fail in a sandbox without a
    // network; only errors of the page itself count.
    const where = message.location().url || '';
    if (message.type() === 'error' && (where === '' || origin(where) === origin(page.url())) &&
        !/Failed to load resource: net::ERR_NAME_NOT_RESOLVED/.test(message.text()))
      problems.push('console: ' + message.text());
  });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  return { context, page, problems, warnings };
}

export async function waitForFirstFrame(page) {
  await page.waitForFunction(() => window.tangleFirstFrameAt !== undefined, null, { timeout: 60000 });
}

// Touches through the browser's own touch input, so the page gets real touch events.
export async function touchDriver(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const at = ([x, y]) => [{ x, y, id: 1 }];
  return {
    async tap(point, holdMs = 60) {
      await send('touchStart', at(point));
      await page.waitForTimeout(holdMs);
      await send('touchEnd', []);
    },
    // Down on the first point, a move to each further one (in small steps), up on the last.
    async drag(points, stepMs = 50) {
      await send('touchStart', at(points[0]));
      await page.waitForTimeout(stepMs);
      for (let i = 1; i < points.length; i++) {
        const [x0, y0] = points[i - 1], [x1, y1] = points[i];
        for (const t of [0.5, 1]) {
          await send('touchMove', at([x0 + (x1 - x0) * t, y0 + (y1 - y0) * t]));
          await page.waitForTimeout(stepMs / 2);
        }
      }
      await send('touchEnd', []);
      await page.waitForTimeout(stepMs * 2);
    },
  };
}

// The canvas as a PNG data address (the page keeps its drawing buffer).
export async function canvasPng(page) {
  return page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
}

// Runs fn(pixels, width, height, other, arg) in the page on the RGBA pixels of a PNG
// data address (the canvas when null) and, when otherUrl is given, of a second one.
// Pictures are decoded in the page, so no pixel arrays travel to node.
export async function withPixels(page, dataUrl, fn, arg, otherUrl = null) {
  return page.evaluate(async ({ dataUrl, otherUrl, source, arg }) => {
    const decode = async (url) => {
      const image = new Image();
      image.src = url || document.getElementById('canvas').toDataURL('image/png');
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      return { pixels: g.getImageData(0, 0, c.width, c.height).data, width: c.width, height: c.height };
    };
    const a = await decode(dataUrl);
    const b = otherUrl ? (await decode(otherUrl)).pixels : null;
    return (0, eval)('(' + source + ')')(a.pixels, a.width, a.height, b, arg);
  }, { dataUrl, otherUrl, source: fn.toString(), arg });
}
