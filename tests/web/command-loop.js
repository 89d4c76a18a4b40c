// The browser's side of the shared scenarios' WebDriver (tests/e2e/WebDriver.h):
// serves a site folder on 127.0.0.1, keeps one headless chromium with one
// profile, and reads one command a line on stdin; each command's answer
// goes to stdout before the next command is read.
//
//   node command-loop.js SITE [DEVICE_PIXEL_RATIO]
//
// Commands (places in the form's client coordinates, CSS pixels):
//   serve SITE            serves another site folder, percent-encoded, laid
//                         out as the first (a test-only build's), from now on
//   start [ARG...]        opens the page afresh (closing one still open) with
//                         the arguments, percent-encoded, as its address's query
//   area                  ok X Y WIDTH HEIGHT: the client area on the page
//   shot                  the client area as a PPM, a pixel a CSS pixel
//   click X Y BUTTON COUNT   BUTTON 1 left, 2 middle, 3 right
//   press X Y BUTTON | release X Y BUTTON
//   key KEYS              xdotool's names: "shift+Tab", "Right", "Return"
//   play JSON             a batch of steps, played with no wait between them:
//                         [{"click":[X,Y],"button":B,"count":N,"held":"ctrl"},
//                          {"drag":[X,Y,TO_X,TO_Y],"button":B}, {"key":"shift+Tab"}]
//   text TEXT             TEXT drawn by the browser in the site's face as a PPM
//   close                 closes the page as its user closes the tab
//   exit MILLISECONDS     ok CODE: 0 once the page is closed, 1 when its
//                         renderer crashed or it threw, -1 while it is open
//   box                   ok 1 while the page's error box is open, else ok 0
//   output                what the page wrote to its console since it was
//                         opened, a line each as a terminal shows a program's
// Answers: "ok [WORDS]", or "data N" and N bytes, or "error MESSAGE".
// At the end of stdin the browser and the server go and the loop ends.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { serve, launch, decodePng, carriedFile } = require('./driver');

const FACE = { name: 'MS Sans Serif', file: 'ms-sans-serif.woff2', pixels: 11 };
const FACE_COLOUR = '#d4d0c8';
const BUTTONS = { 1: 'left', 2: 'middle', 3: 'right' };
const MODIFIERS = { shift: 'Shift', ctrl: 'Control', control: 'Control', alt: 'Alt', super: 'Meta', meta: 'Meta' };
// xdotool's key names (X keysyms) that the browser names otherwise.
const KEYS = {
  Return: 'Enter', KP_Enter: 'Enter', Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
  space: 'Space', BackSpace: 'Backspace', Page_Up: 'PageUp', Page_Down: 'PageDown', Prior: 'PageUp',
  Next: 'PageDown', ISO_Left_Tab: 'Shift+Tab',
};
const BROWSER_KEYS = new Set(['Tab', 'Escape', 'Delete', 'Home', 'End', 'Insert',
  ...Array.from({ length: 12 }, (_, i) => `F${i + 1}`)]);

function browserKey(keys) {
  return keys.split('+').map((part) => {
    if (MODIFIERS[part.toLowerCase()]) return MODIFIERS[part.toLowerCase()];
    if (KEYS[part]) return KEYS[part];
    if (BROWSER_KEYS.has(part) || /^[\x21-\x7e]$/.test(part)) return part;
    throw new Error(`no browser key for "${part}" in "${keys}"`);
  }).join('+');
}

function ppm(width, height, rgb) {
  return Buffer.concat([Buffer.from(`P6\n${width} ${height}\n255\n`), rgb]);
}

// One pixel of each SCALE by SCALE block, the top left one: the form's pixels
// at any device pixel ratio, as the desktop drivers read a scaled screen.
function sample({ width, height, rgb }, scale) {
  const w = Math.floor(width / scale), h = Math.floor(height / scale);
  const out = Buffer.alloc(w * h * 3);
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) rgb.copy(out, (y * w + x) * 3, (y * scale * width + x * scale) * 3, (y * scale * width + x * scale) * 3 + 3);
  }
  return { width: w, height: h, rgb: out };
}

class Loop {
  constructor(site, scale) {
    this.site = site;
    this.scale = scale;
    this.page = null;
    this.output = [];
    this.fault = false;
  }

  async begin() {
    this.server = await serve(this.site);
    this.browser = await launch();
    this.context = await this.browser.newContext({ viewport: { width: 640, height: 480 }, deviceScaleFactor: this.scale });
  }

  async end() {
    await this.browser?.close();
    await this.server?.close();
  }

  async start(args) {
    if (this.page && !this.page.isClosed()) await this.page.close();
    this.output = [];
    this.fault = false;
    const page = await this.context.newPage();
    this.page = page;
    page.on('console', (message) => this.output.push(message.text()));
    page.on('pageerror', (error) => { this.fault = true; this.output.push(`uncaught: ${error}`); });
    page.on('crash', () => { this.fault = true; this.output.push('the page crashed'); });
    const query = args.length ? `?${args.join('&')}` : '';
    await page.goto(this.server.url + query);
    await page.waitForSelector('.form:not([hidden])', { timeout: 20000 });
    await this.settle();
  }

  // Until the next frame has painted what the last event changed.
  async settle() {
    await this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  }

  async area() {
    const box = await this.page.locator('.form').boundingBox();
    if (!box) throw new Error('the form is not on the page');
    return box;
  }

  // A client point on the page: the pixel's own corner, as a mouse on a
  // screen of whole CSS pixels gives it (the page puts the form on whole
  // pixels). Chromium finds the element under a point a fraction past a
  // pixel's corner as if at the next pixel while the event's clientX is the
  // pixel itself, so a point in the middle of the pixel left of an option
  // would be that option to the page's elements and not to the program.
  static at(box, x, y) { return [box.x + Number(x), box.y + Number(y)]; }

  async point(x, y) {
    return Loop.at(await this.area(), x, y);
  }

  // One step of a batch: a click of any button, once or more, with a
  // modifier held through it; a press released at another place; a key.
  async step(box, step) {
    const at = (x, y) => Loop.at(box, x, y);
    if (step.key) return this.page.keyboard.press(browserKey(step.key));
    const button = this.button(step.button);
    if (step.drag) {
      const [x, y, toX, toY] = step.drag;
      await this.page.mouse.move(...at(x, y));
      await this.page.mouse.down({ button });
      await this.page.mouse.move(...at(toX, toY));
      return this.page.mouse.up({ button });
    }
    const held = step.held && MODIFIERS[step.held];
    if (step.held && !held) throw new Error(`no modifier "${step.held}"`);
    if (held) await this.page.keyboard.down(held);
    await this.page.mouse.click(...at(...step.click), { button, clickCount: step.count || 1 });
    if (held) await this.page.keyboard.up(held);
  }

  button(number) {
    const button = BUTTONS[number];
    if (!button) throw new Error(`no button ${number}`);
    return button;
  }

  async shot() {
    const box = await this.area();
    const png = await this.page.screenshot({ clip: box, animations: 'disabled', caret: 'hide' });
    const { width, height, rgb } = sample(decodePng(png), this.scale);
    return ppm(width, height, rgb);
  }

  // The browser's own canvas text in the site's face, loaded from the site's
  // copy (carried in its page.js) into a blank page of its own: nothing of
  // the program's page takes part. Black on the face colour, the advance
  // wide and the face's line high.
  async text(text) {
    if (!this.textPage) {
      // A context of its own: a second page in the program's would be a
      // background tab, whose animation frames chromium holds back.
      this.textContext = await this.browser.newContext();
      this.textPage = await this.textContext.newPage();
      const face = carriedFile(fs.readFileSync(path.join(this.site, 'page.js')), FACE.file).toString('base64');
      await this.textPage.evaluate(async ({ name, face }) => {
        const bytes = Uint8Array.from(atob(face), (c) => c.charCodeAt(0));
        const loaded = await new FontFace(name, bytes).load();
        document.fonts.add(loaded);
      }, { name: FACE.name, face });
    }
    const drawn = await this.textPage.evaluate(({ text, face, colour, scale }) => {
      const font = `${face.pixels}px "${face.name}"`;
      const canvas = document.createElement('canvas');
      let context = canvas.getContext('2d');
      context.font = font;
      const metrics = context.measureText(text);
      const width = Math.ceil(metrics.width);
      const ascent = Math.round(metrics.fontBoundingBoxAscent);
      const height = Math.round(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
      canvas.width = width * scale;
      canvas.height = height * scale;
      context = canvas.getContext('2d');
      context.scale(scale, scale);
      context.fillStyle = colour;
      context.fillRect(0, 0, width, height);
      context.font = font;
      context.fillStyle = '#000000';
      context.fillText(text, 0, ascent);
      const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
      const rgb = [];
      for (let i = 0; i < rgba.length; i += 4) rgb.push(rgba[i], rgba[i + 1], rgba[i + 2]);
      return { width: canvas.width, height: canvas.height, rgb };
    }, { text, face: FACE, colour: FACE_COLOUR, scale: this.scale });
    const { width, height, rgb } = sample({ ...drawn, rgb: Buffer.from(drawn.rgb) }, this.scale);
    return ppm(width, height, rgb);
  }

  async exit(milliseconds) {
    if (!this.page) return -1;
    if (!this.page.isClosed()) {
      await new Promise((done) => {
        const timer = setTimeout(done, Number(milliseconds));
        this.page.once('close', () => { clearTimeout(timer); done(); });
      });
    }
    if (!this.page.isClosed()) return -1;
    return this.fault ? 1 : 0;
  }

  // One command; its answer: a string for "ok ...", a Buffer for data.
  async run(line) {
    const [command, ...words] = line.split(' ');
    switch (command) {
      case 'serve':
        await this.server?.close();
        this.site = decodeURIComponent(words[0]);
        this.server = await serve(this.site);
        return '';
      case 'start':
        await this.start(words.filter(Boolean));
        return '';
      case 'box':
        return (await this.page.locator('dialog.error-box[open]').count()) > 0 ? '1' : '0';
      case 'area': {
        const box = await this.area();
        return [box.x, box.y, box.width, box.height].map(Math.round).join(' ');
      }
      case 'shot':
        return this.shot();
      case 'click': {
        const [x, y, button, count] = words;
        await this.page.mouse.click(...await this.point(x, y), { button: this.button(button), clickCount: Number(count) });
        await this.settle();
        return '';
      }
      case 'press':
      case 'release': {
        const [x, y, button] = words;
        await this.page.mouse.move(...await this.point(x, y));
        if (command === 'press') await this.page.mouse.down({ button: this.button(button) });
        else await this.page.mouse.up({ button: this.button(button) });
        await this.settle();
        return '';
      }
      case 'key':
        await this.page.keyboard.press(browserKey(words.join(' ')));
        await this.settle();
        return '';
      case 'play': {
        const box = await this.area();
        for (const step of JSON.parse(line.slice('play '.length))) await this.step(box, step);
        await this.settle();
        return '';
      }
      case 'text':
        return this.text(line.slice('text '.length));
      case 'close':
        // A page has no exit code: one its user closed has ended as asked,
        // which the desktop programs report as exit code 0 (exit).
        if (this.page && !this.page.isClosed()) await this.page.close();
        return '';
      case 'exit':
        return String(await this.exit(words[0]));
      case 'output':
        return Buffer.from(this.output.map((line) => `${line}\n`).join(''));
      default:
        throw new Error(`no command "${command}"`);
    }
  }
}

async function main() {
  const [site, scale = '1'] = process.argv.slice(2);
  if (!site) throw new Error('usage: command-loop.js SITE [DEVICE_PIXEL_RATIO]');
  const loop = new Loop(site, Number(scale));
  await loop.begin();
  const answer = (value) => {
    if (Buffer.isBuffer(value)) process.stdout.write(Buffer.concat([Buffer.from(`data ${value.length}\n`), value]));
    else process.stdout.write(value ? `ok ${value}\n` : 'ok\n');
  };
  for await (const line of readline.createInterface({ input: process.stdin, crlfDelay: Infinity })) {
    try {
      answer(await loop.run(line));
    } catch (error) {
      process.stdout.write(`error ${String(error.message || error).split('\n')[0]}\n`);
    }
  }
  await loop.end();
}

main().catch((error) => {
  process.stderr.write(`command-loop: ${error.stack || error}\n`);
  process.exit(1);
});
