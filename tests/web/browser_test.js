// The browser build played in Debian's Chromium, headless: on a phone (390x844 at pixel ratio 3,
// touch) it taps PLAY, plays the first seconds of level 1 with a drag and a hold and checks
// through the picture's pixels that the play scene and the HUD are drawn and that shots change
// the picture; the autopilot then wins level 1, and after a reload the stored progress must come
// back. On a desktop viewport the same start is played with the mouse. Screenshots go to --out.
// With --figures it measures instead: time to the first frame and frame times at each quality.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const args = {};
for (let i = 2; i < process.argv.length; i++) {
  const a = process.argv[i];
  if (a === '--figures') args.figures = true;
  else args[a.replace(/^--/, '')] = process.argv[++i];
}
const { chromium } = require(path.join(args.out, 'node_modules', 'playwright-core'));

let passed = 0, failed = 0;
function check(name, ok, detail) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' (' + detail + ')' : ''}`);
}

// ---- a static server of the build folder -------------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
// Besides the files: /probe/ok, /probe/missing and /probe/slow answer the HTTP check, and
// /http-check is its page (the URLs to fetch in ?urls=, as the program's command line).
function serve(root) {
  const server = http.createServer((req, res) => {
    const address = new URL(req.url, 'http://x');
    const name = decodeURIComponent(address.pathname);
    if (name === '/probe/ok') { res.writeHead(200, { 'Content-Type': 'text/plain' }); res.end('hello'); return; }
    if (name === '/probe/missing') { res.writeHead(404); res.end('no such page'); return; }
    if (name === '/probe/slow') { setTimeout(() => { res.writeHead(200); res.end('late'); }, 4000); return; }
    if (name === '/http-check') {
      res.writeHead(200, { 'Content-Type': 'text/html' });
      res.end('<!doctype html><script>var Module = { arguments: ' +
              JSON.stringify(JSON.parse(address.searchParams.get('urls'))) +
              ', print: (t) => console.log(t) };</script><script src="http_check.js"></script>');
      return;
    }
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404); res.end(); return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- pixels: a PNG screenshot decoded (8-bit RGB or RGBA, not interlaced) ---------------------
function decodePng(buffer) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString('ascii', pos + 4, pos + 8);
    const data = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[data[9]];
      if (data[8] !== 8 || !channels || data[12] !== 0) throw new Error('unsupported PNG');
    } else if (type === 'IDAT') idat.push(data);
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels, pixels = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride), line = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? line[x - channels] : 0, b = prev[x], c = x >= channels ? prev[x - channels] : 0;
      let p = src[x];
      if (filter === 1) p += a;
      else if (filter === 2) p += b;
      else if (filter === 3) p += (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[x] = p & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) pixels[(y * width + x) * 4 + k] = line[x * channels + k];
      pixels[(y * width + x) * 4 + 3] = 255;
    }
    [prev, line] = [line, prev];
  }
  return { width, height, pixels };
}

// Distinct colours (quantised) in a region given in fractions of the picture: a drawn scene has
// many, a blank or cleared one a few.
function colours(img, x0, y0, x1, y1) {
  const seen = new Set();
  for (let y = Math.floor(y0 * img.height); y < y1 * img.height; y += 2)
    for (let x = Math.floor(x0 * img.width); x < x1 * img.width; x += 2) {
      const i = (y * img.width + x) * 4;
      seen.add((img.pixels[i] >> 4) << 8 | (img.pixels[i + 1] >> 4) << 4 | (img.pixels[i + 2] >> 4));
    }
  return seen.size;
}

// The share of pixels whose colour moved by more than a small step between two pictures.
function changed(a, b, x0 = 0, y0 = 0, x1 = 1, y1 = 1) {
  let moved = 0, total = 0;
  for (let y = Math.floor(y0 * a.height); y < y1 * a.height; y += 2)
    for (let x = Math.floor(x0 * a.width); x < x1 * a.width; x += 2) {
      const i = (y * a.width + x) * 4;
      const d = Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) +
                Math.abs(a.pixels[i + 2] - b.pixels[i + 2]);
      if (d > 40) moved++;
      total++;
    }
  return moved / total;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- the browser ------------------------------------------------------------------------------
async function launch(device) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rooftop-chromium-'));
  const flags = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--use-angle=swiftshader',
                 '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: args.chromium, headless: true, args: flags, ...device });
  context.profile = profile;
  return context;
}

async function close(context) {
  await context.close();
  fs.rmSync(context.profile, { recursive: true, force: true });
}

// Opens the page (with the game's command line in ?args=) and waits for its first frame.
async function open(page, base, gameArgs) {
  const lines = [];
  if (page.collect) {
    page.off('console', page.collect.console);
    page.off('pageerror', page.collect.error);
  }
  page.collect = { console: (m) => lines.push(m.text()), error: (e) => lines.push('pageerror: ' + e.message) };
  page.on('console', page.collect.console);
  page.on('pageerror', page.collect.error);
  const url = base + (gameArgs ? '?args=' + encodeURIComponent(gameArgs) : '');
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.rooftop && Module.rooftop.firstFrameMs > 0,
                             null, { timeout: 180000 });
  return lines;
}

async function waitForLine(lines, pattern, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const hit = lines.find((l) => pattern.test(l));
    if (hit) return hit;
    await sleep(250);
  }
  return null;
}

// The canvas's box on the page, and a point of it given in fractions.
async function at(page, fx, fy) {
  const box = await page.locator('#canvas').boundingBox();
  return { x: box.x + fx * box.width, y: box.y + fy * box.height };
}

async function shot(page, name) {
  const png = await page.screenshot({ path: path.join(args.out, name) });
  return decodePng(png);
}

// A finger through the DevTools protocol: start, moves, end, as a phone sends them.
async function touch(page, session, points, holdMs) {
  const send = (type, p) => session.send('Input.dispatchTouchEvent',
    { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1, radiusX: 8, radiusY: 8, force: 1 }] : [] });
  await send('touchStart', points[0]);
  for (const p of points.slice(1)) { await send('touchMove', p); await sleep(40); }
  await sleep(holdMs);
  await send('touchEnd');
}

const PLAY = [0.5, 0.836];  // the title screen's PLAY button: bottom centre

async function playTheStart(page, base, input, label) {
  const lines = await open(page, base);
  await sleep(3000);
  const title = await shot(page, `${label}-title.png`);
  check(`${label}: the title screen is drawn`, colours(title, 0, 0, 1, 1) > 20, `${colours(title, 0, 0, 1, 1)} colours`);
  const play = await at(page, ...PLAY);
  await input.tap(play);
  await sleep(4000);
  const scene = await shot(page, `${label}-play.png`);
  check(`${label}: PLAY leaves the title for the play scene`, changed(title, scene) > 0.2,
        `${(100 * changed(title, scene)).toFixed(0)}% of pixels changed`);
  check(`${label}: the play scene is drawn`, colours(scene, 0, 0.3, 1, 0.8) > 30, `${colours(scene, 0, 0.3, 1, 0.8)} colours`);
  check(`${label}: the HUD is drawn at the top`, colours(scene, 0, 0, 1, 0.12) > 8, `${colours(scene, 0, 0, 1, 0.12)} colours`);
  // Aim with a drag, then hold the finger down: the gun fires while held.
  const before = await shot(page, `${label}-before-shots.png`);
  // Photographed while the finger is still down, so rounds in flight and their bursts are in
  // the picture (after the release a reload or a quiet moment can leave little to see).
  const firing = input.drag([await at(page, 0.5, 0.6), await at(page, 0.4, 0.5), await at(page, 0.45, 0.45)], 1500);
  await sleep(1100);
  const during = await shot(page, `${label}-shots.png`);
  await firing;
  // Over the canvas alone: on a desktop the portrait canvas is a strip of the page.
  const box = await page.locator('#canvas').boundingBox();
  const view = page.viewportSize();
  const cx0 = box.x / view.width, cx1 = (box.x + box.width) / view.width;
  const cy0 = (box.y + 0.15 * box.height) / view.height, cy1 = (box.y + 0.85 * box.height) / view.height;
  const moved = changed(before, during, cx0, cy0, cx1, cy1);
  check(`${label}: shots change the picture`, moved > 0.02, `${(100 * moved).toFixed(1)}% of the scene changed`);
  const errors = lines.filter((l) => /pageerror|Aborted|RuntimeError|exception/i.test(l));
  check(`${label}: the page ran without errors`, errors.length === 0, errors.slice(0, 3).join(' | '));
}

async function phoneRun(base) {
  const context = await launch({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                                 hasTouch: true });
  const page = context.pages()[0] || await context.newPage();
  const session = await context.newCDPSession(page);
  const input = {
    tap: (p) => touch(page, session, [p], 80),
    drag: (points, holdMs) => touch(page, session, points, holdMs),
  };
  await playTheStart(page, base, input, 'phone');
  const ratio = await page.evaluate(() => Module.canvas.width / Module.canvas.getBoundingClientRect().width);
  check('phone: the canvas is drawn at a capped device pixel ratio', ratio >= 1.4 && ratio <= 3.01, ratio.toFixed(2));
  const scroll = await page.evaluate(() => [document.documentElement.scrollHeight, window.innerHeight]);
  check('phone: the page does not scroll', scroll[0] <= scroll[1], scroll.join(' <= '));

  // The autopilot wins level 1 (its fingers are the game's touches); the progress is saved.
  // The autopilot stays on the win screen for a second before it closes the level: the frame
  // loop is paused then (on the log line, once the screen has come in) for the picture.
  const paused = new Promise((resolve) => {
    const onLine = (m) => {
      if (!/Level complete/.test(m.text())) return;
      page.off('console', onLine);
      setTimeout(() => page.evaluate(() => Module.pauseMainLoop()).then(resolve, resolve), 300);
    };
    page.on('console', onLine);
  });
  let lines = await open(page, base, '--autoplay --levels 1');
  await Promise.race([paused, sleep(600000)]);
  const win = await shot(page, 'phone-win.png');
  await page.evaluate(() => Module.resumeMainLoop());
  check('phone: the win screen is drawn', colours(win, 0, 0, 1, 1) > 20, `${colours(win, 0, 0, 1, 1)} colours`);
  const progress = await waitForLine(lines, /^progress: next level/, 120000);
  check('phone: the autopilot wins level 1', /next level 2/.test(progress || ''), progress || 'no report');
  await page.waitForFunction(() => !(Module.rooftopStorage && Module.rooftopStorage.running), null, { timeout: 30000 });
  const wallet = Number(((progress || '').match(/wallet (\d+)/) || [])[1] || -1);

  // A reload starts from the stored progress: a short run reports the same next level and wallet.
  lines = await open(page, base, '--autoplay --levels 1 --seconds 2');
  const again = await waitForLine(lines, /^progress: next level/, 120000);
  check('phone: the stored progress comes back after a reload', /next level 2/.test(again || '') &&
        Number(((again || '').match(/wallet (\d+)/) || [])[1] || -2) >= wallet, again || 'no report');
  await close(context);
}

async function desktopRun(base) {
  const context = await launch({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 });
  const page = context.pages()[0] || await context.newPage();
  const input = {
    tap: async (p) => { await page.mouse.click(p.x, p.y); },
    drag: async (points, holdMs) => {
      await page.mouse.move(points[0].x, points[0].y);
      await page.mouse.down();
      for (const p of points.slice(1)) { await page.mouse.move(p.x, p.y, { steps: 4 }); await sleep(40); }
      await sleep(holdMs);
      await page.mouse.up();
    },
  };
  await playTheStart(page, base, input, 'desktop');
  // F1 opens the debug overlay, drawn by its own shaders over the game.
  const before = await shot(page, 'desktop-before-overlay.png');
  await page.keyboard.press('F1');
  await sleep(1500);
  const overlay = await shot(page, 'desktop-overlay.png');
  check('desktop: F1 draws the debug overlay', changed(before, overlay, 0.3, 0, 0.7, 0.5) > 0.05,
        `${(100 * changed(before, overlay, 0.3, 0, 0.7, 0.5)).toFixed(0)}% of its corner changed`);
  await close(context);
}

// The engine's HTTP client on the page's fetch: a page of this origin, a missing page, a server
// that answers too late, one that is not there, and another origin that sends no CORS headers
// (reached: the browser withholds its answer).
async function fetchRun(base, otherOrigin) {
  const context = await launch({ viewport: { width: 390, height: 844 } });
  const page = context.pages()[0] || await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  const urls = [base + 'probe/ok', '5', base + 'probe/missing', '5', base + 'probe/slow', '0.5',
                'http://127.0.0.1:9/', '5', otherOrigin + 'probe/ok', '5'];
  await page.goto(base + 'http-check?urls=' + encodeURIComponent(JSON.stringify(urls)));
  await waitForLine(lines, /^http done/, 60000);
  const result = (url) => lines.find((l) => l.startsWith('http ' + url + ' ')) || 'no line';
  const cases = [
    ['same origin: the body and code 200', base + 'probe/ok', /code 200 bytes 5 error -$/],
    ['a missing page: HTTP 404', base + 'probe/missing', /code 404 bytes \d+ error HTTP 404$/],
    ['too slow: a timeout', base + 'probe/slow', /code 0 bytes 0 error Operation timed out after \d+ milliseconds$/],
    ['no server: cannot connect', 'http://127.0.0.1:9/', /code 0 bytes 0 error Could not connect/],
    ['another origin without CORS: reached, no body', otherOrigin + 'probe/ok', /code 0 bytes 0 error -$/],
  ];
  for (const [name, url, pattern] of cases) check(`fetch: ${name}`, pattern.test(result(url)), result(url));
  await close(context);
}

// ---- figures ----------------------------------------------------------------------------------
function percentile(values, p) {
  const s = [...values].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(p * s.length))] : 0;
}

// Time to the first frame (from the navigation's start), then level 1 played by the autopilot at
// each quality: the engine's frame (its line of the level) and the page's frame intervals while
// it plays (the browser's frame: drawing and compositing included), and the page's memory.
async function figures(base) {
  const context = await launch({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                                 hasTouch: true });
  const page = context.pages()[0] || await context.newPage();
  const result = { firstFrameMs: [] };
  for (let i = 0; i < 5; i++) {
    await open(page, base);
    result.firstFrameMs.push(Math.round(await page.evaluate(() => Module.rooftop.firstFrameMs)));
  }
  for (const quality of [0, 1, 2, 3]) {
    const lines = await open(page, base, `--autoplay --levels 1 --level 1 --seed 1 --quality ${quality}`);
    await page.evaluate(() => {
      Module.rooftop.intervals = [];
      let last = performance.now();
      const tick = (now) => { Module.rooftop.intervals.push(now - last); last = now; requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    const level = await waitForLine(lines, /^level 1:/, 600000);
    const intervals = await page.evaluate(() => Module.rooftop.intervals);
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const memory = await page.evaluate(() => ({ wasm: Module.HEAP8.length,
      js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
    result[`quality ${quality}`] = { level, canvas: canvas.join('x'),
      pageFrameMedianMs: percentile(intervals, 0.5).toFixed(1), pageFrameP90Ms: percentile(intervals, 0.9).toFixed(1),
      wasmMemoryMiB: (memory.wasm / 1048576).toFixed(1), jsHeapMiB: (memory.js / 1048576).toFixed(1) };
  }
  await close(context);
  fs.writeFileSync(path.join(args.out, 'figures.json'), JSON.stringify(result, null, 2));
  console.log(JSON.stringify(result, null, 2));
}

(async () => {
  const root = path.resolve(args.build);
  const server = await serve(root);
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    if (args.figures) {
      await figures(base);
    } else {
      const other = await serve(root);
      try {
        await fetchRun(base, `http://127.0.0.1:${other.address().port}/`);
      } finally {
        other.close();
      }
      await phoneRun(base);
      await desktopRun(base);
    }
  } catch (e) {
    failed++;
    console.log('FAIL ' + (e && e.stack || e));
  } finally {
    server.close();
  }
  if (!args.figures) console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
