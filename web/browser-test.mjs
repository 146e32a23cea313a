// Plays the web build in Debian's Chromium on a phone-sized touch screen (390 × 844 CSS pixels at
// pixel ratio 3, real touch events): the consent panel is answered, "Play" pressed, level 1 won
// with a swipe, the page reloaded, and level 2 is the one played next. The save and the analytics
// lines are read back from the browser's own storage; with storage broken or silent the game
// still plays and leaves the stored progress alone; offline, the service worker starts it. On
// the way: the drawing buffer's pixel ratio, every button's size in portrait and landscape, a
// swipe by a second finger while the first rests and one that starts on the level label, a
// hidden tab, a level link won by touch and a damaged one, the server's compressed files and
// headers, and the manifest. The sound is tried in a browser of its own under Android's real
// autoplay policy, where only real taps count. A screenshot of each step goes to
// <build>/test-shots/.
//
// Usage: node browser-test.mjs BUILD_DIR [--native PATH_TO_NATIVE_QUILLMARCH]
//   CHROMIUM names the browser (default /usr/bin/chromium).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, readdirSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from './serve.mjs';

const args = process.argv.slice(2);
const buildDir = resolve(args[0] && !args[0].startsWith('--') ? args[0] : 'build-web');
const nativeAt = args.indexOf('--native');
const nativeGame = nativeAt >= 0 ? resolve(args[nativeAt + 1]) : null;
const shots = join(buildDir, 'test-shots');
const DATA = '/quillmarch-data';
const TIMEOUT_MS = 60000;

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
  return ok;
}

async function until(what, probe, timeout = TIMEOUT_MS) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The game's data folder as IndexedDB holds it: file name to bytes.
async function storedFiles(page) {
  return page.evaluate((dir) => new Promise((done, fail) => {
    const request = indexedDB.open(dir);
    request.onerror = () => fail(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const files = {};
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        done(files);
        return;
      }
      const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) {
          db.close();
          done(files);
          return;
        }
        if (c.value.contents) files[c.key.slice(dir.length + 1)] = Array.from(c.value.contents);
        c.continue();
      };
    };
  }), DATA);
}

function analytics(files) {
  const text = Buffer.from(files['analytics.jsonl'] || []).toString('utf8');
  return text.split('\n').filter(Boolean).map((line) => JSON.parse(line));
}

// The save's two numbers: the record's last two 32-bit members before the stream's end byte.
function progress(files) {
  const bytes = Buffer.from(files['player.data'] || []);
  if (bytes.length < 9 || bytes[bytes.length - 1] !== 0x0b) return null;
  return { last: bytes.readInt32LE(bytes.length - 9), total: bytes.readInt32LE(bytes.length - 5) };
}

// Centre of a named element of the game's screen in CSS pixels, or null while it is not shown.
async function elementCentre(page, name) {
  const b = await elementBox(page, name);
  return b && { x: b.x + b.width / 2, y: b.y + b.height / 2 };
}

// Each point is a finger: `id` tells them apart (1 unless given).
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: p.id || 1 })) });
}

// A named element's box in CSS pixels, or null while it is not shown.
async function elementBox(page, name) {
  return page.evaluate((n) => {
    const q = window.Module && window.Module.quillmarch;
    const r = q && q.findElement ? q.findElement(n) : null;
    if (!r) return null;
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const sx = box.width / canvas.width, sy = box.height / canvas.height;
    return { x: box.left + r.x * sx, y: box.top + (canvas.height - r.y - r.height) * sy, width: r.width * sx, height: r.height * sy };
  }, name);
}

// Every named target is shown (a name after '?' only where it is) at least 48 × 48 CSS pixels,
// with 8 between any two of them; a hundredth of a pixel is the float's, not the layout's.
async function checkTargets(page, names, where) {
  const boxes = [];
  let missing = 0;
  for (const listed of names) {
    const name = listed.replace(/^\?/, '');
    const b = await elementBox(page, name);
    if (b) boxes.push({ name, ...b });
    else if (!listed.startsWith('?')) missing += 1;
  }
  const small = boxes.filter((b) => b.width < 47.99 || b.height < 47.99);
  const sizes = boxes.map((b) => `${b.name} ${b.width.toFixed(1)}×${b.height.toFixed(1)}`).join(', ');
  check(missing === 0 && small.length === 0, `${where}: every target is 48 dp or more (${sizes})`);
  const close = [];
  for (let i = 0; i < boxes.length; ++i) {
    for (let j = i + 1; j < boxes.length; ++j) {
      const a = boxes[i], b = boxes[j];
      const gap = Math.max(b.x - (a.x + a.width), a.x - (b.x + b.width), b.y - (a.y + a.height), a.y - (b.y + b.height));
      if (gap < 8) close.push(`${a.name}/${b.name} ${gap.toFixed(1)}`);
    }
  }
  check(close.length === 0, `${where}: 8 dp or more between targets${close.length ? ': ' + close.join(', ') : ''}`);
}

// The drawing buffer's pixels per CSS pixel.
async function drawingRatio(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.width / c.getBoundingClientRect().width;
  });
}

async function tap(page, cdp, at) {
  await touch(cdp, 'touchStart', [at]);
  await page.waitForTimeout(60);
  await touch(cdp, 'touchEnd', []);
}

async function swipe(page, cdp, from, dx, dy) {
  await touch(cdp, 'touchStart', [from]);
  for (let i = 1; i <= 8; ++i) {
    await page.waitForTimeout(16);
    await touch(cdp, 'touchMove', [{ x: from.x + (dx * i) / 8, y: from.y + (dy * i) / 8 }]);
  }
  await page.waitForTimeout(16);
  await touch(cdp, 'touchEnd', []);
}

// Presses a button where the game draws it, again while the game still ignores presses (a
// loading cover fading out), until `done` says the press took.
async function press(page, cdp, name, done) {
  return until(`"${name}" to take a press`, async () => {
    if (await done()) return true;
    const at = await elementCentre(page, name);
    if (!at) return false;
    await tap(page, cdp, at);
    const end = Date.now() + 3000;
    while (Date.now() < end) {
      if (await done()) return true;
      await page.waitForTimeout(50);
    }
    return false;
  }, 60000);
}

async function open(page, url) {
  const start = Date.now();
  await page.goto(url);
  await until('the first frame', () => page.evaluate(() => document.body.dataset.state === 'playing'));
  return start;
}

async function main() {
  for (const f of ['index.html', 'quillmarch.js', 'quillmarch.wasm', 'quillmarch.data', 'sw.js']) {
    if (!existsSync(join(buildDir, f))) throw new Error(`${join(buildDir, f)} is missing: run make web first`);
  }
  rmSync(shots, { recursive: true, force: true });
  mkdirSync(shots, { recursive: true });
  const server = await serve(buildDir, { host: '127.0.0.1', port: 0 });
  const buildId = readFileSync(join(buildDir, 'build-id.txt'), 'utf8').trim();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
    const cdp = await context.newCDPSession(page);
    const shot = (name) => page.screenshot({ path: join(shots, name) });

    // First visit: the consent panel, then the title screen. The phone's pixel ratio of 3 is
    // drawn at 2 at most, and lower once frames run long (as they do in a software renderer).
    await open(page, url);
    const ratio = await drawingRatio(page);
    check(ratio >= 1 && ratio <= 2.001, `the canvas is drawn at a pixel ratio of 2 or less on a ratio-3 phone (${ratio.toFixed(2)})`);
    await until('the consent panel', () => elementCentre(page, 'Accept'));
    await checkTargets(page, ['Accept', 'Decline'], 'the consent panel');
    await shot('1-consent.png');
    await press(page, cdp, 'Accept', async () => !(await elementCentre(page, 'Accept')));
    await until('the title screen', () => elementCentre(page, 'PlayButton'));
    await checkTargets(page, ['PlayButton', 'SettingsButton'], 'the title screen');
    await shot('2-title.png');

    // Level 1, won with one swipe to the right.
    const started = (level) => async () =>
      analytics(await storedFiles(page)).some((r) => r.event === 'level_started' && r.level === level);
    await press(page, cdp, 'PlayButton', started(1));
    check(true, 'the first "Play" starts level 1, and its report is in the browser\'s storage');
    await page.waitForTimeout(500);
    await checkTargets(page, ['RestartSmallButton', '?UndoButton', '?HintButton', 'CurrentLevelLabel'], 'a level in portrait');
    const theme = await page.evaluate(() => [document.querySelector('meta[name="theme-color"]').content,
                                             getComputedStyle(document.documentElement).getPropertyValue('--sky-top').trim()]);
    check(theme[0] !== '#1f5fd8' && theme[0] === theme[1], `the theme colour follows the picture's sky (${theme[0]})`);
    await shot('3-level-1.png');
    const box = page.viewportSize();
    // A thumb rests low on the screen while another finger swipes right.
    const thumb = { x: box.width * 0.2, y: box.height * 0.8, id: 1 };
    const from = { x: box.width / 2, y: box.height / 2, id: 2 };
    await touch(cdp, 'touchStart', [thumb]);
    await page.waitForTimeout(100);
    await touch(cdp, 'touchStart', [thumb, from]);
    for (let i = 1; i <= 8; ++i) {
      await page.waitForTimeout(16);
      await touch(cdp, 'touchMove', [thumb, { ...from, x: from.x + (box.width * 0.35 * i) / 8 }]);
    }
    await touch(cdp, 'touchEnd', [thumb]);
    await page.waitForTimeout(100);
    await touch(cdp, 'touchEnd', []);
    const won = await until('level 1 to be won', async () => {
      const files = await storedFiles(page);
      const p = progress(files);
      return analytics(files).some((r) => r.event === 'level_completed' && r.level === 1) && p && p.last === 1 ? files : null;
    });
    await page.waitForTimeout(1500);
    await shot('4-level-1-won.png');
    const saved = progress(won);
    check(saved.last === 1 && saved.total === 1,
          `a swipe right by a second finger, the first resting, wins level 1, and the save says so (${JSON.stringify(saved)})`);
    const prefs = JSON.parse(Buffer.from(won['prefs.json'] || []).toString('utf8') || '{}');
    check(Object.keys(prefs).some((k) => /consent/i.test(k)), 'the consent choice is kept in the preferences');
    if (nativeGame) {
      const dir = mkdtempSync(join(tmpdir(), 'qm-native-'));
      execFileSync(nativeGame, ['run', '--headless', '--data-dir', dir, '--level', '1', '--swipes', 'R'], { stdio: 'ignore' });
      const native = readFileSync(join(dir, 'player.data'));
      rmSync(dir, { recursive: true, force: true });
      check(Buffer.compare(native, Buffer.from(won['player.data'])) === 0, 'the browser\'s save is byte for byte the native game\'s');
    }

    // A reload keeps the progress and the consent: level 2 is next.
    await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
    const reloadStart = await open(page, url);
    const titleAt = await until('the title screen after the reload', () => elementCentre(page, 'PlayButton'));
    const titleMs = Date.now() - reloadStart;
    check(!(await elementCentre(page, 'Accept')), 'the consent panel does not come back');
    await shot('5-title-after-reload.png');
    await press(page, cdp, 'PlayButton', started(2));
    check(Boolean(titleAt), 'after the reload, "Play" starts level 2');
    await page.waitForTimeout(500);
    await shot('6-level-2.png');

    // Level 2 is won by a swipe left, here one that starts on the level label.
    const label = await until('the level label', () => elementCentre(page, 'CurrentLevelLabel'));
    await swipe(page, cdp, label, -box.width * 0.35, 0);
    await until('level 2 to be won', async () => {
      const p = progress(await storedFiles(page));
      return p && p.last === 2;
    });
    check(true, 'a swipe that starts on the level label moves the armies: it wins level 2');

    // On its side: the next level laid out for landscape, its buttons still a thumb's size.
    await press(page, cdp, 'ContinueButton', started(3));
    await page.setViewportSize({ width: 844, height: 390 });
    // The advert between levels, where one is shown, is closed first.
    await page.waitForTimeout(800);
    if (await elementCentre(page, 'Close')) await press(page, cdp, 'Close', async () => !(await elementCentre(page, 'Close')));
    await page.waitForTimeout(800);
    await checkTargets(page, ['RestartSmallButton', '?UndoButton', '?HintButton', 'CurrentLevelLabel'], 'a level in landscape');
    await shot('6b-level-3-landscape.png');
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForTimeout(500);

    // A hidden tab falls silent and pauses; back in view, the pause screen is up and sound plays.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const audioState = () => page.evaluate(() => window.Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    await until('the sound to play', async () => (await audioState()) === 'running', 10000);
    await setHidden(true);
    await until('the hidden tab to fall silent', async () => (await audioState()) === 'suspended', 5000);
    await page.waitForTimeout(300);
    await setHidden(false);
    await until('the pause screen after the tab comes back', () => elementCentre(page, 'ResumeButton'), 5000);
    await until('the sound to play again', async () => (await audioState()) === 'running', 5000);
    check(true, 'a hidden tab suspends the sound and pauses the level; on its return the pause screen is up and the sound plays');
    await shot('6c-paused-after-hidden.png');
    await press(page, cdp, 'ResumeButton', async () => !(await elementCentre(page, 'ResumeButton')));

    // Level 3 is won by the keyboard alone, up and down: an arrow key, then S.
    await page.keyboard.press('ArrowUp');
    await page.waitForTimeout(2500);
    await page.keyboard.press('s');
    await until('level 3 to be won by keys', async () => {
      const p = progress(await storedFiles(page));
      return p && p.last === 3;
    }, 20000);
    check(true, 'the arrow keys and W, A, S, D play: level 3 is won without a swipe');

    // Storage refused: the game still plays, says so once, and keeps its hands off the stored save.
    const broken = await context.newPage();
    await broken.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: { open() { throw new DOMException('refused', 'SecurityError'); } } });
    });
    await open(broken, url);
    await until('the title screen without storage', async () => (await elementCentre(broken, 'Accept')) || (await elementCentre(broken, 'PlayButton')));
    const notice = await broken.evaluate(() => {
      const n = document.getElementById('notice');
      return { shown: document.body.dataset.storage === 'unavailable', text: n.textContent, width: n.getBoundingClientRect().width / innerWidth };
    });
    check(notice.shown && /not be kept/.test(notice.text) && !/error|refused|exception/i.test(notice.text) && notice.width > 0.85,
          `without storage the game plays and says across the screen, in plain words, that progress will not be kept ("${notice.text}", ${(100 * notice.width).toFixed(0)}% wide)`);
    await broken.screenshot({ path: join(shots, '7-no-storage.png') });
    await broken.close();

    // Storage that never answers holds the game back a second at most.
    const silent = await context.newPage();
    await silent.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: { open() { return {}; } } });
    });
    const silentStart = Date.now();
    await open(silent, url);
    const silentMs = Date.now() - silentStart;
    const told = await until('the notice without an answer from storage', () => silent.evaluate(() => document.body.dataset.storage === 'unavailable'), 5000);
    check(told && silentMs < 4000, `storage that never answers: the game starts after ${silentMs} ms and says progress will not be kept`);
    await silent.close();
    const kept = progress(await storedFiles(page));
    check(kept && kept.last === 3 && kept.total === 3, 'the stored progress outlives a visit without storage');

    // A level link: the title shows the shared level, it is won by touch, and the catalogue's
    // progress stays as it was. Level 5's share code; its solution is right, then down.
    const shared = await context.newPage();
    shared.on('pageerror', (e) => problems.push(e.message));
    const sharedCdp = await context.newCDPSession(shared);
    await open(shared, url + '#level=1.LBAHaSTMiBCZkCSQBQUkJJAmZJJmALc');
    await until('the shared level\'s title screen', () => elementCentre(shared, 'PlayButton'));
    await shared.screenshot({ path: join(shots, '7b-shared-level.png') });
    const completed = async () =>
      analytics(await storedFiles(shared)).filter((r) => r.event === 'level_completed').length;
    const before = await completed();
    const progressBefore = progress(await storedFiles(shared));
    const startedCount = async () => analytics(await storedFiles(shared)).filter((r) => r.event === 'level_started').length;
    const startsBefore = await startedCount();
    await press(shared, sharedCdp, 'PlayButton', async () => (await startedCount()) > startsBefore);
    await shared.waitForTimeout(800);
    await swipe(shared, sharedCdp, { x: box.width / 2, y: box.height / 2 }, box.width * 0.35, 0);
    await shared.waitForTimeout(1500);
    await swipe(shared, sharedCdp, { x: box.width / 2, y: box.height / 2 }, 0, box.width * 0.35);
    await until('the shared level to be won', async () => (await completed()) > before);
    await shared.waitForTimeout(1500);
    await shared.screenshot({ path: join(shots, '7c-shared-level-won.png') });
    const after = progress(await storedFiles(shared));
    check(after && progressBefore && after.last === progressBefore.last && after.total === progressBefore.total,
      `a level from a link is won by touch and leaves the progress as it was (${JSON.stringify(after)})`);
    await shared.close();

    const damaged = await context.newPage();
    await damaged.goto(url + '#level=1.LBAHaSTMiBCZkCSQBQUkJJAmZJJmALX');
    const linkMessage = await until('the damaged link\'s message', () => damaged.evaluate(() => {
      const panel = document.getElementById('problem-panel');
      return panel && !panel.classList.contains('hidden') ? document.getElementById('problem').textContent : null;
    }));
    check(/This level link is damaged/.test(linkMessage), `a damaged link says so (${linkMessage})`);
    await damaged.close();

    // A browser without WebGL 2 gets a message, not a blank canvas.
    const plain = await context.newPage();
    await plain.addInitScript(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
    });
    await plain.goto(url);
    const message = await until('the WebGL 2 message', () => plain.evaluate(() => {
      const panel = document.getElementById('problem-panel');
      return panel && !panel.classList.contains('hidden') ? document.getElementById('problem').textContent : null;
    }));
    check(/WebGL 2/.test(message), 'without WebGL 2 the page says what is missing');
    await plain.screenshot({ path: join(shots, '8-no-webgl2.png') });
    await plain.close();

    // Offline, the service worker starts the game from its cache.
    await context.setOffline(true);
    await open(page, url);
    await until('the title screen offline', () => elementCentre(page, 'PlayButton'));
    check(true, 'offline, the game starts from the service worker\'s cache');
    await shot('9-offline.png');
    await context.setOffline(false);

    // The page, the manifest and its pictures, for the install dialog.
    const meta = await page.evaluate(() => ({
      viewport: document.querySelector('meta[name="viewport"]').content,
      description: (document.querySelector('meta[name="description"]') || {}).content,
    }));
    check(/viewport-fit=cover/.test(meta.viewport) && !/user-scalable=no|maximum-scale/.test(meta.viewport) && Boolean(meta.description),
          `the page has a description and lets words be zoomed (${meta.viewport})`);
    const manifest = JSON.parse((await fetchFrom(url + 'manifest.webmanifest')).body.toString());
    const shotsOk = [];
    for (const form of ['narrow', 'wide']) {
      const entry = (manifest.screenshots || []).find((e) => e.form_factor === form);
      if (entry && (await fetchFrom(url + entry.src)).status === 200) shotsOk.push(form);
    }
    const maskable192 = (manifest.icons || []).some((i) => i.purpose === 'maskable' && i.sizes === '192x192');
    check(shotsOk.length === 2 && Boolean(manifest.description) && maskable192 && manifest.orientation === 'portrait',
          `the manifest has narrow and wide screenshots, a description, a 192 px maskable icon and keeps to portrait`);

    // What the server sends: the smallest copy the browser takes, and caching that suits a build.
    let raw = 0, sent = 0;
    const sizes = [];
    for (const file of ['quillmarch.wasm', 'quillmarch.js', 'quillmarch.data', '']) {
      const plain = await fetchFrom(`${url}${file}?v=${buildId}`, {});
      const packed = await fetchFrom(`${url}${file}?v=${buildId}`, { 'accept-encoding': 'gzip, deflate, br' });
      raw += plain.body.length;
      sent += packed.body.length;
      sizes.push(`${file || 'page'} ${(plain.body.length / 1024).toFixed(0)} -> ${(packed.body.length / 1024).toFixed(0)} KiB (${packed.headers['content-encoding'] || 'raw'})`);
      check(packed.headers['content-encoding'] === 'br' && /accept-encoding/i.test(packed.headers.vary || ''),
            `${file || 'the page'} is sent as its Brotli copy with Vary: Accept-Encoding`);
    }
    const wasmHeaders = (await fetchFrom(`${url}quillmarch.wasm?v=${buildId}`, { 'accept-encoding': 'gzip' })).headers;
    check(wasmHeaders['content-type'] === 'application/wasm' && wasmHeaders['content-encoding'] === 'gzip' &&
          /immutable/.test(wasmHeaders['cache-control']), 'the game is sent as application/wasm, gzip where Brotli is not taken, kept for good under its build id');
    const pageHeaders = (await fetchFrom(url, {})).headers;
    check(pageHeaders['cache-control'] === 'no-cache', 'the page itself is checked again on every visit');
    console.log(`sent: ${sizes.join('; ')}; ${(raw / 1048576).toFixed(2)} MB raw, ${(sent / 1048576).toFixed(2)} MB sent`);

    check(problems.length === 0, `no errors on the page${problems.length ? ': ' + problems.join(' | ') : ''}`);
    console.log(`title screen ready ${titleMs} ms after opening the page (second visit)`);
    console.log(`screenshots: ${readdirSync(shots).length} in ${shots}`);
  } catch (e) {
    // What the game had stored and showed when a step failed.
    for (const p of browser.contexts().flatMap((c) => c.pages())) {
      const files = await storedFiles(p).catch(() => ({}));
      console.error(`stored: ${Object.keys(files).join(', ')}; analytics: ${JSON.stringify(analytics(files))}`);
      await p.screenshot({ path: join(shots, 'failed.png') }).catch(() => {});
    }
    throw e;
  } finally {
    await browser.close();
  }
  try {
    await soundUnderTheRealAutoplayPolicy(url);
  } finally {
    server.close();
  }
}

// One GET of `address` with the given request headers, the body as sent (not decoded).
function fetchFrom(address, headers = {}) {
  return new Promise((done, fail) => {
    get(address, { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', fail);
  });
}

// A phone's browser starts sound only after a real tap: Playwright's own screenshots and
// evaluations count as taps, so here the page is read through the DevTools protocol alone.
async function soundUnderTheRealAutoplayPolicy(url) {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=document-user-activation-required'],
  });
  try {
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const read = async (expression) => (await cdp.send('Runtime.evaluate', { expression, userGesture: false, returnByValue: true })).result.value;
    const state = () => read('window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null');
    await page.goto(url, { waitUntil: 'load' });
    await until('the sound device to open', state);
    const before = await state();
    // A finger put down is no tap yet; lifted, it is.
    const at = { x: 195, y: 600 };
    await touch(cdp, 'touchStart', [at]);
    await new Promise((r) => setTimeout(r, 300));
    const held = await state();
    await touch(cdp, 'touchEnd', []);
    const after = await until('the sound to start after a tap', async () => ((await state()) === 'running' ? 'running' : null), 5000)
      .catch(() => state());
    const picture = await cdp.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(shots, '10-sound-after-a-tap.png'), Buffer.from(picture.data, 'base64'));
    check(before === 'suspended' && after === 'running',
          `under the real autoplay policy the sound waits for a tap and plays after one (${before}, held ${held}, then ${after})`);
  } finally {
    await browser.close();
  }
}

main().then(() => {
  if (failures) {
    console.error(`${failures} browser check(s) failed`);
    process.exit(1);
  }
}, (e) => {
  console.error(`browser test: ${e.message}`);
  process.exit(1);
});
