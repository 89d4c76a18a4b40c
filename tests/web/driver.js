// Drives the site in Debian's chromium, headless: serves a site folder on
// 127.0.0.1, opens the page, presses at points of the form's client area
// with any button and click count, sends keys, takes screenshots of the
// client area (PNG or PPM), reads the accessibility tree through the
// DevTools protocol and reloads the page offline. Never downloads a browser.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium } = require('playwright-core');

const CHROMIUM = process.env.DRAVOLIN_CHROMIUM || '/usr/bin/chromium';
// Headless chromium still makes each window's address bar, whose suggestion
// list is a page of its own: it loads in a renderer of its own with many a
// new window, on the same cores as the page starting beside it (seen in
// traces: 124 ms of that renderer's main thread before one of our page's
// first paint). Nothing here has an address bar to type into.
const CHROMIUM_FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup'];

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.woff2': 'font/woff2', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8', '.json': 'application/json',
};

// A static server of a folder on 127.0.0.1 at a free port (or the one
// given). gzip: answer with gzip-encoded bodies when the browser takes them,
// as a real host would. Counts the requests and bytes it answers, and logs
// each path with its bytes.
function serve(folder, { port = 0, gzip = false } = {}) {
  const root = path.resolve(folder);
  const stats = { requests: 0, bytes: 0, log: [] };
  const compressed = new Map();
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) { response.writeHead(403).end(); return; }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (error, body) => {
      if (error) { response.writeHead(404).end(); return; }
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        // Compressed once, as a host serves precompressed files: compressing
        // on each request would hold every other answer back meanwhile.
        const key = `${file}@${fs.statSync(file).mtimeMs}`;
        if (!compressed.has(key)) compressed.set(key, zlib.gzipSync(body, { level: 9 }));
        body = compressed.get(key);
        headers['Content-Encoding'] = 'gzip';
      }
      stats.requests += 1;
      stats.bytes += body.length;
      stats.log.push({ path: url.pathname, bytes: body.length });
      response.writeHead(200, { ...headers, 'Content-Length': body.length }).end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const address = server.address();
      resolve({
        url: `http://127.0.0.1:${address.port}/`,
        stats,
        close: () => new Promise((done) => { server.closeAllConnections(); server.close(() => done()); }),
      });
    });
  });
}

// args: flags of the caller's own, after the common ones.
async function launch({ args = [] } = {}) {
  return chromium.launch({ executablePath: CHROMIUM, args: [...CHROMIUM_FLAGS, ...args], headless: true });
}

const BUTTONS = { left: 'left', right: 'right', middle: 'middle' };

// One page of the site in a fresh browser context (its own profile and caches).
class Session {
  // prepare(page) runs before the page is opened (to hold back a file, say);
  // program false waits for the first frame the page shows instead of
  // the program's form.
  // touch: a phone or tablet's screen, touch only (a coarse pointer, the
  // meta viewport read).
  static async open(browser, url, { viewport = { width: 400, height: 400 }, deviceScaleFactor = 1,
                                    touch = false, prepare = async () => {}, program = true } = {}) {
    const context = await browser.newContext({ viewport, deviceScaleFactor, isMobile: touch, hasTouch: touch });
    const page = await context.newPage();
    const session = new Session(context, page);
    page.on('pageerror', (error) => session.errors.push(String(error)));
    // The program's own reports (stderr) come as warnings.
    page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'warning') session.errors.push(message.text());
    });
    await prepare(page);
    await page.goto(url, { waitUntil: program ? 'load' : 'commit' });
    if (program) await session.waitForForm();
    else {
      // The first frame, once the page's script keeps its presses (and has
      // placed it as the form will be where the style sheet does not).
      await session.page.waitForSelector('.first-frame.kept', { timeout: 20000 });
    }
    return session;
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
  }

  // The form is shown and painted: its element is visible and a frame has passed.
  async waitForForm() {
    await this.page.waitForSelector('.form:not([hidden])', { timeout: 20000 });
    await this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  }

  // The client area's place on the page and its size, in CSS pixels.
  async clientArea({ firstFrame = false } = {}) {
    const box = await this.page.locator(firstFrame ? '.first-frame' : '.form').boundingBox();
    return { x: box.x, y: box.y, width: box.width, height: box.height };
  }

  // A press and release at a client point; clicks 2 is a double click.
  async press(x, y, { button = 'left', clicks = 1, firstFrame = false } = {}) {
    if (!BUTTONS[button]) throw new Error(`no button ${button}`);
    const area = await this.clientArea({ firstFrame });
    await this.page.mouse.click(area.x + x + 0.5, area.y + y + 0.5, { button, clickCount: clicks });
    await this.settle();
  }

  // A key by its name ("Tab", "ArrowRight", "Shift+Tab", " ").
  async key(name) {
    await this.page.keyboard.press(name);
    await this.settle();
  }

  // Until the next frame has painted what the last event changed.
  async settle() {
    await this.page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  }

  // The client area's pixels: PNG bytes, or with format 'ppm' a binary PPM.
  async screenshot({ format = 'png' } = {}) {
    const area = await this.clientArea();
    const png = await this.page.screenshot({ clip: area, animations: 'disabled', caret: 'hide' });
    return format === 'ppm' ? pngToPpm(png) : png;
  }

  async pixels({ firstFrame = false } = {}) {
    return decodePng(await this.page.screenshot({ clip: await this.clientArea({ firstFrame }) }));
  }

  // The whole accessibility tree as Chromium's DevTools protocol gives it,
  // pruned to what assistive technology reads: {role, name, checked,
  // pressed, live, children}; live is a live region's politeness, on the
  // region's own node.
  async accessibilityTree() {
    const cdp = await this.context.newCDPSession(this.page);
    try {
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      return pruneTree(nodes);
    } finally {
      await cdp.detach();
    }
  }

  // Waits until the service worker controls the page and has cached the
  // site, then cuts the network (and calls cut, which may stop the server)
  // and reloads.
  async reloadOffline(cut = async () => {}) {
    await this.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done, { once: true }));
      }
    });
    await this.context.setOffline(true);
    await cut();
    await this.page.reload();
    await this.waitForForm();
  }

  async close() { await this.context.close(); }
}

function pruneTree(nodes) {
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const property = (node, name) => {
    const found = (node.properties || []).find((p) => p.name === name);
    return found ? found.value.value : undefined;
  };
  const visit = (node) => {
    const children = (node.childIds || []).map((id) => byId.get(id)).filter(Boolean).flatMap(visit);
    if (node.ignored) return children;
    const entry = { role: node.role && node.role.value, name: node.name ? node.name.value : '' };
    const checked = property(node, 'checked');
    const pressed = property(node, 'pressed');
    const live = property(node, 'live');
    if (property(node, 'focusable')) entry.focusable = true;
    if (checked !== undefined) entry.checked = checked;
    if (pressed !== undefined) entry.pressed = pressed;
    if (live !== undefined) entry.live = live;
    if (children.length) entry.children = children;
    return [entry];
  };
  const root = nodes.find((node) => !node.parentId);
  return visit(root)[0];
}

// Every node of a pruned tree, depth first.
function flatten(tree) {
  return [tree, ...(tree.children || []).flatMap(flatten)];
}

// A non-interlaced 8-bit RGB or RGBA PNG, as screenshots are: {width, height,
// rgb, opaque}.
function decodePng(png) {
  let offset = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < png.length) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const body = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error('unexpected PNG kind');
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    offset += length + 12;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      rows[y * stride + x] = value & 0xFF;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  let opaque = true;
  for (let i = 0; i < width * height; i++) {
    rows.copy(rgb, i * 3, i * channels, i * channels + 3);
    if (channels === 4 && rows[i * 4 + 3] !== 255) opaque = false;
  }
  return { width, height, rgb, opaque, at: (x, y) => [...rgb.subarray((y * width + x) * 3, (y * width + x) * 3 + 3)] };
}

function pngToPpm(png) {
  const { width, height, rgb } = decodePng(png);
  return Buffer.concat([Buffer.from(`P6\n${width} ${height}\n255\n`), rgb]);
}

function scratchDir(prefix) {
  return fs.mkdtempSync(path.join(process.env.TEST_TMPDIR || os.tmpdir(), prefix));
}

// The program's files, carried in the site's page.js as base64 under their
// names: one file's bytes.
const carriedEntry = (name) => new RegExp(`^  '${name.replace(/\./g, '\\.')}': '([A-Za-z0-9+/=]*)',$`, 'm');
function carriedFile(script, name) {
  const found = String(script).match(carriedEntry(name));
  if (!found) throw new Error(`page.js carries no ${name}`);
  return Buffer.from(found[1], 'base64');
}

// prepare for Session.open: page.js with one carried file's bytes replaced
// by change(its bytes).
const changeCarried = (name, change) => (page) => page.route('**/page.js', async (route) => {
  const response = await route.fetch();
  const script = await response.text();
  const bytes = Buffer.from(change(carriedFile(script, name)));
  await route.fulfill({ response, body: script.replace(carriedEntry(name), `  '${name}': '${bytes.toString('base64')}',`) });
});

// The program's runtime held back, its script not run, until release() is
// called: the page's script runs, and the first frame keeps its presses.
function holdProgram() {
  const prepare = changeCarried('Dravolin.js', (program) =>
    `self.releaseProgram = function () { (0, eval)(${JSON.stringify(program.toString())}); };`);
  let page;
  return {
    prepare: (opened) => { page = opened; return prepare(opened); },
    release: async () => {
      await page.waitForFunction(() => self.releaseProgram);
      await page.evaluate(() => self.releaseProgram());
    },
  };
}

module.exports = { serve, launch, Session, flatten, decodePng, pngToPpm, scratchDir, carriedFile, changeCarried, holdProgram,
                   CHROMIUM, CHROMIUM_FLAGS };
