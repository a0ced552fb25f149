// Plays the web build in the system's Chromium with a phone's touch screen:
// first launch, the swipe tutorial, turning the box by touch, solving a black
// puzzle by touch drags; reloads and closed tabs right after a change keep the
// progress; a browser that keeps no site data still plays and says so.
//   QT_WEB_SITE=build/web/site node --test web/test/browser.test.mjs
// Screenshots go to QT_WEB_ARTEFACTS (default build/web/test-artefacts).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { execFileSync } from 'node:child_process';
import os from 'node:os';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.env.QT_WEB_SITE || path.join(root, 'build/web/site'));
const artefacts = path.resolve(process.env.QT_WEB_ARTEFACTS || path.join(root, 'build/web/test-artefacts'));
const browserPath = process.env.QT_CHROMIUM || '/usr/bin/chromium';
const desktopGame = process.env.QT_DESKTOP_GAME || path.join(root, 'build/release/quarterturn');
// A phone in portrait: 360x640 CSS pixels at 1.5x is the desktop window's 540x960.
const phone = { width: 360, height: 640 };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml' };

// What the server serves: the site, or another build of it (the update test).
let served = site;
let server, origin, browser, context, page, cdp;
// Every console message of the pages opened with open(), by type.
const consoleMessages = [];

function serve() {
  return new Promise((resolve) => {
    const s = http.createServer((req, res) => {
      const url = new URL(req.url, 'http://localhost');
      if (url.pathname === '/blank') {
        res.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html><title>blank</title>');
        return;
      }
      const file = path.resolve(served, '.' + decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
      if (!file.startsWith(served + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      fs.createReadStream(file).pipe(res);
    });
    s.listen(0, '127.0.0.1', () => resolve(s));
  });
}

const state = () => page.evaluate(() => Module.qtState());
const stats = () => page.evaluate(() => window.qtStats);

async function waitFor(what, predicate, timeout = 20000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await state();
    if (last && predicate(last)) return last;
    await page.waitForTimeout(50);
  }
  assert.fail(`${what}: not reached; last state ${JSON.stringify(last && { faceType: last.faceType, loading: last.loading, face: last.face })}`);
}
const settled = (s) => !s.loading && s.animationLerp >= 1 - 1e-4;

async function touch(type, x, y) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
}
// Software rendering on a busy machine can be slow: steps wait for frames, not time.
async function frames(n) {
  const now = await page.evaluate(() => window.qtStats.frames);
  await page.waitForFunction((target) => window.qtStats.frames >= target, now + n);
}
// A finger drag in CSS pixels, one step per game frame.
async function drag(from, to, steps = 8) {
  await touch('touchStart', from.x, from.y);
  await frames(2);
  for (let i = 1; i <= steps; ++i) {
    await touch('touchMove', from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    await frames(1);
  }
  await frames(1);
  await touch('touchEnd');
  await frames(2);
}
// Face units (x right, y up, origin at the centre, 16 units high) to CSS pixels.
function onScreen(s, p) {
  return { x: (p[0] / s.displayWidth + 0.5) * phone.width, y: (0.5 - p[1] / 16) * phone.height };
}
async function shot(name) {
  fs.mkdirSync(artefacts, { recursive: true });
  await page.screenshot({ path: path.join(artefacts, `web-${name}.png`) });
}
async function open(within = context, address = origin + '/') {
  page = await within.newPage();
  page.on('console', (m) => {
    consoleMessages.push({ type: m.type(), text: m.text() });
    if (m.type() === 'error') console.log('[page] ' + m.text());
  });
  page.on('pageerror', (e) => console.log('[page error] ' + e.message));
  cdp = await within.newCDPSession(page);
  const response = await page.goto(address);
  await page.waitForFunction(() => window.qtStats && window.qtStats.frames > 0, null, { timeout: 30000 });
  return response;
}

// The tab goes to the background (faked on a page that keeps running); the
// game saves and the wait ends once IndexedDB holds that save.
async function toBackground() {
  const saved = await page.evaluate(() => {
    const counter = Module.qtStorage.counter;
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return Module.qtStorage.counter > counter;
  });
  assert.ok(saved, 'going to the background saves');
  await page.waitForFunction(() => Module.qtStorage.stored === Module.qtStorage.counter);
}

// The desktop build's offscreen screenshot of frame 120, in the same 540x960 pixels.
function desktopShot(name, extra) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'qt-desktop-'));
  const file = path.join(artefacts, `desktop-${name}.png`);
  execFileSync(desktopGame, ['--frames', '130', '--size', '540x960', '--seed', '3', '--save-dir', dir,
    '--screenshot', `${file}@120`, ...extra], { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  fs.rmSync(dir, { recursive: true, force: true });
  return file;
}
// Brightness of both images on a coarse 9x16 grid: colours, animation phases
// and random palettes differ, a missing or misplaced layer does not.
async function grossDifference(a, b) {
  const urls = [a, b].map((f) => 'data:image/png;base64,' + fs.readFileSync(f).toString('base64'));
  return page.evaluate(async (sources) => {
    const grids = [];
    for (const src of sources) {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = 9; c.height = 16;
      const g = c.getContext('2d');
      g.imageSmoothingQuality = 'high';
      g.drawImage(img, 0, 0, 9, 16);
      const d = g.getImageData(0, 0, 9, 16).data;
      const cells = [];
      for (let i = 0; i < d.length; i += 4) cells.push((0.2126 * d[i] + 0.7152 * d[i + 1] + 0.0722 * d[i + 2]) / 255);
      grids.push(cells);
    }
    let sum = 0, max = 0, far = 0;
    grids[0].forEach((v, i) => {
      const e = Math.abs(v - grids[1][i]);
      sum += e;
      max = Math.max(max, e);
      if (e >= 0.3) far++;
    });
    return { mean: sum / grids[0].length, max, far };
  }, urls);
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), `no web build at ${site}`);
  server = await serve();
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: browserPath,
    args: ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required', '--no-sandbox'],
  });
  context = await browser.newContext({ viewport: phone, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true, locale: 'en-GB' });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('plays from first launch to a solved black puzzle by touch, and a reload keeps the progress', async (t) => {
  await t.test('first launch shows the start face with the swipe tutorial queued', async () => {
    await open();
    const first = await stats();
    console.log(`first frame ${first.firstFrameMs.toFixed(0)} ms after navigation`);
    const s = await waitFor('start face', (x) => x.faceType === 'Start' && settled(x));
    assert.equal(s.save.applicationBootCount, 1);
    assert.equal(s.save.tutorialDone_Swipe, true);
    assert.ok(s.specialFaces.length > 0, 'the swipe tutorial is queued');
    assert.equal(s.swipes.right.allowed, true);
    assert.ok(Math.abs(s.displayWidth - 9) < 0.01, `a 9:16 canvas gives a face 9 units wide, got ${s.displayWidth}`);
    await frames(60);
    await shot('start');
  });

  await t.test('a touch swipe turns the box to the tutorial, a second to the overview', async () => {
    await drag({ x: 270, y: 320 }, { x: 80, y: 320 });
    // The tutorial is a special face of the start type: it is shown when the queue is empty.
    let s = await waitFor('tutorial face', (x) => x.specialFaces.length === 0 && settled(x));
    assert.equal(s.faceType, 'Start');
    await page.waitForTimeout(800);
    await shot('tutorial');
    await drag({ x: 270, y: 320 }, { x: 80, y: 320 });
    s = await waitFor('overview', (x) => x.faceType === 'Overview' && settled(x));
    assert.equal(s.swipes.down.command, 'currentWorld');
  });

  await t.test('a half-hearted swipe falls back', async () => {
    await drag({ x: 200, y: 500 }, { x: 200, y: 440 }, 4);
    await frames(70);
    const s = await waitFor('fallen back', (x) => !x.loading);
    assert.equal(s.faceType, 'Overview');
  });

  await t.test('swipes down into the first world and its first black puzzle, solved by drags', async () => {
    await drag({ x: 180, y: 420 }, { x: 180, y: 150 });
    let s = await waitFor('world face', (x) => x.faceType === 'World' && settled(x));
    assert.equal(s.swipes.down.command, 'currentElement');
    await page.waitForTimeout(500);
    await shot('world');
    await drag({ x: 180, y: 420 }, { x: 180, y: 150 });
    s = await waitFor('black puzzle', (x) => x.faceType === 'Puzzle' && settled(x) && x.face && x.face.kind === 'black');
    await page.waitForTimeout(500);
    await shot('black-puzzle');
    const moons = s.face.moons;
    const start = moons.find((m) => !m.isOcean && m.dropCount > 0);
    const ocean = moons.find((m) => m.isOcean);
    assert.ok(start && ocean, 'a moon with drops and the ocean');
    // A drag that ends on nothing draws no line.
    await drag(onScreen(s, start.position), onScreen(s, [start.position[0] + 3, start.position[1] + 3]));
    s = await state();
    assert.equal(s.face.lines.length, 0);
    await drag(onScreen(s, start.position), onScreen(s, [0, -7]));
    s = await waitFor('solved', (x) => x.face && x.face.finished, 15000);
    assert.deepEqual(s.face.lines, [{ from: start.index, to: ocean.index }]);
    assert.equal(s.face.currentScore, s.face.idealScore);
    await waitFor('perfected', (x) => x.save.saveUniverses[0].saveWorlds[0].saveElements[0] === 3);
    // No waiting here: the next step reloads right after the change.
    await shot('black-solved');
  });

  await t.test('a tab that dies right after the puzzle is perfected keeps it', async () => {
    // A crash runs no pagehide: only the copy made with the save itself is there.
    const crashed = page.waitForEvent('crash');
    cdp.send('Page.crash').catch(() => {});  // answered by no one: the page is gone
    await crashed;
    await page.close();
    await open();
    const s = await waitFor('game running again', (x) => x.save);
    assert.equal(s.save.saveUniverses[0].saveWorlds[0].saveElements[0], 3, 'element 0 stays perfected');
  });

  // Every round changes the progress (the launch count goes up at start) and
  // leaves at once, without waiting for any copy.
  const rounds = 20;
  async function leaveAtOnce(what, leave) {
    let before = await state();
    const lost = [];
    for (let round = 1; round <= rounds; ++round) {
      await leave();
      const s = await waitFor(`${what} ${round}: game running`, (x) => x.save);
      const kept = s.save.applicationBootCount === before.save.applicationBootCount + 1 &&
        s.save.saveUniverses[0].saveWorlds[0].saveElements[0] === 3 && s.save.tutorialDone_Swipe;
      if (!kept) lost.push(`round ${round}: launch ${before.save.applicationBootCount} -> ${s.save.applicationBootCount}, element 0 ${s.save.saveUniverses[0].saveWorlds[0].saveElements[0]}`);
      before = s;
    }
    console.log(`${what}: ${rounds - lost.length} of ${rounds} kept the change`);
    assert.deepEqual(lost, [], `${what} lost progress`);
  }

  await t.test('a reload right after a change keeps it, every time', async () => {
    await leaveAtOnce('reload', () => page.reload({ waitUntil: 'commit' }).then(() =>
      page.waitForFunction(() => window.qtStats && window.qtStats.frames > 0, null, { timeout: 30000 })));
    const s = await waitFor('start face after the reloads', (x) => x.faceType === 'Start' && settled(x));
    assert.equal(s.specialFaces.length, 0, 'no tutorial after the first launch');
    // Copies follow saves: a game standing still writes none.
    const copies = await page.evaluate(() => Module.qtStorage.copies);
    await frames(60);
    assert.equal(await page.evaluate(() => Module.qtStorage.copies), copies, 'no copies while nothing changes');
  });

  await t.test('a tab closed right after a change keeps it, every time', async () => {
    await leaveAtOnce('tab close', async () => { await page.close(); await open(); });
  });

  await t.test('going to the background stores the save in IndexedDB, which alone brings it back', async () => {
    // A hidden page gets no more frames: the save and its copies happen at once.
    const launches = (await state()).save.applicationBootCount;
    await toBackground();
    // Without the quick copy only IndexedDB can bring the progress back.
    await page.close();
    const blank = await context.newPage();
    await blank.goto(origin + '/blank');
    await blank.evaluate(() => localStorage.clear());
    await blank.close();
    await open();
    const s = await waitFor('start face again', (x) => x.faceType === 'Start' && settled(x));
    assert.ok(s.save.applicationBootCount >= launches + 1, `launch ${launches} kept, now ${s.save.applicationBootCount}`);
    assert.equal(s.save.saveUniverses[0].saveWorlds[0].saveElements[0], 3, 'element 0 stays perfected');
    assert.equal(s.specialFaces.length, 0, 'no tutorial after the first launch');
  });

  await t.test('looks like the desktop build at the same moments', { skip: !fs.existsSync(desktopGame) && 'no desktop build' }, async () => {
    const pairs = [['start', []], ['black-puzzle', ['--element', '0,0,0']]];
    for (const [name, extra] of pairs) {
      const d = await grossDifference(path.join(artefacts, `web-${name}.png`), desktopShot(name, extra));
      console.log(`${name}: brightness differs by ${d.mean.toFixed(3)} on average, ${d.max.toFixed(3)} at most, ${d.far} of 144 cells by 0.3 or more`);
      // The two pictures are taken a few frames apart, and the start emblem
      // breathes: a cell or two at its rim may differ by ~0.3. Anything gross
      // (a missing face, texture or layout) moves many cells.
      assert.ok(d.mean < 0.05 && d.far <= 3, `${name} differs grossly from the desktop build: ${JSON.stringify(d)}`);
    }
  });

  await t.test('the game\'s log lines reach the console at their own levels, and loading showed its phases', async () => {
    // The renderer line of every start is an info line.
    assert.ok(consoleMessages.some((m) => m.type === 'info' && m.text.startsWith('[Web] ')), 'info lines go to console.info');
    const mislabelled = consoleMessages.filter((m) => /^(info|warning|error): /.test(m.text) ||
      (m.type === 'warning' && /^\[(Web|Font|Main)\] .* (started|renderer)/.test(m.text)));
    assert.deepEqual(mislabelled, [], 'no line keeps its level as text or lands at another level');
    const phases = await page.evaluate(() => window.qtLoading.shown);
    console.log(`loading phases: ${JSON.stringify(phases)}`);
    assert.equal(phases[phases.length - 1].phase, 'starting', 'compiling and starting is shown after the download');
    assert.equal(phases[phases.length - 1].bar, 1);
  });

  await t.test('frame rate and CPU time per frame', async () => {
    await page.waitForTimeout(2500);
    const s = await stats();
    console.log(`steady: ${s.fps.toFixed(1)} fps, ${s.cpuMs.toFixed(2)} ms CPU per frame (max ${s.cpuMsMax.toFixed(2)})`);
    // Software WebGL on a shared machine: the numbers are reported, the test only asks that frames keep coming.
    assert.ok(s.fps > 1, `the game keeps running (${s.fps} fps)`);
  });
});

// The newer of IndexedDB and the quick copy wins, by the counter stored with each.
test('the newest of the two stored copies is the one that starts', async (t) => {
  const cases = [
    { name: 'the quick copy is newer', counter: 1e6, launchesInCopy: 76, launches: 77 },
    { name: 'IndexedDB is newer', counter: 0, launchesInCopy: 76, launches: 3 },
    { name: 'the quick copy cannot be decoded', malformed: true, launches: 3 },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const own = await browser.newContext({ viewport: phone, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true, locale: 'en-GB' });
      try {
        // Two launches, the second stored in IndexedDB by going to the background.
        await open(own);
        await page.reload();
        await page.waitForFunction(() => window.qtStats && window.qtStats.frames > 0, null, { timeout: 30000 });
        await waitFor('second launch', (x) => x.save && x.save.applicationBootCount === 2);
        await toBackground();
        await page.close();
        const blank = await own.newPage();
        await blank.goto(origin + '/blank');
        await blank.evaluate(({ counter, malformed, launches }) => {
          if (malformed) { localStorage.setItem('quarterturn-data', '{"counter": 9e9, "files": {"progress.dat": "%%"}}'); return; }
          const copy = JSON.parse(localStorage.getItem('quarterturn-data'));
          copy.counter = counter;
          copy.files['progress.dat'] = btoa(JSON.stringify({ applicationBootCount: launches }));
          localStorage.setItem('quarterturn-data', JSON.stringify(copy));
        }, { counter: c.counter, malformed: !!c.malformed, launches: c.launchesInCopy });
        await blank.close();
        await open(own);
        const s = await waitFor('start face', (x) => x.faceType === 'Start' && settled(x));
        assert.equal(s.save.applicationBootCount, c.launches);
        assert.equal(s.storage.kept, true);
      } finally {
        await own.close();
      }
    });
  }
});

// A save that is read whole and malformed is kept as progress.dat.broken
// before a fresh one replaces it, and the browser stores that file as it
// stores the save.
test('a malformed save is kept as progress.dat.broken in both stores', async () => {
  const malformed = '{"applicationBootCount": 5, "saveUniverses": [{"saveWorlds": [';
  const own = await browser.newContext({ viewport: phone, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true, locale: 'en-GB' });
  const keptFiles = (p) => p.evaluate(() => {
    const copy = JSON.parse(localStorage.getItem('quarterturn-data') || '{"files": {}}');
    return Object.fromEntries(Object.entries(copy.files).map(([name, data]) => [name, atob(data)]));
  });
  try {
    const blank = await own.newPage();
    await blank.goto(origin + '/blank');
    await blank.evaluate((text) => {
      localStorage.setItem('quarterturn-data', JSON.stringify({ counter: 5, files: { 'progress.dat': btoa(text) } }));
    }, malformed);
    await blank.close();
    await open(own);
    let s = await waitFor('start face', (x) => x.faceType === 'Start' && settled(x));
    assert.equal(s.save.applicationBootCount, 1, 'a fresh save replaced the malformed one');
    assert.equal((await keptFiles(page))['progress.dat.broken'], malformed);
    // The quick copy has a few megabytes: it holds the progress, never the log.
    assert.deepEqual(Object.keys(await keptFiles(page)).filter((name) => /\.(log|lock)$/.test(name)), []);
    // IndexedDB holds it too: without the quick copy it comes back from there.
    await toBackground();
    await page.close();
    const clear = await own.newPage();
    await clear.goto(origin + '/blank');
    await clear.evaluate(() => localStorage.clear());
    await clear.close();
    await open(own);
    s = await waitFor('start face again', (x) => x.faceType === 'Start' && settled(x));
    assert.equal(s.save.applicationBootCount, 2);
    await toBackground();
    assert.equal((await keptFiles(page))['progress.dat.broken'], malformed);
  } finally {
    await own.close();
  }
});

// Two tabs would overwrite each other's progress: the second waits for the
// first to close and then goes on from what the first kept.
test('a second tab waits until the first closes, then starts from its progress', async () => {
  const own = await browser.newContext({ viewport: phone, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true, locale: 'en-GB' });
  try {
    await open(own);
    const first = page;
    await waitFor('first tab', (x) => x.save && x.save.applicationBootCount === 1);
    const second = await own.newPage();
    await second.goto(origin + '/');
    await second.waitForFunction(() => document.getElementById('message').textContent.includes('another tab'));
    await second.waitForTimeout(1000);
    assert.equal(await second.evaluate(() => window.qtStats.frames), 0, 'the second tab does not start');
    await first.close();
    await second.waitForFunction(() => window.qtStats.frames > 0, null, { timeout: 30000 });
    page = second;
    const s = await waitFor('second tab', (x) => x.save);
    assert.equal(s.save.applicationBootCount, 2, 'the first tab\'s launch was kept');
  } finally {
    await own.close();
  }
});

// Texts of the game's string table, as the player's language shows them.
function label(key, language) {
  const xml = fs.readFileSync(path.join(root, 'assets/Localization/ui.xml'), 'utf8');
  const entry = new RegExp(`<string label="${key}"[^>]*>([^<]*)([\\s\\S]*?)</string>`).exec(xml);
  assert.ok(entry, `no label ${key}`);
  if (language === 'English') return entry[1].trim();
  const t = new RegExp(`<translation language="${language.replace(/[()]/g, '\\$&')}">([^<]*)</translation>`).exec(entry[2]);
  return t[1].trim();
}

// A browser that keeps no site data: the game starts anyway, plays, keeps
// nothing and tells the player once, in their language.
test('a browser that keeps no site data starts the game and says its progress is not kept', async (t) => {
  const cases = [
    // A real profile with site data blocked: the tab lock, localStorage and IndexedDB all refuse.
    { name: 'site data blocked', blocked: true, locale: 'de-DE', language: 'German', problem: 'blocked' },
    { name: 'no IndexedDB', locale: 'en-GB', language: 'English', problem: 'noIndexedDB',
      init: () => { Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true }); } },
    { name: 'indexedDB.open throws', locale: 'ja-JP', language: 'Japanese', problem: 'indexedDBFailed',
      init: () => { IDBFactory.prototype.open = function () { throw new DOMException('refused', 'UnknownError'); }; } },
    // A request that never answers: the game waits 10 s, then plays without the store.
    { name: 'indexedDB.open never answers', locale: 'fr-FR', language: 'French', problem: 'indexedDBFailed',
      init: () => { IDBFactory.prototype.open = function () { return {}; }; } },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const options = { viewport: phone, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true, locale: c.locale };
      let own, profile;
      if (c.blocked) {
        profile = fs.mkdtempSync(path.join(os.tmpdir(), 'qt-blocked-'));
        fs.mkdirSync(path.join(profile, 'Default'));
        fs.writeFileSync(path.join(profile, 'Default', 'Preferences'),
          JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
        own = await chromium.launchPersistentContext(profile, {
          executablePath: browserPath, ...options,
          args: ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
        });
      } else {
        own = await browser.newContext(options);
        await own.addInitScript(c.init);
      }
      try {
        await open(own);
        // Told at once, on the game's screen.
        const told = await waitFor('the notice', (x) => x.saveNotice);
        assert.deepEqual(told.saveNotice, { key: 'save_notice_browser', text: label('save_notice_browser', c.language), onScreen: true });
        // Drawn whole and inside the face.
        const drawn = await waitFor('the notice drawn', (x) => x.texts && x.texts.some((t) => t.key === 'save_notice_browser' && t.reveal >= 1));
        const text = drawn.texts.find((t) => t.key === 'save_notice_browser');
        assert.ok(!text.clipped && Math.abs(text.min[0]) <= drawn.displayWidth / 2 && text.max[0] <= drawn.displayWidth / 2 && text.max[1] <= 8,
          `the notice fits the face: ${JSON.stringify(text)}`);
        const storageRefused = await page.evaluate(() => { try { localStorage.getItem('x'); return false; } catch (e) { return true; } });
        if (c.blocked) assert.ok(storageRefused, 'the profile blocks site data');
        let s = await waitFor('start face', (x) => x.faceType === 'Start' && settled(x));
        assert.deepEqual(s.storage, { kept: false, problem: c.problem });
        assert.ok(s.log.some((l) => l.includes('its progress is not kept')), 'the log says why');
        await shot(`no-storage-${c.problem}`);
        // It plays: a swipe turns the box to the tutorial.
        await drag({ x: 270, y: 320 }, { x: 80, y: 320 });
        await waitFor('tutorial face', (x) => x.specialFaces.length === 0 && settled(x));
        // Nothing is kept: the next launch is a first launch again.
        await page.reload();
        await page.waitForFunction(() => window.qtStats && window.qtStats.frames > 0, null, { timeout: 30000 });
        s = await waitFor('start face again', (x) => x.faceType === 'Start' && settled(x));
        assert.equal(s.save.applicationBootCount, 1);
        if (!storageRefused) assert.equal(await page.evaluate(() => localStorage.length), 0, 'nothing written to localStorage');
      } finally {
        await own.close();
        if (profile) fs.rmSync(profile, { recursive: true, force: true });
      }
    });
  }
});

// Installing and playing offline: a service worker keeps the build, so a
// second visit and a reload without the network start the game.
test('installs as an app, and a second visit and an offline reload start the game', async (t) => {
  const own = await browser.newContext({ viewport: phone, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true, locale: 'en-GB' });
  try {
    await t.test('the page names itself and its manifest asks to be installed upright and standalone', async () => {
      await open(own);
      const head = await page.evaluate(() => ({
        title: document.title,
        description: document.querySelector('meta[name=description]')?.content || '',
        icon: document.querySelector('link[rel=icon]')?.href || '',
        apple: document.querySelector('link[rel=apple-touch-icon]')?.href || '',
        manifest: document.querySelector('link[rel=manifest]')?.href || '',
      }));
      assert.equal(head.title, 'Quarterturn');
      assert.ok(head.description.length > 20, 'a description');
      const manifest = await (await fetch(head.manifest)).json();
      assert.equal(manifest.display, 'standalone');
      assert.equal(manifest.orientation, 'portrait');
      assert.ok(manifest.theme_color && manifest.background_color && manifest.name);
      // Every icon is there at the size it claims, and so are the page's own.
      const icons = manifest.icons.filter((i) => i.type === 'image/png').map((i) => ({ url: new URL(i.src, head.manifest).href, sizes: i.sizes }));
      icons.push({ url: head.apple, sizes: '180x180' }, { url: head.icon, sizes: '32x32' });
      for (const icon of icons) {
        const size = await page.evaluate(async (url) => {
          const bitmap = await createImageBitmap(await (await fetch(url)).blob());
          return `${bitmap.width}x${bitmap.height}`;
        }, icon.url);
        assert.equal(size, icon.sizes, icon.url);
      }
      assert.ok(manifest.icons.some((i) => i.sizes === '512x512' && i.purpose === 'maskable'), 'a maskable icon');
      await page.waitForFunction(() => window.qtOffline.worker === 'ready' && navigator.serviceWorker.controller, null, { timeout: 30000 });
      // The test's profile is a private one, which alone keeps Chromium from installing anything.
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), [], 'Chromium would install it');
      await shot('installable');
    });

    await t.test('a second visit comes from the service worker', async () => {
      await page.close();
      const response = await open(own);
      assert.ok(response.fromServiceWorker(), 'the page came from the service worker');
      const fromNetwork = await page.evaluate(() => performance.getEntriesByType('resource')
        .filter((r) => /\/index\.(js|wasm|data)$/.test(r.name) && r.transferSize > 0 && r.workerStart === 0).map((r) => r.name));
      assert.deepEqual(fromNetwork, [], 'the build\'s files came from the service worker');
      await waitFor('start face', (x) => x.faceType === 'Start' && settled(x));
    });

    await t.test('a reload without the network starts the game and plays by touch', async () => {
      await own.setOffline(true);
      try {
        const failed = [];
        page.on('requestfailed', (r) => failed.push(`${r.url()} ${r.failure() && r.failure().errorText}`));
        await page.reload({ waitUntil: 'commit' });
        await page.waitForFunction(() => window.qtStats && window.qtStats.frames > 0, null, { timeout: 30000 });
        await waitFor('start face offline', (x) => x.faceType === 'Start' && settled(x));
        await drag({ x: 270, y: 320 }, { x: 80, y: 320 });
        await waitFor('turned offline', (x) => !x.loading && x.specialFaces.length === 0 && settled(x));
        await shot('offline');
        assert.deepEqual(failed.filter((u) => !/\/sw\.js /.test(u)), [], 'nothing the game needs failed');
      } finally {
        await own.setOffline(false);
      }
    });
  } finally {
    await own.close();
  }
});

// A new build on the server reaches a returning player whole: the page of
// one build loads only that build's files, and the new build replaces the
// old one's cache without a page ever mixing the two.
test('an update arrives whole and never mixes two builds', async () => {
  const own = await browser.newContext({ viewport: phone, deviceScaleFactor: 1.5, isMobile: true, hasTouch: true, locale: 'en-GB' });
  const next = fs.mkdtempSync(path.join(os.tmpdir(), 'qt-next-build-'));
  const builds = (p) => p.evaluate(() => [...new Set(performance.getEntriesByType('resource').map((r) => r.name)
    .map((u) => /\/([0-9a-f]{12}|next[0-9a-f]{8})\/index\.(js|wasm|data)$/.exec(u)).filter(Boolean).map((m) => m[1]))]);
  try {
    await open(own);
    const first = await page.evaluate(() => window.qtOffline.build);
    await page.waitForFunction(() => window.qtOffline.worker === 'ready' && navigator.serviceWorker.controller, null, { timeout: 30000 });
    // The next build: the same files under another build name.
    const second = 'next' + first.slice(4);
    fs.cpSync(site, next, { recursive: true });
    fs.renameSync(path.join(next, first), path.join(next, second));
    for (const name of ['index.html', 'sw.js'])
      fs.writeFileSync(path.join(next, name), fs.readFileSync(path.join(next, name), 'utf8').replaceAll(first, second));
    served = next;
    // A page of the old build that is still loading when the new one takes
    // over must still find its own files (then it reloads into the new build).
    const missing = [];
    own.on('response', (r) => { if (r.status() === 404) missing.push(r.url()); });
    own.on('page', (p) => p.on('pageerror', (e) => missing.push(e.message)));
    const seen = [];
    for (let visit = 0; visit < 4; ++visit) {
      await page.close();
      await open(own);
      await waitFor('game running', (x) => x.save);
      // The player stays until the look for a newer build is done and what it found is installed.
      // (Headless Chromium holds a found update's install for about a minute.)
      await page.waitForFunction(() => window.qtOffline.checked, null, { timeout: 120000 });
      const installing = () => page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).installing);
      for (const end = Date.now() + 60000; (await installing()) && Date.now() < end;) await page.waitForTimeout(200);
      const build = await page.evaluate(() => window.qtOffline.build);
      const loaded = await builds(page);
      seen.push(build);
      assert.ok(loaded.every((b) => b === build), `a page of ${build} loaded only its own files, got ${loaded}`);
      if (build === second) break;
    }
    console.log(`builds seen on the visits after the update: ${seen.join(', ')}`);
    assert.deepEqual(missing, [], 'no page asked the server for a file it lacks');
    assert.equal(seen[seen.length - 1], second, 'the new build arrived');
    await page.waitForFunction(async (name) => (await caches.keys()).every((k) => k === 'quarterturn-' + name), second, { timeout: 20000 });
    await shot('updated');
  } finally {
    served = site;
    await own.close();
    fs.rmSync(next, { recursive: true, force: true });
  }
});

// Frames per second on the phone (412x915 CSS pixels) at a plain
// screen's pixel ratio and at a phone's 2.625, while the box turns by touch.
// The canvas is drawn at no more than twice the CSS pixels, lowered while
// frames are slow, never below 1.5. Printed, and kept in fps.json.
test('frame rate at pixel ratio 1 and 2.625 while the box turns', async () => {
  const tall = { width: 412, height: 915 };
  const results = {};
  for (const ratio of [1, 2.625]) {
    const own = await browser.newContext({ viewport: tall, deviceScaleFactor: ratio, isMobile: true, hasTouch: true, locale: 'en-GB' });
    try {
      await open(own);
      await waitFor('start face', (x) => x.faceType === 'Start' && settled(x));
      // A finger moving left opens the swipe named right, and so on.
      const moves = { right: [{ x: 330, y: 460 }, { x: 80, y: 460 }], left: [{ x: 80, y: 460 }, { x: 330, y: 460 }],
        down: [{ x: 206, y: 700 }, { x: 206, y: 250 }], up: [{ x: 206, y: 250 }, { x: 206, y: 700 }] };
      const back = { right: 'left', left: 'right', down: 'up', up: 'down' };
      let last = 'left';
      const turning = async (seconds) => {
        const start = await page.evaluate(() => [performance.now(), window.qtStats.frames]);
        while ((await page.evaluate(() => performance.now())) - start[0] < seconds * 1000) {
          const s = await state();
          // Back where it came from when it can, else any open way.
          const open = ['right', 'left', 'down', 'up'].filter((d) => s.swipes[d] && s.swipes[d].allowed);
          const way = open.includes(back[last]) ? back[last] : open[0];
          assert.ok(way, 'some swipe is open');
          await drag(moves[way][0], moves[way][1], 6);
          await waitFor('turned', (x) => !x.loading && settled(x), 10000);
          last = way;
        }
        const end = await page.evaluate(() => [performance.now(), window.qtStats.frames]);
        return 1000 * (end[1] - start[1]) / (end[0] - start[0]);
      };
      await turning(3);  // settles the drawing scale
      const fps = await turning(4);
      const canvas = await page.evaluate(() => ({ width: document.getElementById('canvas').width, scale: window.qtStats.drawScale }));
      results[ratio] = { fps: +fps.toFixed(1), canvasWidth: canvas.width, drawScale: canvas.scale };
      console.log(`pixel ratio ${ratio}: ${fps.toFixed(1)} fps while turning, canvas ${canvas.width} pixels wide (drawing scale ${canvas.scale})`);
      await shot(`turning-ratio-${ratio}`);
      const lowest = Math.min(ratio, 1.5);
      assert.ok(canvas.scale >= lowest - 1e-6 && canvas.scale <= Math.min(ratio, 2) + 1e-6, `drawing scale ${canvas.scale} for ratio ${ratio}`);
      assert.equal(canvas.width, Math.round(tall.width * canvas.scale));
    } finally {
      await own.close();
    }
  }
  fs.mkdirSync(artefacts, { recursive: true });
  fs.writeFileSync(path.join(artefacts, 'fps.json'), JSON.stringify(results, null, 2) + '\n');
});

// A phone held sideways: the face as high as the screen, a swipe anywhere
// turns the box, and the phone is told it is best held upright.
test('a phone held sideways shows the landscape layout and turns by touch anywhere', async () => {
  const wide = { width: 915, height: 412 };
  const own = await browser.newContext({ viewport: wide, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, locale: 'en-GB' });
  try {
    await open(own);
    let s = await waitFor('start face', (x) => x.faceType === 'Start' && settled(x));
    const canvas = await page.evaluate(() => document.getElementById('canvas').getBoundingClientRect().toJSON());
    assert.deepEqual([canvas.width, canvas.height], [wide.width, wide.height], 'the canvas is the whole window');
    s = await waitFor('the upright hint', (x) => x.texts.some((t) => t.key === 'landscape_holdUpright' && t.reveal >= 1));
    const hint = s.texts.find((t) => t.key === 'landscape_holdUpright');
    assert.ok(!hint.clipped, 'the hint is drawn whole');
    await shot('landscape-start');
    // Far right of the window, beside the face: the swipe still turns the box.
    await drag({ x: 840, y: 200 }, { x: 600, y: 200 });
    s = await waitFor('tutorial face', (x) => x.specialFaces.length === 0 && settled(x));
    assert.equal(s.faceType, 'Start');
    await page.waitForTimeout(500);
    await shot('landscape-tutorial');
  } finally {
    await own.close();
  }
});
