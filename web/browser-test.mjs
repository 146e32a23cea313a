// Plays the web build in Debian's Chromium on a phone-sized touch screen (390 × 844 CSS pixels at
// pixel ratio 3, real touch events): the consent panel is answered, "Play" pressed, level 1 won
// with a swipe, the page reloaded, and level 2 is the one played next. The save and the analytics
// lines are read back from the browser's own storage; with storage broken the game still plays
// and leaves the stored progress alone; offline, the service worker starts it. A screenshot of
// each step goes to <build>/test-shots/.
//
// Usage: node browser-test.mjs BUILD_DIR [--native PATH_TO_NATIVE_QUILLMARCH]
//   CHROMIUM names the browser (default /usr/bin/chromium).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, readdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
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
  return page.evaluate((n) => {
    const q = window.Module && window.Module.quillmarch;
    const r = q && q.findElement ? q.findElement(n) : null;
    if (!r) return null;
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const sx = box.width / canvas.width, sy = box.height / canvas.height;
    return { x: box.left + (r.x + r.width / 2) * sx, y: box.top + (canvas.height - (r.y + r.height / 2)) * sy };
  }, name);
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ x: p.x, y: p.y, id: 1 })) });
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

function gzipped(file) {
  return (gzipSync(readFileSync(join(buildDir, file)), { level: 9 }).length / 1024).toFixed(0) + ' KiB';
}

async function main() {
  for (const f of ['index.html', 'quillmarch.js', 'quillmarch.wasm', 'quillmarch.data', 'sw.js']) {
    if (!existsSync(join(buildDir, f))) throw new Error(`${join(buildDir, f)} is missing: run make web first`);
  }
  rmSync(shots, { recursive: true, force: true });
  mkdirSync(shots, { recursive: true });
  const server = await serve(buildDir, { host: '127.0.0.1', port: 0 });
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

    // First visit: the consent panel, then the title screen.
    await open(page, url);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(canvas[0] === 1170 && canvas[1] === 2532, `the canvas fills the screen at pixel ratio 3 (${canvas.join(' × ')})`);
    await until('the consent panel', () => elementCentre(page, 'Accept'));
    await shot('1-consent.png');
    await press(page, cdp, 'Accept', async () => !(await elementCentre(page, 'Accept')));
    await until('the title screen', () => elementCentre(page, 'PlayButton'));
    await shot('2-title.png');

    // Level 1, won with one swipe to the right.
    const started = (level) => async () =>
      analytics(await storedFiles(page)).some((r) => r.event === 'level_started' && r.level === level);
    await press(page, cdp, 'PlayButton', started(1));
    check(true, 'the first "Play" starts level 1, and its report is in the browser\'s storage');
    await page.waitForTimeout(500);
    await shot('3-level-1.png');
    const box = page.viewportSize();
    await swipe(page, cdp, { x: box.width / 2, y: box.height / 2 }, box.width * 0.35, 0);
    const won = await until('level 1 to be won', async () => {
      const files = await storedFiles(page);
      const p = progress(files);
      return analytics(files).some((r) => r.event === 'level_completed' && r.level === 1) && p && p.last === 1 ? files : null;
    });
    await page.waitForTimeout(1500);
    await shot('4-level-1-won.png');
    const saved = progress(won);
    check(saved.last === 1 && saved.total === 1, `a swipe right wins level 1, and the save says so (${JSON.stringify(saved)})`);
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

    // Storage refused: the game still plays, says so once, and keeps its hands off the stored save.
    const broken = await context.newPage();
    await broken.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: { open() { throw new DOMException('refused', 'SecurityError'); } } });
    });
    await open(broken, url);
    await until('the title screen without storage', async () => (await elementCentre(broken, 'Accept')) || (await elementCentre(broken, 'PlayButton')));
    const notice = await broken.evaluate(() => document.body.dataset.storage === 'unavailable' && /not be kept/.test(document.getElementById('notice').textContent));
    check(notice, 'without storage the game plays and says that progress will not be kept');
    await broken.screenshot({ path: join(shots, '7-no-storage.png') });
    await broken.close();
    const kept = progress(await storedFiles(page));
    check(kept && kept.last === 1 && kept.total === 1, 'the stored progress outlives a visit without storage');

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

    check(problems.length === 0, `no errors on the page${problems.length ? ': ' + problems.join(' | ') : ''}`);
    console.log(`title screen ready ${titleMs} ms after opening the page (second visit)`);
    console.log(`gzipped: wasm ${gzipped('quillmarch.wasm')}, js ${gzipped('quillmarch.js')}, data ${gzipped('quillmarch.data')}`);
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
    server.close();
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
