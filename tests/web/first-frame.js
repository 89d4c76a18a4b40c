// The form's first frame as the program paints it in chromium: a copy of
// the form's elements once it has been painted, each canvas a picture of
// what it holds at device pixel ratios 1, 1.5 and 2, as one element of
// HTML. `node first-frame.js SITE` prints it; `make first-frame` writes it
// to shell/web/first-frame.html, which the site's page shows before it
// asks for the program, and the site's tests check that it is still the
// program's.
'use strict';

const zlib = require('node:zlib');
const { serve, launch, decodePng } = require('./driver');

// The highest first, as the page's media queries take them; 1 last, where
// the copy is made.
const RATIOS = [2, 1.5, 1];
const PNG_DATA = 'data:image/png;base64,';
const PICTURES = /data:image\/png;base64,[A-Za-z0-9+/=]+/g;

// The form at a ratio, once it has been painted: the pictures of its
// canvases, in the order of the document, and, at ratio 1, its copy with
// the canvases made pictures at every ratio.
async function paintedForm(browser, url, deviceScaleFactor, pictures) {
  const context = await browser.newContext({ viewport: { width: 400, height: 400 }, deviceScaleFactor });
  try {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector('.form:not([hidden])', { timeout: 20000 });
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
    return await page.evaluate((pictures) => {
      const form = document.querySelector('.form');
      const canvases = Array.from(form.querySelectorAll('canvas'));
      const own = canvases.map((canvas) => ({ data: canvas.toDataURL('image/png'), width: canvas.width, height: canvas.height }));
      if (!pictures) return { pictures: own };
      // The focus mark the browser shows at the start, drawn by the page's
      // style on the copy, which cannot have the focus.
      const focused = form.contains(document.activeElement) && document.activeElement.matches(':focus-visible')
        ? document.activeElement : null;
      if (focused) focused.classList.add('focus-mark');
      const copy = form.cloneNode(true);
      if (focused) focused.classList.remove('focus-mark');
      // A picture of the form: nothing in it can be pressed, focused or read
      // out, and the page's script, tests and style know it by its class.
      copy.className = 'first-frame';
      copy.inert = true;
      copy.setAttribute('aria-hidden', 'true');
      copy.style.left = copy.style.top = '0px';
      for (const element of [copy, ...copy.querySelectorAll('[tabindex]')]) element.removeAttribute('tabindex');
      // Each picture by the device pixel ratio, chosen by media queries,
      // the highest ratio first (the first source that matches is taken): a
      // browser choosing from a srcset may take any picture it already has,
      // and it has every picture given as data.
      // Each picture on the device pixels its canvas had, which at 1.5 are
      // not always its size in CSS pixels times the ratio (211 are 317): its
      // size is theirs over the ratio, rounded up to the 64ths of a pixel
      // the browser keeps sizes in, so that it is not shrunk, and its
      // client element does not clip it at a half device pixel, as none
      // clips a canvas. (The browser still ends a picture on a whole CSS
      // pixel, so at 1.5 the last column of a 317-pixel picture shows on
      // half a device pixel.)
      const size = (picture, ratio) => [picture.width, picture.height].map((pixels) => Math.ceil(pixels / ratio * 64) / 64);
      Array.from(copy.querySelectorAll('canvas')).forEach((canvas, index) => {
        const choice = document.createElement('picture');
        pictures.forEach((each) => {
          const source = document.createElement('source');
          source.media = `(min-resolution: ${each.ratio}dppx)`;
          source.srcset = each.pictures[index].data;
          size(each.pictures[index], each.ratio).forEach((value, axis) => source.setAttribute(axis ? 'height' : 'width', value));
          choice.append(source);
        });
        const picture = document.createElement('img');
        picture.alt = '';
        canvas.parentNode.style.overflow = 'visible';
        picture.style.cssText = canvas.style.cssText;
        picture.style.width = picture.style.height = '';
        picture.src = own[index].data;
        [picture.width, picture.height] = size(own[index], 1);
        choice.append(picture);
        canvas.replaceWith(choice);
      });
      return { html: copy.outerHTML };
    }, pictures);
  } finally {
    await context.close();
  }
}

// A picture of few colours, as the form's are, as a PNG of its palette,
// compressed hard: a third to a tenth of the browser's own encoding, which
// the page reads before it can paint. The same pixels either way.
const CRC = Array.from({ length: 256 }, (_, n) => {
  for (let bit = 0; bit < 8; bit++) n = n & 1 ? 0xEDB88320 ^ (n >>> 1) : n >>> 1;
  return n >>> 0;
});
const crc32 = (bytes) => (bytes.reduce((crc, byte) => CRC[(crc ^ byte) & 0xFF] ^ (crc >>> 8), 0xFFFFFFFF) ^ 0xFFFFFFFF) >>> 0;
function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, tail]);
}
function palettePng(dataUrl) {
  const picture = decodePng(Buffer.from(dataUrl.slice(dataUrl.indexOf(',') + 1), 'base64'));
  const { width, height, rgb } = picture;
  const colours = new Map();
  const indices = Buffer.alloc((width + 1) * height);
  for (let y = 0; y < height && picture.opaque; y++) {
    for (let x = 0; x < width; x++) {
      const at = (y * width + x) * 3, key = rgb.readUIntBE(at, 3);
      if (!colours.has(key)) colours.set(key, colours.size);
      indices[y * (width + 1) + 1 + x] = colours.get(key);
    }
  }
  if (!picture.opaque || colours.size > 256) return dataUrl;
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 3, 0, 0, 0], 8);
  const palette = Buffer.alloc(colours.size * 3);
  for (const [key, index] of colours) palette.writeUIntBE(key, index * 3, 3);
  const png = Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header), chunk('PLTE', palette),
                             chunk('IDAT', zlib.deflateSync(indices, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
  const smaller = `${PNG_DATA}${png.toString('base64')}`;
  return smaller.length < dataUrl.length ? smaller : dataUrl;
}

async function recordFirstFrame(browser, url) {
  const pictures = [];
  for (const ratio of RATIOS.slice(0, -1)) pictures.push({ ratio, ...await paintedForm(browser, url, ratio) });
  const html = (await paintedForm(browser, url, 1, pictures)).html;
  return html.replace(PICTURES, palettePng);
}

const format = (frame) => `${frame}\n`;

// The frame's elements and attributes, its pictures left out: what the
// program's first frame is made of, which a newer browser encoding the
// same pictures otherwise keeps.
const structure = (frame) => frame.replace(PICTURES, 'data:');

if (require.main === module) {
  (async () => {
    const site = process.argv[2];
    const server = await serve(site);
    const browser = await launch();
    try {
      process.stdout.write(format(await recordFirstFrame(browser, server.url)));
    } finally {
      await browser.close();
      await server.close();
    }
  })().catch((error) => { console.error(`first-frame.js: ${error.message}`); process.exit(1); });
}

module.exports = { recordFirstFrame, format, structure };
