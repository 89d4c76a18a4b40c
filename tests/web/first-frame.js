// The form's first frame as the program paints it in chromium: a copy of
// the form's elements once it has been painted, each canvas drawn as
// shapes of its pixels at device pixel ratio 1 and as a picture of them at
// 1.5, as one element of HTML. `node first-frame.js SITE` prints it; `make
// first-frame` writes it to shell/web/first-frame.html, which the site's
// page shows before it asks for the program, and the site's tests check
// that it is still the program's.
'use strict';

const zlib = require('node:zlib');
const { serve, launch, decodePng } = require('./driver');

const PNG_DATA = 'data:image/png;base64,';
const PICTURES = /data:image\/png;base64,[A-Za-z0-9+/=]+/g;

// The form at a ratio, once it has been painted: the pictures of its
// canvases, in the order of the document, and, at ratio 1, its copy with
// the canvases made shapes and the pictures given.
async function paintedForm(browser, url, deviceScaleFactor, atOneAndAHalf) {
  const context = await browser.newContext({ viewport: { width: 400, height: 400 }, deviceScaleFactor });
  try {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector('.form:not([hidden])', { timeout: 20000 });
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
    return await page.evaluate((atOneAndAHalf) => {
      const form = document.querySelector('.form');
      const canvases = Array.from(form.querySelectorAll('canvas'));
      const own = canvases.map((canvas) => ({ data: canvas.toDataURL('image/png'), width: canvas.width, height: canvas.height }));
      if (!atOneAndAHalf) return { pictures: own };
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
      // Each canvas drawn twice over. As shapes of its pixels at ratio 1: a
      // rectangle for each run of rows of one colour, all of a colour one
      // path, with crisp edges, so that at ratios 1, 2 and 3 each pixel is
      // one device pixel, or two or three square (the program's canvases at
      // ratio 2 are those at 1 doubled, which the recording checks). The
      // browser paints shapes sooner than it paints pictures of the same
      // pixels. The colour of the window under the canvas is left out: the
      // window paints it.
      // And as a picture at ratio 1.5, where the program's pixels are not
      // those at 1 enlarged, which the page's style shows in the shapes'
      // place from there to 2. Its picture is on the device pixels its canvas had,
      // which at 1.5 are not always its size in CSS pixels times the ratio
      // (211 are 317): its size is theirs over the ratio, rounded up to the
      // 64ths of a pixel the browser keeps sizes in, so that it is not
      // shrunk, and its client element does not clip it at a half device
      // pixel, as none clips a canvas. (The browser still ends a box on a
      // whole CSS pixel, so at 1.5 the last column of a 317-pixel picture
      // shows on half a device pixel.)
      const size = (picture, ratio) => [picture.width, picture.height].map((pixels) => Math.ceil(pixels / ratio * 64) / 64);
      const SVG = 'http://www.w3.org/2000/svg';
      const shapes = (canvas, style) => {
        const { width, height } = canvas;
        const pixels = canvas.getContext('2d').getImageData(0, 0, width, height).data;
        const hex = (channels) => '#' + channels.map((value) => Number(value).toString(16).padStart(2, '0')).join('');
        const colour = (x, y) => {
          const at = (y * width + x) * 4;
          if (pixels[at + 3] !== 255) throw new Error(`a canvas of the form is not opaque at ${x},${y}`);
          return hex([...pixels.subarray(at, at + 3)]);
        };
        let painter = canvas.parentNode;
        while (getComputedStyle(painter).backgroundColor === 'rgba(0, 0, 0, 0)') painter = painter.parentNode;
        const under = hex(getComputedStyle(painter).backgroundColor.match(/\d+/g));
        // The runs of one colour in a row, each "left right colour", and
        // since which row each has run unchanged.
        const paths = new Map();
        let open = new Map();
        for (let y = 0; y <= height; y++) {
          const row = new Map();
          for (let x = 0; y < height && x < width;) {
            const left = x, fill = colour(x, y);
            while (x < width && colour(x, y) === fill) x++;
            if (fill !== under) row.set(`${left} ${x} ${fill}`, y);
          }
          for (const [run, top] of open) {
            if (row.has(run)) { row.set(run, top); continue; }
            const [left, right, fill] = run.split(' ');
            paths.set(fill, (paths.get(fill) || '') + `M${left} ${top}h${right - left}v${y - top}h${left - right}z`);
          }
          open = row;
        }
        const svg = document.createElementNS(SVG, 'svg');
        for (const [name, value] of [['width', width], ['height', height], ['viewBox', `0 0 ${width} ${height}`],
                                     ['shape-rendering', 'crispEdges'], ['style', style]]) svg.setAttribute(name, value);
        for (const [fill, d] of paths) {
          const path = document.createElementNS(SVG, 'path');
          path.setAttribute('fill', fill);
          path.setAttribute('d', d);
          svg.append(path);
        }
        return svg;
      };
      Array.from(copy.querySelectorAll('canvas')).forEach((canvas, index) => {
        canvas.parentNode.style.overflow = 'visible';
        const place = canvas.cloneNode().style;
        place.width = place.height = '';
        // The shapes keep the canvas's place and its image-rendering, which
        // the picture at 1.5 goes with: their background there, by the
        // page's style, which the browser paints sooner than a picture
        // element, and which costs nothing at the other ratios.
        const drawn = shapes(form.querySelectorAll('canvas')[index], place.cssText);
        const { ratio, pictures } = atOneAndAHalf;
        drawn.style.setProperty('--picture', `url(${pictures[index].data})`);
        const [width, height] = size(pictures[index], ratio);
        drawn.style.setProperty('--picture-width', `${width}px`);
        drawn.style.setProperty('--picture-height', `${height}px`);
        canvas.replaceWith(drawn);
      });
      return { html: copy.outerHTML, pictures: own };
    }, atOneAndAHalf);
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

// The pixels of a canvas's picture as rows of "r,g,b", each row at RATIO
// times the pixels, each pixel RATIO times.
const enlarged = (dataUrl, ratio) => {
  const { width, height, at } = decodePng(Buffer.from(dataUrl.slice(dataUrl.indexOf(',') + 1), 'base64'));
  return Array.from({ length: height * ratio }, (_, y) =>
    Array.from({ length: width * ratio }, (__, x) => at(Math.floor(x / ratio), Math.floor(y / ratio)).join()).join(' '));
};

// The shapes are drawn at ratio 2 too, where they have to be the program's
// pixels: the recording stops if they are not.
async function recordFirstFrame(browser, url) {
  const doubled = (await paintedForm(browser, url, 2)).pictures;
  const atOneAndAHalf = { ratio: 1.5, pictures: (await paintedForm(browser, url, 1.5)).pictures };
  const { html, pictures: own } = await paintedForm(browser, url, 1, atOneAndAHalf);
  own.forEach((picture, index) => {
    if (enlarged(picture.data, 2).join('\n') !== enlarged(doubled[index].data, 1).join('\n')) {
      throw new Error(`the form's canvas ${index + 1} at ratio 2 is not its pixels at ratio 1 doubled, ` +
                      'which the first frame draws there');
    }
  });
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
