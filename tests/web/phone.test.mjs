// The web build played in headless Chromium as a phone: touch, the screen of a phone at three
// device pixels to the CSS pixel, held sideways and upright. It reads the game back through the
// page's hooks (window.redoubt) and fails on any error in the console.
//
//   node --test tests/web/    (after `cmake --build --preset web`)
//
// CHROMIUM names the browser when it is not on PATH as chromium; REDOUBT_WEB_SITE the folder
// of the page (build/web/site by default).

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { startServer } from '../../scripts/web-server.mjs';
import { colourSpread, decodePng } from './png.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.resolve(process.env.REDOUBT_WEB_SITE || path.join(repo, 'build/web/site'));
const shots = path.join(repo, 'build/web/test-shots');

const Phones = [
  { name: 'sideways', width: 844, height: 390 },
  { name: 'upright', width: 390, height: 844 },
];
const Ratio = 3;
// Software rendering on two cores is slow; the game's own clock drives every step below.
const Patience = 120_000;

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(folder, name);
      if (folder && existsSync(candidate)) {
        return candidate;
      }
    }
  }
  throw new Error('no chromium on PATH; install it (scripts/setup) or set CHROMIUM');
}

// The parts of a dump that tell where a step stuck.
function summary(value) {
  if (value && value.run && value.page) {
    const { run, page, figure, windows } = value;
    value = { run, page, figure, windows: { top: windows.top, open: windows.open } };
  }
  return JSON.stringify(value).slice(0, 600);
}

// Polls `probe` in the page until `accept` takes its value.
async function until(page, probe, accept, what, arg) {
  const deadline = Date.now() + Patience;
  let last;
  for (;;) {
    last = await page.evaluate(probe, arg);
    if (accept(last)) {
      return last;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}; last seen: ${summary(last)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const dump = () => window.redoubt.dump();
const gameSeconds = (state) => state.run.gameSeconds;
const runSeconds = (state) => state.run.unscaledSeconds;

let server;
let browser;
let url;

before(async () => {
  assert.ok(existsSync(path.join(site, 'index.html')),
            `${site}/index.html is missing: build the web preset first`);
  server = await startServer({ root: site, host: '127.0.0.1', port: 0 });
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  mkdirSync(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The same seed plays the same game in the browser and on the desktop: the same objects, log
// and autopilot's progress at the end, whatever the real time each took.
test('the browser plays the very game the desktop binary plays', async (t) => {
  const native = path.join(repo, 'build/release/redoubt');
  assert.ok(existsSync(native), `${native} is missing: build the release preset first`);
  const seconds = 120;
  const outcome = (report) => report.split('\n')
    .filter((line) => !line.startsWith('['))
    .map((line) => line.replace(/ in [0-9.]+ s of real time/, ''))
    .join('\n');
  const desktop = execFileSync(native, ['--headless', '--autoplay', '--quiet', '--seconds',
                                        String(seconds)], { encoding: 'utf8' });
  const page = await browser.newPage();
  try {
    await page.goto(`${url}?bench=${seconds}`);
    const report = await until(page, () => window.redoubt && window.redoubt.report(),
                               (r) => typeof r === 'string', 'the timed run');
    t.diagnostic(`${seconds} s of the autopilot's game: ` +
                 `browser ${report.match(/in ([0-9.]+) s of real time/)[1]} s, ` +
                 `desktop ${desktop.match(/in ([0-9.]+) s of real time/)[1]} s`);
    assert.equal(outcome(report), outcome(desktop));
  } finally {
    await page.close();
  }
});

// The level file the phones play: the built-in level as a player who knows the tutorial has
// it, every field there from the start, served beside the page (?level=).
const OpenLevel = (() => {
  const level = JSON.parse(readFileSync(path.join(repo, 'data/levels/level1.json'), 'utf8'));
  level.tutorial = { holdsBack: false };
  return JSON.stringify(level);
})();
const OpenLevelName = 'open-level.json';

// A level named in the address that cannot be had stops the page with a line that says why,
// and no game starts.
test('a level file that cannot be had stops the page with its reason', async () => {
  const page = await browser.newPage();
  try {
    for (const [level, reason] of [
      ['missing.json', 'Redoubt stopped: --level missing.json: 404'],
      ['https://example.invalid/level.json', 'only a file of this site can be played here'],
    ]) {
      await page.goto(`${url}?level=${encodeURIComponent(level)}`);
      const text = await until(page, () => {
        const status = document.getElementById('status');
        return status.classList.contains('failed') ? status.textContent : null;
      }, (t) => t !== null, `the page to refuse ${level}`);
      assert.ok(text.includes(reason), text);
      assert.equal(await page.evaluate(() => window.redoubt === undefined), true);
    }
    // A file that is there but no level is refused by the game, naming the file.
    await page.route(`**/broken.json`, (route) => route.fulfill({ body: '{"world": 1}' }));
    await page.goto(`${url}?level=broken.json`);
    const text = await until(page, () => {
      const status = document.getElementById('status');
      return status.classList.contains('failed') ? status.textContent : null;
    }, (t) => t !== null, 'the game to refuse broken.json');
    assert.ok(text.includes('broken.json'), text);
  } finally {
    await page.close();
  }
});

for (const phone of Phones) {
  describe(`a phone held ${phone.name} (${phone.width}×${phone.height} at ${Ratio}×)`, () => {
    let context;
    let page;
    let touch;
    const problems = [];

    // A finger on the screen, in CSS pixels, through the browser's own touch input.
    const finger = (type, x, y) => touch.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });

    before(async () => {
      context = await browser.newContext({
        viewport: { width: phone.width, height: phone.height },
        deviceScaleFactor: Ratio,
        isMobile: true,
        hasTouch: true,
      });
      // Headless Chromium lets sound start untouched; a phone's browser keeps every audio
      // context suspended until the page has had a gesture that counts as one (a touch's end,
      // not its start), and so it is here.
      await context.addInitScript(() => {
        const Native = window.AudioContext;
        window.AudioContext = class extends Native {
          constructor(options) {
            super(options);
            super.suspend();
          }
          resume() {
            return navigator.userActivation.hasBeenActive ? super.resume() : Promise.resolve();
          }
        };
      });
      page = await context.newPage();
      await page.route(`**/${OpenLevelName}`, (route) => route.fulfill({
        contentType: 'application/json', body: OpenLevel,
      }));
      page.on('console', (message) => {
        if (message.type() === 'error') {
          problems.push(`console: ${message.text()}`);
        }
      });
      page.on('pageerror', (error) => problems.push(`page: ${error.message}`));
      page.on('requestfailed', (request) => problems.push(`request: ${request.url()}`));
      touch = await context.newCDPSession(page);
    });

    after(async () => {
      await context?.close();
    });

    test('loads and draws the level at the device pixel ratio', async (t) => {
      await page.goto(`${url}?level=${OpenLevelName}`);
      const state = await until(page, () => window.redoubt && window.redoubt.dump(),
                                (s) => s && s.run.frames >= 30, '30 frames');
      assert.equal(state.run.scene, 'Level');
      assert.equal(state.page.width, phone.width * Ratio);
      assert.equal(state.page.height, phone.height * Ratio);
      assert.equal(state.page.pixelRatio, Ratio);
      const startedAt = await page.evaluate(() => window.redoubt.startedAt());
      t.diagnostic(`started ${Math.round(startedAt)} ms after the page began loading; ` +
                   `wasm ${(statSync(path.join(site, 'index.wasm')).size / 1e6).toFixed(2)} MB`);

      // As the player first sees the base, once the opening flight has landed.
      await until(page, dump, (s) => !s.page.controlsBlocked, 'the opening flight to end');
      const png = await page.screenshot();
      writeFileSync(path.join(shots, `${phone.name}.png`), png);
      const image = decodePng(png);
      assert.equal(image.width, phone.width * Ratio);
      const spread = colourSpread(image);
      // The ground, the base's walls, the HUD: many colours, none covering the screen.
      assert.ok(spread.distinct > 40, `only ${spread.distinct} colours on screen`);
      assert.ok(spread.topShare < 0.95, `one colour covers ${Math.round(spread.topShare * 100)} %`);
    });

    test('the first tap turns the sound on and the page full screen, and the pointer follows the finger', async () => {
      const before = await page.evaluate(() => window.redoubt.sound());
      assert.ok(before.length > 0 && before.every((c) => c === 'suspended'),
                `sound before any tap: ${before}`);
      assert.ok(await page.evaluate(() => document.fullscreenElement === null));
      const x = phone.width * 0.7;
      const y = phone.height * 0.6;
      await finger('touchStart', x, y);
      let state = await until(page, dump, (s) => s.page.pointer.held, 'the pointer to go down');
      assert.ok(Math.abs(state.page.pointer.x - x * Ratio) <= Ratio, JSON.stringify(state.page));
      assert.ok(Math.abs(state.page.pointer.y - y * Ratio) <= Ratio, JSON.stringify(state.page));
      await finger('touchMove', x - 40, y + 20);
      state = await until(page, dump, (s) => Math.abs(s.page.pointer.x - (x - 40) * Ratio) <= Ratio,
                          'the pointer to follow the finger');
      assert.ok(state.page.pointer.held);
      await finger('touchEnd');
      await until(page, dump, (s) => !s.page.pointer.held, 'the pointer to lift');

      const sound = await until(page, () => window.redoubt.sound(),
                                (s) => s.length > 0 && s.every((c) => c === 'running'),
                                'the sound to start');
      assert.ok(sound.length > 0);
      assert.ok(await page.evaluate(() => document.fullscreenElement !== null),
                'the page is not full screen');
    });

    test('a drag on the joystick walks the commander the way the finger goes, and a lift stops it', async (t) => {
      const from = (await until(page, dump, (s) => !s.page.controlsBlocked && s.windows.open.length === 0,
                                'the commander to take the controls')).figure.position;
      // Off every button: the middle of the screen, a little below the commander.
      const x = phone.width * 0.5;
      const y = phone.height * 0.6;
      await finger('touchStart', x, y);
      await finger('touchMove', x + 30, y);
      await finger('touchMove', x + 60, y);
      await until(page, dump, (s) => s.page.joystick.dragging && s.page.joystick.x > 0.9,
                  'the stick to lean right');
      const walked = await until(page, dump, (s) => Math.hypot(s.figure.position[0] - from[0],
                                                               s.figure.position[2] - from[2]) > 2,
                                 'the commander to walk');
      const dx = walked.figure.position[0] - from[0];
      const dz = walked.figure.position[2] - from[2];
      t.diagnostic(`walked ${dx.toFixed(2)} east, ${dz.toFixed(2)} north`);
      // The stick drawn under the finger, for a look.
      writeFileSync(path.join(shots, `${phone.name}-drag.png`), await page.screenshot());
      // The camera looks north: right on the screen is east.
      assert.ok(dx > 2 * Math.abs(dz), `walked ${dx} east and ${dz} north for a drag to the right`);

      await finger('touchEnd');
      const stopped = await until(page, dump, (s) => !s.page.joystick.dragging &&
                                  s.page.joystick.x === 0 && s.page.joystick.y === 0,
                                  'the stick to come back to rest');
      await until(page, dump, (s) => gameSeconds(s) > gameSeconds(stopped) + 0.5, 'half a second');
      const later = await page.evaluate(dump);
      const drift = Math.hypot(later.figure.position[0] - stopped.figure.position[0],
                               later.figure.position[2] - stopped.figure.position[2]);
      assert.ok(drift < 0.3, `the commander went on ${drift} m after the finger lifted`);
    });

    test('the keys walk the commander onto the gun shop\'s field, which opens its window', async () => {
      // After the opening flight the commander takes the keys.
      await until(page, dump, (s) => !s.page.controlsBlocked, 'the opening flight to end');
      const field = (await page.evaluate(dump)).objects.find((o) => o.name === 'Gun Shop Field');
      assert.ok(field, 'the level has no gun shop field');
      const held = new Set();
      const hold = async (key, on) => {
        if (on && !held.has(key)) {
          held.add(key);
          await page.keyboard.down(key);
        } else if (!on && held.has(key)) {
          held.delete(key);
          await page.keyboard.up(key);
        }
      };
      const deadline = Date.now() + Patience;
      let state;
      for (;;) {
        state = await page.evaluate(dump);
        if (state.windows.top === 'GunShop' || Date.now() > deadline) {
          break;
        }
        const [fx, , fz] = state.figure.position;
        const dx = field.position[0] - fx;
        const dz = field.position[2] - fz;
        await hold('KeyD', dx > 0.3);
        await hold('KeyA', dx < -0.3);
        await hold('KeyW', dz > 0.3);
        await hold('KeyS', dz < -0.3);
        await new Promise((resolve) => setTimeout(resolve, 30));
      }
      for (const key of [...held]) {
        await hold(key, false);
      }
      assert.equal(state.windows.top, 'GunShop', `figure at ${state.figure.position}`);
    });

    test('a tap on the window\'s Close button closes it', async () => {
      // Fully open, the window holds the world still; before that it is still growing.
      await until(page, dump, (s) => s.run.timeScale === 0, 'the window to open fully');
      const close = await until(page, () => window.redoubt.element('Gun Shop Close'),
                                (e) => e.found && e.clickable, 'the Close button to take taps');
      assert.ok(close.x > 0 && close.x < phone.width && close.y > 0 && close.y < phone.height,
                JSON.stringify(close));
      await finger('touchStart', close.x, close.y);
      await finger('touchEnd');
      await until(page, dump, (s) => s.windows.open.length === 0, 'the window to close');
    });

    test('a hidden tab pauses the game and its sound and lets go of the finger', async () => {
      const setHidden = (hidden) => page.evaluate((hide) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => hide });
        Object.defineProperty(document, 'visibilityState', {
          configurable: true, get: () => (hide ? 'hidden' : 'visible'),
        });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      // A finger down as the tab goes: its release will not be heard, so it lets go.
      await finger('touchStart', phone.width / 2, phone.height / 2);
      await until(page, dump, (s) => s.page.pointer.held, 'the pointer to go down');
      await setHidden(true);
      const paused = await until(page, dump, (s) => s.page.hidden, 'the game to see the tab hidden');
      assert.equal(paused.page.pointer.held, false, 'the finger still holds the pointer');
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const still = await page.evaluate(dump);
      assert.equal(runSeconds(still), runSeconds(paused), 'the game ran on while hidden');
      assert.deepEqual([...new Set(await page.evaluate(() => window.redoubt.sound()))],
                       ['suspended']);
      await setHidden(false);
      await finger('touchEnd');
      await until(page, dump, (s) => runSeconds(s) > runSeconds(still) + 0.5,
                  'the game to go on when shown');
      await until(page, () => window.redoubt.sound(), (s) => s.every((c) => c === 'running'),
                  'the sound to come back');
    });

    test('the game keeps to a notch\'s safe area and refits the canvas when the phone turns', async () => {
      // Insets in CSS pixels, as a phone with a notch on its left reports them.
      const insets = { top: 0, left: 47, right: 47, bottom: 21 };
      await touch.send('Emulation.setSafeAreaInsetsOverride', { insets });
      const width = phone.width * Ratio;
      const height = phone.height * Ratio;
      const expected = [insets.left * Ratio, insets.top * Ratio,
                        width - (insets.left + insets.right) * Ratio,
                        height - (insets.top + insets.bottom) * Ratio];
      await until(page, dump, (s) => JSON.stringify(s.page.safeArea) === JSON.stringify(expected),
                  `the safe area ${expected}`);
      await touch.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
      await until(page, dump, (s) => s.page.safeArea[0] === 0 && s.page.safeArea[2] === width,
                  'the whole screen again');

      await page.setViewportSize({ width: phone.height, height: phone.width });
      await until(page, dump, (s) => s.page.width === height && s.page.height === width,
                  'the canvas turned');
      await page.setViewportSize({ width: phone.width, height: phone.height });
      await until(page, dump, (s) => s.page.width === width && s.page.height === height,
                  'the canvas turned back');
    });

    test('the console shows no error', async (t) => {
      const state = await page.evaluate(dump);
      t.diagnostic(`${state.run.frames} frames in ${state.run.realSeconds.toFixed(1)} s, ` +
                   `now ${(1 / state.page.frameSeconds).toFixed(1)} frames a second`);
      const errors = state.log.filter((line) => line.level === 'error').map((line) => line.text);
      assert.deepEqual(errors, []);
      assert.deepEqual(problems, []);
    });
  });
}
