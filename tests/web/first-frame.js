// The form's first frame as the program paints it in chromium: the page's
// calls from the start until the form has been painted once, one call a
// line. `node first-frame.js SITE` prints it; `make first-frame` writes it
// to shell/web/first-frame.json, which the site plays back before the
// program has loaded, and the site's tests check that it is still the
// program's.
'use strict';

const { serve, launch } = require('./driver');

async function recordFirstFrame(browser, url) {
  const context = await browser.newContext({ viewport: { width: 400, height: 400 } });
  try {
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector('.form:not([hidden])', { timeout: 20000 });
    await page.waitForFunction(() => DravolinPage.firstFrame && DravolinPage.firstFrame.length);
    return await page.evaluate(() => DravolinPage.firstFrame);
  } finally {
    await context.close();
  }
}

const format = (frame) => `[\n${frame.map((call) => JSON.stringify(call)).join(',\n')}\n]\n`;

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

module.exports = { recordFirstFrame, format };
