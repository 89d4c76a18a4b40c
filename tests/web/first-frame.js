// The form's first frame as the program paints it in chromium: a copy of
// the form's elements once it has been painted, each canvas a picture of
// what it holds at device pixel ratios 1, 1.5 and 2, as one element of
// HTML. `node first-frame.js SITE` prints it; `make first-frame` writes it
// to shell/web/first-frame.html, which the site's page shows before any
// script has run, and the site's tests check that it is still the
// program's.
'use strict';

const { serve, launch } = require('./driver');

const RATIOS = [1.5, 2, 1];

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
      const own = canvases.map((canvas) => canvas.toDataURL('image/png'));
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
      // Each picture by the device pixel ratio, chosen by media queries: a
      // browser choosing from a srcset may take any picture it already has,
      // and it has every picture given as data.
      const bands = pictures.map((each, band) => {
        const next = pictures[band + 1];
        return `(min-resolution: ${each.ratio}dppx)` + (next ? ` and (max-resolution: ${next.ratio - 0.001}dppx)` : '');
      });
      Array.from(copy.querySelectorAll('canvas')).forEach((canvas, index) => {
        const choice = document.createElement('picture');
        pictures.forEach((each, band) => {
          const source = document.createElement('source');
          source.media = bands[band];
          source.srcset = `${each.pictures[index]} ${each.ratio}x`;
          choice.append(source);
        });
        const picture = document.createElement('img');
        picture.alt = '';
        // Drawn at its own size at its ratio, on the device pixels the
        // canvas had, which at 1.5 are not always its size in CSS pixels
        // times the ratio (211 are 317): in a box a pixel larger, in a client
        // element that does not clip it at the half pixel (the browser
        // composites a canvas on all of its pixels).
        canvas.parentNode.style.overflow = 'visible';
        picture.style.cssText = canvas.style.cssText;
        picture.style.width = `${parseFloat(canvas.style.width) + 1}px`;
        picture.style.height = `${parseFloat(canvas.style.height) + 1}px`;
        picture.style.objectFit = 'none';
        picture.style.objectPosition = '0 0';
        picture.src = own[index];
        choice.append(picture);
        canvas.replaceWith(choice);
      });
      return { html: copy.outerHTML };
    }, pictures);
  } finally {
    await context.close();
  }
}

async function recordFirstFrame(browser, url) {
  const pictures = [];
  for (const ratio of RATIOS.slice(0, -1)) pictures.push({ ratio, ...await paintedForm(browser, url, ratio) });
  return (await paintedForm(browser, url, 1, pictures)).html;
}

const format = (frame) => `${frame}\n`;

// The frame's elements and attributes, its pictures left out: what the
// program's first frame is made of, which a newer browser encoding the
// same pictures otherwise keeps.
const structure = (frame) => frame.replace(/data:image\/png;base64,[A-Za-z0-9+/=]+/g, 'data:');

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
