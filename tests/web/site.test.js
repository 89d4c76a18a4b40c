// The site in Chromium: the form as the page shows it, presses and keys,
// what assistive technology reads, the face's pixels, text selection, a
// device pixel ratio of 2, offline use, the first frame the page shows while
// the program loads, and a page whose program's files do not come. No page may log an error or a
// warning (the program's own reports are warnings).
//   DRAVOLIN_SITE=build-web/shell/web/site node --test tests/web/site.test.js
'use strict';

const assert = require('node:assert/strict');
const { after, before, describe, test } = require('node:test');
const fs = require('node:fs');
const path = require('node:path');
const { serve, launch, Session, flatten, changeCarried, holdProgram } = require('./driver');
const { recordFirstFrame, format, structure } = require('./first-frame');

const SITE = process.env.DRAVOLIN_SITE;
const { form: FORM, controls: CONTROLS, WIDTH, HEIGHT, BARS, OPTIONS, PANELS, LABELS } = require('./window');
const centre = ([left, top, width, height]) => [left + (width >> 1), top + (height >> 1)];
// The codes' texts (lblNormal, lblNegado) in the client area: each panel's
// second label, inside the panel's one-pixel border.
const CODES = PANELS.map(([left, top], panel) => [left + 1 + LABELS[panel][1].place[0], top + 1 + LABELS[panel][1].place[1]]);
// The option that has the focus, by its caption; 'form' for the form's own
// element, or the tag of whatever else has it.
const focused = (session) => session.page.evaluate(() => {
  const element = document.activeElement;
  if (!element.closest('.form')) return element.tagName;
  return element.getAttribute('role') === 'radio' ? element.getAttribute('aria-label') : 'form';
});
const selection = (session) => session.page.evaluate(() => getSelection().toString());
// The focus mark on an option: the face's colour inverted, dotted along the
// top of the box round its caption, a row below the option's top.
const marked = async (session, [left, top]) => {
  const shot = await session.pixels();
  return Array.from({ length: 24 }, (_, i) => shot.at(left + 16 + i, top + 1).join()).includes('43,47,55');
};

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

// What a screen reader reads of the form: the bars' pressed states, the
// checked option and the two code texts.
async function readForm(session) {
  const nodes = flatten(await session.accessibilityTree());
  const bars = nodes.filter((node) => /^Segmento [a-g]$/.test(node.name)).map((node) => node.pressed);
  const checked = nodes.filter((node) => node.role === 'radio' && node.checked === 'true').map((node) => node.name);
  const texts = nodes.filter((node) => node.role === 'StaticText').map((node) => node.name);
  return { bars, checked, texts };
}

describe('the page', () => {
  let session;
  before(async () => { session = await Session.open(browser, server.url); });
  after(async () => { await session.close(); });

  test('shows the form at its client size, titled, with the codes of no lit bar', async () => {
    const area = await session.clientArea();
    assert.deepEqual([area.width, area.height], [WIDTH, HEIGHT]);
    assert.equal(await session.page.title(), FORM.name);
    const form = await readForm(session);
    assert.deepEqual(form.bars, Array(7).fill('false'));
    assert.deepEqual(form.checked, ['BIN']);
    assert.deepEqual(form.texts, ['Cátodo Común', '00000000', 'Ánodo Común', '11111111']);
    assert.deepEqual(session.errors, []);
  });

  // The face's strike gives these widths and the 13-pixel line; a
  // substitute face misses them by a pixel or more.
  test('measures the captions in the form face as the form was designed', async () => {
    const measured = await session.page.evaluate(() => {
      const context = document.createElement('canvas').getContext('2d');
      context.font = '11px "MS Sans Serif"';
      return ['Cátodo Común', 'valor', 'Ánodo Común', 'Label2'].map((text) => {
        const metrics = context.measureText(text);
        return [metrics.width, metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent];
      });
    });
    assert.deepEqual(measured, [[70, 13], [23, 13], [67, 13], [32, 13]]);
  });

  test('draws the captions in two colours only: the face is pixels, not smoothed outlines', async () => {
    const shot = await session.pixels();
    const colours = new Set();
    // Label1's text within Panel1 (client origin 9, 241; label at 8, 10; 70 by 13).
    for (let y = 251; y < 264; y++) for (let x = 17; x < 87; x++) colours.add(shot.at(x, y).join());
    assert.deepEqual([...colours].sort(), ['0,0,0', '212,208,200']);
  });
});

describe('a press on a bar', () => {
  // Any button lights a bar; each press of a double click toggles it again.
  const cases = [
    { button: 'left', clicks: 1, lit: true },
    { button: 'right', clicks: 1, lit: true },
    { button: 'middle', clicks: 1, lit: true },
    { button: 'left', clicks: 2, lit: false },
    { button: 'right', clicks: 3, lit: true },
  ];
  let session;
  before(async () => { session = await Session.open(browser, server.url); });
  after(async () => { await session.close(); });

  for (const { button, clicks, lit } of cases) {
    test(`${button} button, ${clicks} click(s): bar a ${lit ? 'lit' : 'off'}`, async () => {
      await session.page.reload();
      await session.waitForForm();
      const [x, y] = centre(BARS[0]);
      await session.press(x, y, { button, clicks });
      const form = await readForm(session);
      assert.equal(form.bars[0], lit ? 'true' : 'false');
      assert.deepEqual(form.texts.slice(1, 2).concat(form.texts.slice(3)), lit ? ['00000001', '11111110'] : ['00000000', '11111111']);
      const pixel = (await session.pixels()).at(x, y);
      assert.deepEqual(pixel, lit ? [255, 0, 0] : [255, 255, 255]);
      assert.deepEqual(session.errors, []);
    });
  }

  test('every bar lights its own bit, and an option changes the base', async () => {
    await session.page.reload();
    await session.waitForForm();
    for (const bar of BARS) await session.press(...centre(bar));
    await session.press(OPTIONS[3][0] + 4, OPTIONS[3][1] + 8);
    const form = await readForm(session);
    assert.deepEqual(form.checked, ['HEX']);
    assert.deepEqual([form.texts[1], form.texts[3]], ['7f', '80']);
  });

  test('a press beside the bars changes nothing', async () => {
    await session.page.reload();
    await session.waitForForm();
    await session.press(5, 5);
    await session.press(BARS[0][0] - 1, BARS[0][1]);
    assert.deepEqual((await readForm(session)).bars, Array(7).fill('false'));
  });
});

describe('the keyboard', () => {
  // A page must not hold the keyboard: Tab from the only tab stop goes on
  // out of the form, and Tab or shift+Tab from outside comes back to the
  // checked option, whichever it is, and shows it focused.
  test('the arrows check the next option; Tab leaves the form from the checked one and comes back to it', async () => {
    const session = await Session.open(browser, server.url);
    try {
      await session.press(...centre(BARS[1]));
      await session.key('ArrowRight');
      assert.deepEqual((await readForm(session)).checked, ['OCT']);
      assert.deepEqual((await readForm(session)).texts[1], '2');
      await session.key('ArrowLeft');
      await session.key('ArrowLeft');
      assert.deepEqual((await readForm(session)).checked, ['HEX']);
      assert.equal(await focused(session), 'HEX');
      const steps = [['Tab', 'BODY', false], ['Shift+Tab', 'HEX', true], ['Tab', 'BODY', false], ['Tab', 'HEX', true]];
      for (const [key, where, mark] of steps) {
        await session.key(key);
        assert.equal(await focused(session), where, `after ${key}`);
        assert.equal(await marked(session, OPTIONS[3]), mark, `the focus mark after ${key}`);
      }
      await session.key('ArrowRight');
      assert.deepEqual((await readForm(session)).checked, ['BIN']);
      assert.equal(await focused(session), 'BIN');
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});

describe('what assistive technology reads, through the DevTools protocol', () => {
  let session;
  before(async () => { session = await Session.open(browser, server.url); });
  after(async () => { await session.close(); });

  // The texts under a node, each with the politeness of the live region it is in.
  const texts = (node, live) => (node.role === 'StaticText' ? [[node.name, live || null]]
    : (node.children || []).flatMap((child) => texts(child, node.live || live)));

  // tests/window.tsv, which every platform's check reads, in ARIA's
  // terms: a toggle is a button that is pressed or not, a label's text is
  // the group's static text.
  test('as the form opens, its tree is the one every platform\'s screen reader reads', async () => {
    const rows = CONTROLS;
    const aria = { toggle: 'button', radio: 'radio', grouping: 'group', text: 'StaticText' };
    const fresh = await Session.open(browser, server.url);
    try {
      const nodes = flatten(await fresh.accessibilityTree());
      const read = nodes.filter((node) => ['button', 'radio', 'group'].includes(node.role)).flatMap((node) => [
        [1, node.role, node.name, node.role === 'button' ? node.pressed === 'true' : node.checked === 'true', !!node.focusable],
        ...(node.role === 'group' ? texts(node).map(([text]) => [2, 'StaticText', text, false, false]) : [])]);
      // The page reads a parent's windowed controls (the options, the
      // panels and their texts) before its graphic ones (the bars).
      const graphic = (row) => row.role === 'toggle';
      const order = [...rows.filter((row) => !graphic(row)), ...rows.filter(graphic)];
      assert.deepEqual(read, order.map((row) => [row.level, aria[row.role], row.name, row.states.includes('checked'),
                                                 row.states.includes('focusable')]));
      // Places: a control's in the client area, a label's text in its panel's client area.
      const places = await fresh.page.evaluate(() => {
        const client = document.querySelector('.form .client') || document.querySelector('.form');
        const box = (element, inside) => {
          const r = element.getBoundingClientRect(), o = inside.getBoundingClientRect();
          return [r.left - o.left, r.top - o.top, r.width, r.height].map(Math.round);
        };
        return Object.fromEntries([...document.querySelectorAll('.form [aria-label]')].flatMap((element) => {
          const entries = [[element.getAttribute('aria-label'), box(element, element.closest('.panel') && element.closest('.panel') !== element ? element.closest('.panel') : client)]];
          if (element.classList.contains('panel')) {
            const inner = element.firstChild;
            for (const text of element.querySelectorAll('.text')) entries.push([`in ${element.getAttribute('aria-label')}: ${text.textContent}`, box(text, inner)]);
          }
          return entries;
        }));
      });
      let panel = '';
      for (const row of rows) {
        if (row.level === 1 && row.role === 'grouping') panel = row.name;
        const key = row.level === 1 ? row.name : `in ${panel}: ${row.name}`;
        assert.deepEqual(places[key], row.place, `${key} is at its place`);
      }
    } finally {
      await fresh.close();
    }
  });

  test('bars are toggle buttons, the options one radio group, each panel a group named by its caption with its code in a polite live region', async () => {
    await session.press(...centre(BARS[2]));
    await session.press(...centre(BARS[6]));
    const nodes = flatten(await session.accessibilityTree());
    assert.deepEqual(nodes.filter((node) => node.role === 'button').map((node) => [node.name, node.pressed]),
      ['a', 'b', 'c', 'd', 'e', 'f', 'g'].map((bar) => [`Segmento ${bar}`, 'cg'.includes(bar) ? 'true' : 'false']));
    const groups = nodes.filter((node) => node.role === 'radiogroup');
    assert.equal(groups.length, 1);
    assert.deepEqual(flatten(groups[0]).filter((node) => node.role === 'radio').map((node) => [node.name, node.checked]),
      [['BIN', 'true'], ['OCT', 'false'], ['DEC', 'false'], ['HEX', 'false']]);
    assert.equal(nodes.filter((node) => node.role === 'radio').length, 4, 'no option outside the group');
    assert.deepEqual(nodes.filter((node) => node.role === 'group').map((node) => [node.name, texts(node)]), [
      ['Cátodo Común', [['Cátodo Común', 'polite'], ['01000100', 'polite']]],
      ['Ánodo Común', [['Ánodo Común', 'polite'], ['10111011', 'polite']]],
    ]);
    assert.deepEqual(session.errors, []);
  });

  // A live region made anew, or taken out and put back, may be read out
  // again or not at all: a press changes the codes' text and nothing else.
  test('a press or a base rewrites the texts inside the live regions, which stay', async () => {
    await session.page.evaluate(() => {
      window.changes = [];
      window.observer = new MutationObserver((records) => {
        for (const record of records) {
          const nodes = [...record.addedNodes, ...record.removedNodes];
          if (nodes.some((node) => node.nodeType === 1 && (node.matches('[aria-live]') || node.querySelector('[aria-live]'))))
            window.changes.push('a live region moved');
          else if (record.target.closest?.('[aria-live]') || record.target.parentNode?.closest('[aria-live]'))
            window.changes.push(record.target.textContent);
        }
      });
      window.observer.observe(document.querySelector('.form'), { subtree: true, childList: true, characterData: true });
    });
    await session.press(...centre(BARS[0]));
    await session.press(OPTIONS[3][0] + 4, OPTIONS[3][1] + 8);
    await session.press(...centre(BARS[0]));
    const changes = await session.page.evaluate(() => { window.observer.disconnect(); return window.changes; });
    assert.deepEqual(changes, ['01000101', '10111010', '45', 'ba', '44', 'bb']);
  });
});

describe('a screen reader\'s press', () => {
  // The browser sends assistive technology's action as a click with no mouse
  // behind it (a click count of 0): it goes through the program's one rule
  // for a screen reader's press, once; a mouse's click is its press alone.
  test('toggles a bar once and checks an option, leaving the focus where it was; a mouse click is one press', async () => {
    const session = await Session.open(browser, server.url);
    try {
      const action = (name) => session.page.evaluate((label) => {
        document.querySelector(`.form [aria-label="${label}"]`).click();
      }, name);
      await action('Segmento a');
      await action('HEX');
      await session.settle();
      assert.deepEqual(await focused(session), 'BIN');
      let form = await readForm(session);
      assert.deepEqual([form.bars[0], form.checked, form.texts[1]], ['true', ['HEX'], '01']);
      // The label's text takes mouse presses (for selecting): a click there
      // reaches the program as its press, not also as an action.
      await session.press(CODES[0][0] + 4, CODES[0][1] + 6);
      await session.press(...centre(BARS[0]));
      form = await readForm(session);
      assert.deepEqual([form.bars[0], form.texts[1]], ['false', '00']);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});

describe('text selection', () => {
  // The codes' text lies over the painted one in the same face: selected,
  // it shows in the highlight colours with its glyphs exactly where the
  // painted ones were, and copies; the focus stays where it was, shown as it
  // was, and the keys still reach the options.
  test('a double click on a code selects it over the painted text, and Ctrl+C copies it', async () => {
    const session = await Session.open(browser, server.url);
    try {
      await session.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
      const before = await session.pixels();
      assert.ok(await marked(session, OPTIONS[0]));
      const [x, y] = CODES[1];
      await session.press(x + 10, y + 6, { clicks: 2 });
      assert.equal(await selection(session), '11111111');
      const after = await session.pixels();
      const wrong = [];
      for (let row = y; row < y + 13; row++) {
        for (let col = x; col < x + 48; col++) {
          const expected = before.at(col, row).join() === '0,0,0' ? '255,255,255' : '10,36,106';
          if (after.at(col, row).join() !== expected) wrong.push([col, row]);
        }
      }
      assert.deepEqual(wrong, []);
      await session.key('Control+C');
      assert.equal(await session.page.evaluate(() => navigator.clipboard.readText()), '11111111');
      assert.equal(await focused(session), 'BIN');
      assert.ok(await marked(session, OPTIONS[0]));
      await session.key('ArrowRight');
      assert.deepEqual((await readForm(session)).checked, ['OCT']);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });

  test('a press on a bar or beside them selects no text, whatever the press', async () => {
    const session = await Session.open(browser, server.url);
    const drag = async (from, to) => {
      const area = await session.clientArea();
      await session.page.mouse.move(area.x + from[0] + 0.5, area.y + from[1] + 0.5);
      await session.page.mouse.down();
      await session.page.mouse.move(area.x + to[0] + 0.5, area.y + to[1] + 0.5, { steps: 5 });
      await session.page.mouse.up();
      await session.settle();
    };
    const [codeX, codeY] = CODES[1];
    const presses = [
      ['a double click on bar a', () => session.press(...centre(BARS[0]), { clicks: 2 })],
      ['a triple click on bar d', () => session.press(...centre(BARS[3]), { clicks: 3 })],
      ['a drag from bar g across both codes', () => drag(centre(BARS[6]), [codeX + 40, codeY + 6])],
      ['a drag from beside the bars across both codes', () => drag([20, 20], [codeX + 40, codeY + 6])],
      ['a double click on an option', () => session.press(OPTIONS[1][0] + 24, OPTIONS[1][1] + 8, { clicks: 2 })],
    ];
    try {
      for (const [what, press] of presses) {
        await session.page.evaluate(() => getSelection().removeAllRanges());
        await press();
        assert.equal(await selection(session), '', what);
      }
    } finally {
      await session.close();
    }
  });
});

describe('the browser\'s own menus and scrolling', () => {
  // Every right press and middle press over the form is the program's: the
  // page's context menu never opens and middle-button scrolling never starts.
  test('no context menu and no middle-button scrolling anywhere over the form', async () => {
    const session = await Session.open(browser, server.url);
    try {
      await session.page.evaluate(() => {
        window.seen = [];
        // Read once the event has gone through every listener.
        const note = (event) => setTimeout(() => window.seen.push([event.type, event.button, event.defaultPrevented]));
        addEventListener('contextmenu', note, true);
        addEventListener('mousedown', (event) => { if (event.button === 1) note(event); }, true);
      });
      const places = [centre(BARS[0]), [20, 20], [OPTIONS[1][0] + 24, OPTIONS[1][1] + 8], [CODES[0][0] + 10, CODES[0][1] + 6],
        [8, 250], [100, 316]];
      for (const place of places) {
        await session.press(...place, { button: 'right' });
        await session.press(...place, { button: 'middle' });
      }
      const seen = await session.page.evaluate(() => window.seen);
      assert.deepEqual(seen, places.flatMap(() => [['contextmenu', 2, true], ['mousedown', 1, true]]));
    } finally {
      await session.close();
    }
  });
});

describe('at a device pixel ratio of 2', () => {
  // The page centres the form at half a pixel in a viewport 400 wide: the
  // form must still be drawn on whole pixels, every one a 2 by 2 block of the
  // ratio 1 form's; the option marks and the focus mark too.
  test('the form is the ratio 1 form with every pixel doubled', async () => {
    const shots = [];
    for (const deviceScaleFactor of [1, 2]) {
      const session = await Session.open(browser, server.url, { viewport: { width: 400, height: 400 }, deviceScaleFactor });
      try {
        for (const bar of [BARS[1], BARS[4]]) await session.press(...centre(bar));
        await session.press(OPTIONS[3][0] + 4, OPTIONS[3][1] + 8);
        shots.push(await session.pixels());
        assert.deepEqual(session.errors, []);
      } finally {
        await session.close();
      }
    }
    const [one, two] = shots;
    assert.deepEqual([two.width, two.height], [2 * WIDTH, 2 * HEIGHT]);
    const wrong = [];
    for (let y = 0; y < HEIGHT; y++) {
      for (let x = 0; x < WIDTH; x++) {
        const pixel = one.at(x, y).join();
        if ([[0, 0], [1, 0], [0, 1], [1, 1]].some(([dx, dy]) => two.at(2 * x + dx, 2 * y + dy).join() !== pixel)) wrong.push([x, y]);
      }
    }
    assert.deepEqual(wrong.slice(0, 10), []);
  });
});

describe('at a device pixel ratio of 1.5', () => {
  // 211 CSS pixels are 316.5 device pixels there: the bars' outlines and
  // the option marks must still fall on whole device pixels, not be
  // smoothed into the face, across every bar and option.
  test('every outline is on whole device pixels, with no colour between the face, white, black and the marks\'', async () => {
    const session = await Session.open(browser, server.url, { deviceScaleFactor: 1.5 });
    try {
      await session.press(...centre(BARS[1]));
      const shot = await session.pixels();
      const allowed = new Set(['212,208,200', '255,255,255', '0,0,0', '255,0,0', '128,128,128', '64,64,64']);
      const lines = [
        ...[72, 152].map((y) => ({ name: `row ${y}`, points: Array.from({ length: shot.width }, (_, x) => [x, Math.round(y * 1.5)]) })),
        ...[104, 144].map((x) => ({ name: `column ${x}`, points: Array.from({ length: Math.round(210 * 1.5) }, (_, y) => [Math.round(x * 1.5), y]) })),
        { name: 'the options\' marks', points: OPTIONS.flatMap(([left, top, , height]) => Array.from({ length: 18 }, (_, i) => [Math.round((left + 1) * 1.5) + i, Math.round((top + height / 2) * 1.5)])) },
      ];
      for (const line of lines) {
        const blended = line.points.filter(([x, y]) => !allowed.has(shot.at(x, y).join()));
        assert.deepEqual(blended.slice(0, 5).map(([x, y]) => [x, y, shot.at(x, y).join()]), [], line.name);
      }
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});

describe('a zoom', () => {
  test('paints every canvas again at the new device pixel ratio, not stretched', async () => {
    const session = await Session.open(browser, server.url);
    try {
      const canvases = () => session.page.evaluate(() => [...document.querySelectorAll('.form canvas')]
        .map((canvas) => `${canvas.width}x${canvas.height} for ${canvas.style.width} by ${canvas.style.height}`));
      assert.equal((await canvases())[0], `${WIDTH}x${HEIGHT} for ${WIDTH}px by ${HEIGHT}px`);
      const cdp = await session.context.newCDPSession(session.page);
      await cdp.send('Emulation.setDeviceMetricsOverride', { width: 400, height: 400, deviceScaleFactor: 2, mobile: false });
      // A zoom changes the page's size in CSS pixels too, which the
      // browser tells the page; the emulated ratio alone does not.
      await session.page.waitForFunction(() => devicePixelRatio === 2);
      await session.page.evaluate(() => dispatchEvent(new Event('resize')));
      await session.settle();
      const zoomed = await canvases();
      assert.equal(zoomed[0], `${2 * WIDTH}x${2 * HEIGHT} for ${WIDTH}px by ${HEIGHT}px`);
      for (const canvas of zoomed) {
        const [, width, height, cssWidth, cssHeight] = canvas.match(/(\d+)x(\d+) for (\d+)px by (\d+)px/).map(Number);
        assert.deepEqual([width, height], [2 * cssWidth, 2 * cssHeight], canvas);
      }
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});

describe('the first frame, shown while the program loads', () => {
  const FIRST_FRAME = path.join(__dirname, '..', '..', 'shell', 'web', 'first-frame.html');
  // Its pictures are checked by their pixels, below: a newer browser may
  // encode the same pixels otherwise.
  test('is made of what the program shows first, as recorded in the site', async () => {
    const recorded = structure(format(await recordFirstFrame(browser, server.url)));
    assert.ok(recorded === structure(fs.readFileSync(FIRST_FRAME, 'utf8')),
              `the program's first frame is no longer ${FIRST_FRAME}: record it again with make first-frame`);
  });

  // The browser ends a picture on a whole CSS pixel and blends a border
  // that ends on half a device pixel with what is under it: at 1.5 the
  // frame's last column (device pixel 316 of 317) and the rows where the
  // panels' bottom borders end may differ from the canvases' pixels.
  const halfPixels = (width) => ({ columns: [width - 1], rows: [240 + 33, 280 + 33].map((bottom) => Math.floor(bottom * 1.5)) });
  const differing = (played, live) => {
    const points = [];
    for (let y = 0; y < live.height; y++) {
      for (let x = 0; x < live.width; x++) if (played.at(x, y).join() !== live.at(x, y).join()) points.push([x, y]);
    }
    return points;
  };

  test('has the program\'s pixels at ratios 1, 1.5 and 2, but for half pixels at 1.5, and nothing of it is read out', async () => {
    for (const deviceScaleFactor of [1, 1.5, 2]) {
      const hold = holdProgram();
      const session = await Session.open(browser, server.url, { deviceScaleFactor, prepare: hold.prepare, program: false });
      try {
        const played = await session.pixels({ firstFrame: true });
        const tree = flatten(await session.accessibilityTree());
        assert.deepEqual(tree.filter((node) => /Segmento|BIN|Cátodo/.test(node.name)), []);
        await hold.release();
        await session.waitForForm();
        assert.equal(await session.page.locator('.first-frame').count(), 0);
        const live = await session.pixels();
        const half = deviceScaleFactor === 1.5 ? halfPixels(live.width) : { columns: [], rows: [] };
        const wrong = differing(played, live).filter(([x, y]) => !half.columns.includes(x) && !half.rows.includes(y));
        assert.deepEqual(wrong.slice(0, 5), [], `the first frame differs from the program's at ratio ${deviceScaleFactor} ` +
                         `in ${wrong.length} pixels: record it again with make first-frame`);
        assert.deepEqual(session.errors, []);
      } finally {
        await session.close();
      }
    }
  });

  // At ratios 1 and 2 the style sheet places it before the page's script
  // has come, where it stays once the script has come; at 1.5 (where the
  // nearest whole device pixel may be a CSS pixel further) it waits for
  // the script to place it.
  // Odd and even room left over either way round the frame.
  test('is painted on whole device pixels, as the form is, from its first paint on', async () => {
    for (const [deviceScaleFactor, viewport] of [[1, { width: 400, height: 400 }], [1, { width: 401, height: 401 }],
                                                 [2, { width: 401, height: 400 }], [1.5, { width: 400, height: 400 }]]) {
      const hold = holdProgram();
      const prepare = async (page) => {
        await hold.prepare(page);
        // The page's script is held back until the frame's first animation
        // frame has passed, which is where the browser paints it first.
        let looked;
        const lookedAt = new Promise((done) => { looked = done; });
        await page.exposeFunction('lookedAtFirstFrame', () => looked());
        await page.route('**/page.js', async (route) => { await lookedAt; await route.fallback(); });
        await page.addInitScript(() => {
          const look = () => {
            const frame = document.querySelector('.first-frame');
            if (frame && window.asRead === undefined) {
              window.asRead = getComputedStyle(frame).visibility;
              window.lookedAtFirstFrame();
            }
            if (frame && getComputedStyle(frame).visibility === 'visible') {
              const box = frame.getBoundingClientRect();
              window.firstPlace = [box.left, box.top];
            } else requestAnimationFrame(look);
          };
          requestAnimationFrame(look);
        });
      };
      const session = await Session.open(browser, server.url, { deviceScaleFactor, viewport, prepare, program: false });
      try {
        // Set at the first animation frame that shows it, which may come
        // after the page's script has kept it.
        await session.page.waitForFunction(() => window.firstPlace);
        const [asRead, first, placed] = await session.page.evaluate(() => {
          const box = document.querySelector('.first-frame').getBoundingClientRect();
          return [window.asRead, window.firstPlace, [box.left, box.top]];
        });
        const where = `at ratio ${deviceScaleFactor} in ${viewport.width} by ${viewport.height}`;
        assert.equal(asRead, deviceScaleFactor === 1.5 ? 'hidden' : 'visible', `before the page's script ${where}`);
        assert.ok(first.every((value) => Number.isInteger(value) && Number.isInteger(value * deviceScaleFactor)),
                  `the first frame was first painted at ${first} ${where}`);
        assert.deepEqual(first, placed, `where it was first painted and where the page's script placed it ${where}`);
        await hold.release();
      } finally {
        await session.close();
      }
    }
  });

  test('a bar and an option pressed before the program is up take effect once it is, in their order', async () => {
    const hold = holdProgram();
    const session = await Session.open(browser, server.url, { prepare: hold.prepare, program: false });
    try {
      await session.press(...centre(BARS[6]), { firstFrame: true });
      await session.press(OPTIONS[3][0] + 4, OPTIONS[3][1] + 8, { firstFrame: true });
      await session.press(...centre(BARS[0]), { firstFrame: true, clicks: 2 });
      await hold.release();
      await session.waitForForm();
      await session.settle();
      const form = await readForm(session);
      assert.deepEqual(form.bars, ['false', 'false', 'false', 'false', 'false', 'false', 'true']);
      assert.deepEqual(form.checked, ['HEX']);
      assert.equal(await focused(session), 'HEX');
      assert.deepEqual([form.texts[1], form.texts[3]], ['40', 'bf']);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
  // Right, Right from BIN checks DEC, HEX pressed then and Left back to
  // DEC: kept out of order, the keys would end on BIN or OCT, or on HEX.
  test('keys pressed before the program is up go to the form in their order among the presses', async () => {
    const hold = holdProgram();
    const session = await Session.open(browser, server.url, { prepare: hold.prepare, program: false });
    try {
      await session.press(...centre(BARS[6]), { firstFrame: true });
      await session.key('ArrowRight');
      await session.key('ArrowRight');
      await session.press(OPTIONS[3][0] + 4, OPTIONS[3][1] + 8, { firstFrame: true });
      await session.key('ArrowLeft');
      await hold.release();
      await session.waitForForm();
      await session.settle();
      const form = await readForm(session);
      assert.deepEqual(form.bars, ['false', 'false', 'false', 'false', 'false', 'false', 'true']);
      assert.deepEqual(form.checked, ['DEC']);
      assert.equal(await focused(session), 'DEC');
      assert.deepEqual([form.texts[1], form.texts[3]], ['64', '191']);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});

describe('screenshots', () => {
  test('a PPM of the client area has its size and the same pixels as the PNG', async () => {
    const session = await Session.open(browser, server.url);
    try {
      const ppm = await session.screenshot({ format: 'ppm' });
      const header = `P6\n${WIDTH} ${HEIGHT}\n255\n`;
      assert.equal(ppm.subarray(0, header.length).toString('latin1'), header);
      const pixels = await session.pixels();
      assert.ok(ppm.subarray(15).equals(pixels.rgb));
      assert.deepEqual(pixels.at(0, 0), [212, 208, 200]);
    } finally {
      await session.close();
    }
  });
});

describe('a site whose program\'s files cannot be used', () => {
  // page.js carries the program's files; the page names the one it could
  // not use in its error box, with the browser's reason where it gives one.
  // Without its code the program cannot run and the first frame stays;
  // without its face it runs, in the fallback face.
  const cases = [
    ['Dravolin.js', 'var Module = ;', /^No se pudo cargar Dravolin\.js \(.+\)\.$/, false],
    ['Dravolin.wasm', 'not the code', /^No se pudo cargar Dravolin\.wasm \(.+\)\.$/, false],
    ['ms-sans-serif.woff2', 'not a face', /^No se pudo cargar ms-sans-serif\.woff2\.$/, true],
  ];
  for (const [file, bytes, message, runs] of cases) {
    test(`says so when ${file} cannot be used`, async () => {
      // A program that runs may replace its first frame before the test
      // looks for it, so there the test waits for the form instead.
      const prepare = changeCarried(file, () => bytes);
      const session = await Session.open(browser, server.url, { prepare, program: runs });
      try {
        const box = session.page.getByRole('alertdialog', { name: 'Dravolin' });
        await box.waitFor({ timeout: 20000 });
        assert.match(await box.locator('p').textContent(), message);
        if (runs) await session.waitForForm();
        else assert.equal(await session.page.locator('.first-frame').count(), 1);
      } finally {
        await session.close();
      }
    });
  }
});

describe('a site whose page script does not come', () => {
  // Nothing of the page's own can say so then but the page itself, where
  // the form would be; the first frame goes, since it would take no press.
  test('says so where the form would be', async () => {
    const context = await browser.newContext({ viewport: { width: 400, height: 400 } });
    try {
      const page = await context.newPage();
      await page.route('**/page.js', (route) => route.abort());
      await page.goto(server.url);
      const error = page.locator('#desktop .page-error');
      await error.waitFor({ timeout: 20000 });
      assert.equal(await error.textContent(), 'No se pudo cargar page.js.');
      assert.equal(await page.locator('.first-frame').count(), 0);
    } finally {
      await context.close();
    }
  });
});

describe('the program\'s start', () => {
  // The page starts the program after its first frame is painted, and
  // also when it paints none: hidden from the start, or shown but given no
  // animation frame (an iframe out of view).
  const cases = [
    ['in a page hidden from the start', () => Object.defineProperty(Document.prototype, 'hidden', { get: () => true })],
    ['in a page given no animation frame', () => {
      const later = window.requestAnimationFrame;
      let first = true;
      window.requestAnimationFrame = (callback) => (first ? (first = false, 0) : later(callback));
    }],
  ];
  for (const [name, script] of cases) {
    test(`comes ${name}`, async () => {
      const session = await Session.open(browser, server.url, { prepare: (page) => page.addInitScript(script) });
      try {
        assert.equal(await session.page.locator('.first-frame').count(), 0);
        assert.deepEqual(session.errors, []);
      } finally {
        await session.close();
      }
    });
  }
});

describe('offline', () => {
  test('the page comes back from the service worker with the network cut', async () => {
    const own = await serve(SITE);
    const session = await Session.open(browser, own.url);
    try {
      await session.reloadOffline(() => own.close());
      await session.press(...centre(BARS[6]));
      const form = await readForm(session);
      assert.equal(form.bars[6], 'true');
      assert.deepEqual([form.texts[1], form.texts[3]], ['01000000', '10111111']);
      assert.deepEqual(session.errors, []);
    } finally {
      await session.close();
    }
  });
});
