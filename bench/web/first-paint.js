// node bench/web/first-paint.js SITE [RUNS]: the site against a bare page
// of the form's 17 controls as plain elements made by a few lines of
// script, each loaded cold (a fresh browser context: no HTTP cache, no
// service worker) from a server on 127.0.0.1 that gzips what it sends, in
// turn, at device pixel ratios 1 and 2. For each ratio it prints one row of
// `make bench`'s table (bench/table): the time from navigation to the first
// contentful paint (Chromium's "first-contentful-paint"; for the site, the
// frame with the form's first frame, which the page paints before the
// program runs; nothing is run in either page until it has painted) and
// the peak resident size of the page's renderer
// process, the site against the bare page. The times come from loads one
// straight after another, each once the last one's renderer has gone; the
// peak sizes from fewer loads, each left to settle first. Then what the
// site downloads gzipped, when the page's own marks of its start-up came
// (the program takes input once its main has returned), and what the
// page's main thread does once the form is up and nothing happens
// (Chromium's own counters over a few idle seconds: script, tasks, style,
// layout and frames).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { serve, launch, carriedFile } = require('../../tests/web/driver');

const [site, runsArgument] = process.argv.slice(2);
// Loads one straight after another spread less than loads after a pause
// of 300 ms (the bare page against itself: quartiles 0.09 apart in 100
// pairs, against 0.12 to 0.21 in six runs of 50 to 60 after a pause), and
// a pair for the time alone takes 0.2 s instead of 1.4. The median of a
// run still needs some hundreds of pairs to keep within 0.01; on two
// cores, whose pairs' quartiles are 0.27 apart, two runs of 301 pairs
// came 0.04 apart. The peak memory moves by less than 0.01 between pairs.
const RUNS = Number(runsArgument || process.env.BENCH_RUNS || 601);
const MEMORY_RUNS = Math.min(RUNS, 21);
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: first-paint.js SITE [RUNS]');
  process.exit(2);
}

// The value at fraction Q of the sorted values, as bench/StartupMeasure.h
// takes it: 0.5 the median, 0.25 and 0.75 the quartiles.
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = q * (sorted.length - 1), below = Math.floor(at);
  return below + 1 >= sorted.length ? sorted[sorted.length - 1] : sorted[below] + (at - below) * (sorted[below + 1] - sorted[below]);
};
const median = (values) => quantile(values, 0.5);

// The peak resident size (VmHWM, KiB) of a process, -1 when it cannot be read.
const peakKiB = (pid) => {
  try {
    const line = fs.readFileSync(`/proc/${pid}/status`, 'utf8').split('\n').find((l) => l.startsWith('VmHWM:'));
    return line ? Number(line.split(/\s+/)[1]) : -1;
  } catch { return -1; }
};
const renderers = async (browserSession) =>
  (await browserSession.send('SystemInfo.getProcessInfo')).processInfo.filter((p) => p.type === 'renderer').map((p) => p.id);

// The first contentful paint of the page a tab is about to load, to the
// microsecond. The page's own entry for it is rounded up to 4 ms, which is
// 0.05 of a paint at 80 ms: medians of such values jump by that much
// between runs. The DevTools protocol's lifecycle events have the same
// paint unrounded, and the page's DOMContentLoaded on the same clock, which
// the page's navigation entry places from navigation. They come from the
// browser, so waiting for them runs nothing in the page.
async function firstPaintWatch(context, tab) {
  const cdp = await context.newCDPSession(tab);
  const events = [];
  // The paint's time after the same document's DOMContentLoaded, in ms.
  const after = () => {
    const paint = events.find((e) => e.name === 'firstContentfulPaint');
    const loaded = paint && events.find((e) => e.name === 'DOMContentLoaded' && e.loaderId === paint.loaderId);
    return loaded && (paint.timestamp - loaded.timestamp) * 1000;
  };
  let found;
  const both = new Promise((done) => { found = done; });
  cdp.on('Page.lifecycleEvent', (e) => {
    events.push(e);
    const since = after();
    if (since !== undefined) found(since);
  });
  await cdp.send('Page.enable');
  await cdp.send('Page.setLifecycleEventsEnabled', { enabled: true });
  // The paint's time after DOMContentLoaded, once both have come.
  return async () => {
    let late;
    const since = await Promise.race([both, new Promise((done) => { late = setTimeout(done, 5000, null); })]);
    clearTimeout(late);
    if (since === null) throw new Error(`no first contentful paint and DOMContentLoaded came from the DevTools protocol for ${tab.url()}`);
    return since;
  };
}

// One cold load: the first contentful paint after navigation and the
// page's own marks of its start-up (with PROGRAM, once its main has
// returned), in ms; with MEMORY, once the page has
// settled for SETTLE_MS (the site: once its service worker has its copy),
// the peak resident size of its renderer and the bytes the server sent for
// the page and, from the service worker's script on, for its copy.
const SETTLE_MS = 300;
async function load(browser, server, page, { program, ratio = 1, browserSession, memory }) {
  // A new context has a renderer process of its own: the largest of those
  // that came with it is the page's.
  const before = new Set(await renderers(browserSession));
  const context = await browser.newContext({ viewport: { width: 400, height: 400 }, deviceScaleFactor: ratio });
  const tab = await context.newPage();
  const paint = await firstPaintWatch(context, tab);
  server.stats.log = [];
  // Nothing is run in either page before its first paint has come: a
  // script run in the page from here (as the bare page's load event comes,
  // before it has painted) makes that paint later (on two cores the bare
  // page's by 0.03), and the site's load event comes after its paint.
  await tab.goto(server.url + page, { waitUntil: 'commit' });
  const paintAfterLoaded = await paint();
  // The site once its main has returned (when it takes input), with its
  // marks of the start-up.
  const timings = await tab.evaluate((program) => new Promise((done, fail) => {
    const ready = () => !program || performance.getEntriesByName('dravolin-main').length > 0;
    const finish = () => {
      const marks = Object.fromEntries(performance.getEntriesByType('mark').map((mark) => [mark.name, mark.startTime]));
      const navigation = performance.getEntriesByType('navigation')[0];
      done({ loadedFromNavigation: navigation.domContentLoadedEventStart, domContentLoaded: navigation.domContentLoadedEventEnd, ...marks });
    };
    if (ready()) return finish();
    const late = setTimeout(() => fail(new Error('the program\'s main had not returned (no "dravolin-main" mark) 10 s after the first paint')), 10000);
    new PerformanceObserver(() => { if (ready()) { clearTimeout(late); finish(); } }).observe({ type: 'mark' });
  }), program);
  timings.paint = timings.loadedFromNavigation + paintAfterLoaded;
  if (memory) {
    if (program) await tab.evaluate((ms) => navigator.serviceWorker.ready.then(() => new Promise((done) => setTimeout(done, ms))), SETTLE_MS);
    else await tab.evaluate((ms) => new Promise((done) => setTimeout(done, ms)), SETTLE_MS);
  }
  const own = (await renderers(browserSession)).filter((pid) => !before.has(pid));
  const result = { ...timings };
  if (memory) {
    const worker = server.stats.log.findIndex((entry) => entry.path === '/sw.js');
    const sum = (entries) => entries.reduce((total, entry) => total + entry.bytes, 0);
    const log = server.stats.log;
    Object.assign(result, { peakKiB: Math.max(-1, ...own.map(peakKiB)),
                            pageBytes: sum(worker < 0 ? log : log.slice(0, worker)),
                            workerBytes: worker < 0 ? 0 : sum(log.slice(worker)) });
  }
  await context.close();
  // The next load begins once this one's renderer has gone, not while it
  // is being torn down.
  for (const waitUntil = Date.now() + 2000; Date.now() < waitUntil;) {
    const left = new Set(await renderers(browserSession));
    if (!own.some((pid) => left.has(pid))) break;
    await new Promise((done) => setTimeout(done, 5));
  }
  return result;
}

// The main thread's work while the page sits idle: the growth of Chromium's
// performance counters over IDLE_MS, once the form is up and the service
// worker has its copy.
const IDLE_MS = 3000;
async function idle(browser, server) {
  const context = await browser.newContext({ viewport: { width: 400, height: 400 } });
  const tab = await context.newPage();
  await tab.goto(server.url);
  await tab.waitForSelector('.form:not([hidden])');
  await tab.evaluate(() => navigator.serviceWorker.ready.then(() => new Promise((done) => setTimeout(done, 1000))));
  const cdp = await context.newCDPSession(tab);
  await cdp.send('Performance.enable');
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await metrics();
  await new Promise((done) => setTimeout(done, IDLE_MS));
  const after = await metrics();
  await context.close();
  const grew = (name) => after[name] - before[name];
  return `script ${(grew('ScriptDuration') * 1000).toFixed(1)} ms, tasks ${(grew('TaskDuration') * 1000).toFixed(1)} ms, ` +
         `${grew('RecalcStyleCount')} style recalculations, ${grew('LayoutCount')} layouts, ${grew('Frames')} frames`;
}

(async () => {
  // The bare page is served beside the site, under a name of its own.
  const root = fs.mkdtempSync(path.join(require('node:os').tmpdir(), 'dravolin-bench-'));
  fs.cpSync(site, root, { recursive: true });
  fs.copyFileSync(path.join(__dirname, 'bare.html'), path.join(root, 'bare.html'));
  const server = await serve(root, { gzip: true });
  // Frames are made as soon as they are ready, not on headless chromium's
  // 60 Hz clock, where a load's first frame waits for the clock's next
  // tick, 0 to 16.7 ms after it is ready: in 15 loads of the bare page the
  // paint came 7.6 to 25.6 ms after the end of parsing on the clock and 6.5
  // to 16.1 ms without it, at a paint of 20 to 30 ms in all.
  const browser = await launch({ args: ['--disable-frame-rate-limit', '--disable-gpu-vsync'] });
  try {
    const browserSession = await browser.newBrowserCDPSession();
    const loads = {};
    // A first load warms the disk, not the browser.
    await load(browser, server, '', { program: true, browserSession });
    for (const ratio of [1, 2]) {
      const results = loads[ratio] = { site: [], bare: [], siteMemory: [], bareMemory: [] };
      // In turn, so both see the same machine, each first in every other
      // pair, so neither always follows the other's teardown.
      const pair = async (run, memory) => {
        const order = run % 2 ? ['bare', 'site'] : ['site', 'bare'];
        for (const which of order) {
          (memory ? results[`${which}Memory`] : results[which]).push(await load(browser, server, which === 'site' ? '' : 'bare.html',
            { program: which === 'site', ratio, browserSession, memory }));
        }
      };
      for (let run = 0; run < RUNS; run++) await pair(run, false);
      for (let run = 0; run < MEMORY_RUNS; run++) await pair(run, true);
      const part = (name, site, bare) => {
        const ratios = site.map((r, i) => r[name] / bare[i][name]);
        return [median(site.map((r) => r[name])).toFixed(1), median(bare.map((r) => r[name])).toFixed(1),
                ...[0.5, 0.25, 0.75].map((q) => quantile(ratios, q).toFixed(3))].join('|');
      };
      console.log(`row|Page in Chromium at ratio ${ratio}|${part('paint', results.site, results.bare)}|` +
                  `${part('peakKiB', results.siteMemory, results.bareMemory)}|${RUNS}, ${MEMORY_RUNS}`);
    }
    const results = loads[1];
    // page.js carries the program's files: each is given as its own file
    // would be, too.
    const script = fs.readFileSync(path.join(site, 'page.js'));
    const files = [['index.html', fs.readFileSync(path.join(site, 'index.html'))], ['page.js', script],
                   ...['Dravolin.js', 'Dravolin.wasm', 'ms-sans-serif.woff2'].map((name) => [`  ${name}`, carriedFile(script, name)])];
    console.log('File sizes, raw and gzip -9:');
    for (const [file, body] of files) {
      console.log(`  ${file.padEnd(22)} ${String(body.length).padStart(8)} ${String(zlib.gzipSync(body, { level: 9 }).length).padStart(8)}`);
    }
    const site0 = results.siteMemory[0], bare0 = results.bareMemory[0];
    console.log(`Downloaded, gzipped: the page ${site0.pageBytes} bytes, then the service worker's copy of the ` +
                `site ${site0.workerBytes} (${site0.pageBytes + site0.workerBytes} in all); the bare page ${bare0.pageBytes}`);
    const at = (runs, name) => median(runs.map((r) => r[name]));
    const sitePaint = at(results.site, 'paint'), barePaint = at(results.bare, 'paint');
    const ready = at(results.site, 'dravolin-main');
    console.log(`At ratio 1, medians of ${RUNS} cold loads: first contentful paint, site ${sitePaint.toFixed(1)} ms, ` +
                `bare page ${barePaint.toFixed(1)} ms; the program takes input at ${ready.toFixed(1)} ms, ` +
                `${(ready / barePaint).toFixed(2)} times the bare page's first paint`);
    console.log('The site\'s start-up, medians in ms from navigation: ' +
                [['DOMContentLoaded', 'domContentLoaded'], ['program started', 'dravolin-start'], ['frame shown', 'dravolin-shown'],
                 ['face loaded', 'dravolin-face'],
                 ['runtime ready', 'dravolin-runtime'], ['main returned', 'dravolin-main']]
                  .map(([label, name]) => `${label} ${at(results.site, name).toFixed(1)}`).join(', '));
    console.log(`The site's main thread over ${IDLE_MS / 1000} idle seconds: ${await idle(browser, server)}`);
  } finally {
    await browser.close();
    await server.close();
    fs.rmSync(root, { recursive: true, force: true });
  }
})().catch((error) => { console.error(error); process.exit(1); });
