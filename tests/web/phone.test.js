// The site on touch screens, as Chromium emulates phones and a tablet
// (their size, device pixel ratio, a touch screen as the only pointer): the
// form takes the room it has at each size and after each turn, every
// target is large enough for a finger, taps press what they land on, the
// touch rules of the page hold, and the site installs with icons a
// launcher can mask.
//   DRAVOLIN_SITE=build-web/shell/web/site node --test tests/web/phone.test.js
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, describe, test } = require('node:test');
const { chromium } = require('playwright-core');
const { serve, launch, Session, flatten, decodePng, scratchDir, holdProgram, CHROMIUM, CHROMIUM_FLAGS } = require('./driver');
const { WIDTH, HEIGHT, BARS, OPTIONS } = require('./window');

const SITE = process.env.DRAVOLIN_SITE;
const SCREENS = [
  { name: 'a phone 360 by 800 at ratio 2', width: 360, height: 800, ratio: 2 },
  { name: 'a phone 390 by 844 at ratio 3', width: 390, height: 844, ratio: 3 },
  { name: 'a phone 412 by 915 at ratio 2.625', width: 412, height: 915, ratio: 2.625 },
  { name: 'a phone on its side, 844 by 390 at ratio 3', width: 844, height: 390, ratio: 3 },
  { name: 'a tablet 768 by 1024 at ratio 2', width: 768, height: 1024, ratio: 2 },
];
// The smallest target a finger is given (WCAG 2.2, 2.5.8), in CSS pixels.
const TARGET = 24;

let server, browser;
before(async () => {
  assert.ok(SITE, 'DRAVOLIN_SITE names the site folder');
  server = await serve(SITE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const open = (screen, options = {}) => Session.open(browser, server.url, {
  viewport: { width: screen.width, height: screen.height }, deviceScaleFactor: screen.ratio, touch: true, ...options,
});

// The form's element and the bars' and options' elements, each as
// {name, x, y, width, height} in the page's CSS pixels, with the page's
// scrolling room and its pinch zoom.
const layout = (session) => session.page.evaluate(() => {
  const box = (element) => {
    const rect = element.getBoundingClientRect();
    return { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
  };
  const targets = [...document.querySelectorAll('.form [aria-label^="Segmento"], .form [role=radio]')]
    .map((element) => ({ name: element.getAttribute('aria-label'), ...box(element) }));
  const root = document.documentElement;
  return { form: box(document.querySelector('.form')), targets, viewport: [root.clientWidth, root.clientHeight],
           scrolls: root.scrollWidth > root.clientWidth || root.scrollHeight > root.clientHeight,
           zoom: visualViewport.scale };
});

const centreOf = (target) => [target.x + target.width / 2, target.y + target.height / 2];
// The centre of the target a screen reader reads by that name.
const centreOfNamed = async (session, name) => centreOf((await layout(session)).targets.find((target) => target.name === name));

// What a screen reader reads: the bars' pressed states, the checked option, the texts.
async function readForm(session) {
  const nodes = flatten(await session.accessibilityTree());
  return {
    bars: nodes.filter((node) => /^Segmento [a-g]$/.test(node.name)).map((node) => node.pressed),
    checked: nodes.filter((node) => node.role === 'radio' && node.checked === 'true').map((node) => node.name),
    texts: nodes.filter((node) => node.role === 'StaticText').map((node) => node.name),
  };
}

// A finger on the screen at a page point for a while, through the DevTools
// protocol's touch events.
async function touch(session, [x, y], milliseconds) {
  const cdp = await session.context.newCDPSession(session.page);
  try {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await new Promise((done) => setTimeout(done, milliseconds));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  } finally {
    await cdp.detach();
  }
  await session.settle();
}

describe('on a touch screen the form takes the room it has', () => {
  for (const screen of SCREENS) {
    test(screen.name, async () => {
      const session = await open(screen);
      try {
        const { form, targets, viewport, scrolls } = await layout(session);
        assert.deepEqual(viewport, [screen.width, screen.height]);
        // Whole, centred (to the nearest place on whole device pixels: at
        // 2.625 one CSS pixel in 8), and nothing scrolls.
        assert.ok(form.x >= 0 && form.y >= 0 && form.x + form.width <= screen.width && form.y + form.height <= screen.height,
                  `the form ${JSON.stringify(form)} is not all on the screen`);
        assert.equal(scrolls, false);
        assert.ok(Math.abs(form.x - (screen.width - form.width) / 2) <= 4, `not centred across: ${JSON.stringify(form)}`);
        assert.ok(Math.abs(form.y - (screen.height - form.height) / 2) <= 4, `not centred down: ${JSON.stringify(form)}`);
        // The largest it can be: within the margins on the side that limits it.
        const fill = Math.max(form.width / screen.width, form.height / screen.height);
        assert.ok(fill >= 0.94, `the form fills ${fill.toFixed(3)} of the screen on its fuller side`);
        if (screen.height > screen.width) assert.ok(form.width >= 0.85 * screen.width, `upright, the form is ${form.width} wide`);
        // In proportion: the form's shape is its design's.
        assert.ok(Math.abs(form.width / form.height - WIDTH / HEIGHT) < 0.01, `out of proportion: ${form.width} by ${form.height}`);
        assert.equal(targets.length, BARS.length + OPTIONS.length);
        if (screen.height > screen.width) {
          const small = targets.filter((target) => target.width < TARGET || target.height < TARGET);
          assert.deepEqual(small, [], 'targets smaller than a finger\'s');
        }
        // Each bar and option takes the tap that lands on it.
        for (const target of targets) await session.page.touchscreen.tap(...centreOf(target));
        await session.settle();
        const read = await readForm(session);
        assert.deepEqual(read.bars, Array(7).fill('true'));
        assert.deepEqual(read.checked, ['HEX']);
        assert.deepEqual(read.texts, ['Cátodo Común', '7f', 'Ánodo Común', '80']);
        // The bars' outlines on whole device pixels: across bars f and b,
        // and down through a, g and d, no colour blended into the face.
        const shot = await session.pixels();
        const device = (value, origin) => Math.floor((value - origin) * screen.ratio);
        const [a, f, d] = ['Segmento a', 'Segmento f', 'Segmento d'].map((name) => targets.find((target) => target.name === name));
        const across = device(f.y + f.height / 2, form.y), down = device(a.x + a.width / 2, form.x);
        const lines = {
          'across bars f and b': Array.from({ length: shot.width }, (_, x) => [x, across]),
          'down bars a, g and d': Array.from({ length: device(d.y + d.height, a.y) }, (_, y) => [down, device(a.y, form.y) + y]),
        };
        const allowed = new Set(['212,208,200', '255,255,255', '0,0,0', '255,0,0']);
        for (const [name, points] of Object.entries(lines)) {
          const blended = points.filter(([x, y]) => !allowed.has(shot.at(x, y).join()));
          assert.deepEqual(blended.slice(0, 5).map(([x, y]) => [x, y, shot.at(x, y).join()]), [], name);
        }
        assert.deepEqual(session.errors, []);
      } finally {
        await session.close();
      }
    });
  }

  test('with a mouse the form is as designed, whatever the screen', async () => {
    const session = await Session.open(browser, server.url, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 });
    try {
      const { form } = await layout(session);
      assert.deepEqual([form.width, form.height], [WIDTH, HEIGHT]);
    } finally {
      await session.close();
    }
  });

  test('is read as the desktop\'s form is', async () => {
    const trees = [];
    for (const touchScreen of [false, true]) {
      const session = await open(touchScreen ? SCREENS[1] : { width: 400, height: 400, ratio: 1 }, { touch: touchScreen });
      try {
        trees.push(await session.accessibilityTree());
      } finally {
        await session.close();
      }
    }
    assert.deepEqual(trees[1], trees[0]);
  });
});

describe('turning a phone', () => {
  test('gives the form the room of each way up, and back exactly where it was, turn after turn', async () => {
    const [upright, onItsSide] = [SCREENS[1], SCREENS[3]];
    const session = await open(upright);
    try {
      await session.page.touchscreen.tap(...await centreOfNamed(session, 'Segmento a'));
      await session.settle();
      const first = await layout(session);
      const firstShot = await session.page.screenshot();
      let side;
      for (let turn = 0; turn < 4; turn++) {
        await session.page.setViewportSize({ width: onItsSide.width, height: onItsSide.height });
        await session.settle();
        const now = await layout(session);
        if (side) assert.deepEqual(now, side, `on its side, turn ${turn + 1}`);
        side = now;
        assert.ok(now.form.height <= onItsSide.height && now.form.height >= 0.94 * onItsSide.height,
                  `on its side the form is ${now.form.height} high`);
        assert.equal(now.scrolls, false);
        await session.page.setViewportSize({ width: upright.width, height: upright.height });
        await session.settle();
        assert.deepEqual(await layout(session), first, `upright again, turn ${turn + 1}`);
      }
      assert.ok(firstShot.equals(await session.page.screenshot()), 'the page\'s pixels after four turns are not the first ones');
      assert.deepEqual((await readForm(session)).bars, ['true', ...Array(6).fill('false')]);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});

describe('the first frame on a touch screen', () => {
  test('takes the room the form takes, so the form does not jump when it comes', async () => {
    const hold = holdProgram();
    const session = await open(SCREENS[1], { prepare: hold.prepare, program: false });
    try {
      const frame = await session.clientArea({ firstFrame: true });
      await hold.release();
      await session.waitForForm();
      const form = await session.clientArea();
      assert.deepEqual(frame, form);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});

describe('at twice the pixels per inch', () => {
  // A touch screen 440 wide gives the form 192 pixels per inch: every place
  // and size is doubled, as the desktop's form at ratio 2 shows every pixel
  // doubled. Inside the bars, across the option marks and the face round
  // them the two are the same; outlines (a pen a pixel wide), the focus mark
  // and the captions' edges are drawn at the new size and differ.
  test('the bars and the option marks are the desktop\'s twice-size pixels', async () => {
    const shots = [];
    for (const touchScreen of [false, true]) {
      const session = touchScreen
        ? await open({ width: 440, height: 900, ratio: 1 })
        : await Session.open(browser, server.url, { viewport: { width: 500, height: 700 }, deviceScaleFactor: 2 });
      try {
        for (const bar of ['Segmento b', 'Segmento e']) {
          const point = await centreOfNamed(session, bar);
          if (touchScreen) await session.page.touchscreen.tap(...point);
          else await session.page.mouse.click(...point);
        }
        await session.settle();
        shots.push(await session.pixels());
        assert.deepEqual(session.errors, []);
      } finally {
        await session.close();
      }
    }
    const [desktop, scaled] = shots;
    assert.deepEqual([scaled.width, scaled.height], [desktop.width, desktop.height]);
    // In the form's own pixels at 96: the bars less their outlines, and the
    // options' marks (12 by 12 from 1 pixel in, centred on the option's 17).
    const regions = [
      ...BARS.map(([left, top, width, height]) => [left + 1, top + 1, width - 2, height - 2]),
      ...OPTIONS.map(([left, top]) => [left + 1, top + 2, 12, 12]),
    ];
    const wrong = [];
    for (const [left, top, width, height] of regions) {
      for (let y = 2 * top; y < 2 * (top + height); y++) {
        for (let x = 2 * left; x < 2 * (left + width); x++) {
          if (scaled.at(x, y).join() !== desktop.at(x, y).join()) wrong.push([x, y, scaled.at(x, y).join(), desktop.at(x, y).join()]);
        }
      }
    }
    assert.deepEqual(wrong.slice(0, 5), []);
  });
});

describe('the touch rules', () => {
  let session, bar;
  before(async () => {
    session = await open(SCREENS[1]);
    bar = await centreOfNamed(session, 'Segmento a');
  });
  after(async () => { await session.close(); });

  const barA = async () => (await readForm(session)).bars[0];

  test('a tap is one press, and two quick taps are two, with no zoom', async () => {
    await session.page.touchscreen.tap(...bar);
    await session.settle();
    assert.equal(await barA(), 'true');
    await session.page.touchscreen.tap(...bar);
    await session.page.touchscreen.tap(...bar);
    await session.settle();
    assert.equal(await barA(), 'true');
    assert.equal((await layout(session)).zoom, 1);
  });

  test('a long press is one press, and selects nothing and opens nothing', async () => {
    const before = await barA();
    await touch(session, bar, 1000);
    assert.notEqual(await barA(), before);
    assert.equal(await session.page.evaluate(() => getSelection().toString()), '');
    assert.deepEqual(session.errors, []);
  });

  // Two fingers moving apart over the form (the last test here: the page stays zoomed).
  test('a pinch still zooms the page', async () => {
    const cdp = await session.context.newCDPSession(session.page);
    const fingers = (apart) => [{ x: bar[0] - apart, y: bar[1], id: 0 }, { x: bar[0] + apart, y: bar[1], id: 1 }];
    try {
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(20) });
      for (let apart = 25; apart <= 120; apart += 5) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(apart) });
        await new Promise((done) => setTimeout(done, 16));
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    } finally {
      await cdp.detach();
    }
    await session.page.waitForFunction(() => visualViewport.scale > 1.5, null, { timeout: 5000 });
  });
});

describe('installing the site', () => {
  // In a profile of its own: a browser installs nothing from a private one.
  test('the browser finds nothing that keeps it from installing', async () => {
    const screen = SCREENS[1], profile = scratchDir('phone-profile-');
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM, args: CHROMIUM_FLAGS, headless: true, viewport: { width: screen.width, height: screen.height },
      deviceScaleFactor: screen.ratio, isMobile: true, hasTouch: true,
    });
    try {
      const page = context.pages()[0] || await context.newPage();
      await page.goto(server.url);
      // The service worker takes part in the checks: wait for it.
      await page.evaluate(() => navigator.serviceWorker.ready);
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    } finally {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  // A launcher crops a maskable icon to its own shape, keeping at least the
  // circle of 80 % of its size in the middle: the digit is all inside it,
  // and the icon is opaque to its edges.
  test('has icons of 192 and 512 pixels, and maskable ones with the digit inside the circle every mask keeps', () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(SITE, 'manifest.webmanifest'), 'utf8'));
    const sizes = (purpose) => manifest.icons.filter((icon) => (icon.purpose || 'any') === purpose).map((icon) => icon.sizes);
    for (const size of ['192x192', '512x512']) {
      assert.ok(sizes('any').includes(size), `no icon of ${size}`);
      assert.ok(sizes('maskable').includes(size), `no maskable icon of ${size}`);
    }
    for (const icon of manifest.icons) {
      const png = decodePng(fs.readFileSync(path.join(SITE, icon.src)));
      assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
      if (icon.purpose !== 'maskable') continue;
      assert.ok(png.opaque, `${icon.src} is not opaque`);
      const size = png.width, background = png.at(0, 0).join(), outside = [];
      for (let y = 0; y < size; y++) {
        for (let x = 0; x < size; x++) {
          const distance = Math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2);
          if (distance > 0.4 * size && png.at(x, y).join() !== background) outside.push([x, y]);
        }
      }
      assert.deepEqual(outside.slice(0, 5), [], `${icon.src} draws outside the circle every mask keeps`);
    }
  });
});
