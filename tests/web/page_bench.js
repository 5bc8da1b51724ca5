// SPDX-License-Identifier: MIT
// The page's two speed figures for scripts/bench --web, one JSON line: page
// loads from a local server to the first plot (ms from the navigation's
// start to the plot's canvas in the page, each; the first one with an empty
// cache), and repetitions of Enter with 8 rows to the canvas updated (ms a
// press, each the mean of `presses`), timed as program_check.js times them
// (chromium.js). With a core in CURVATA_BENCH_CPU, the page's renderer
// (where the presses run, start to end in one task) is pinned to it for the
// presses; the browser's other processes stay free, as a window system's
// would.
//   node page_bench.js <site dir> <loads> <repetitions> [presses]
'use strict';
const path = require('path');
const {execFileSync} = require('child_process');
const chromium = require('./chromium');

const [site, loads, repetitions, presses = '200'] = process.argv.slice(2);
async function main() {
  const server = await chromium.serveSite(site);
  const {browser, close} = await chromium.launch('curvata-bench-');
  const url = `http://127.0.0.1:${server.address().port}/`;
  const result = {load_ms: [], enter_ms: []};
  try {
    for (let i = 0; i < +loads; ++i) {
      const page = await chromium.newPage(browser);
      // The moment the first plot's canvas joins the page, noted by the page
      // itself: the driver's polling would add its own delay.
      await page.evaluateOnNewDocument(() => {
        new MutationObserver((changes, observer) => {
          if (document.querySelector('canvas.surface')) {
            window.curvataFirstPlot = performance.now();
            observer.disconnect();
          }
        }).observe(document, {childList: true, subtree: true});
      });
      await page.goto(url);
      await page.waitForSelector('canvas.surface');
      result.load_ms.push(await page.evaluate(() => window.curvataFirstPlot));
      await page.close();
    }
    const bench = await chromium.eightRowsPage(browser, url);
    const cpu = process.env.CURVATA_BENCH_CPU;
    if (cpu) {
      const system = await browser.target().createCDPSession();
      const {processInfo} = await system.send('SystemInfo.getProcessInfo');
      for (const p of processInfo.filter((p) => p.type === 'renderer'))
        execFileSync('taskset', ['-a', '-p', '-c', cpu, String(p.id)], {stdio: 'ignore'});
    }
    // One repetition more, first and left out: the engine's code is still
    // being optimised then.
    for (let i = 0; i <= +repetitions; ++i) {
      const ms = await chromium.timeEnter(bench, +presses);
      if (i > 0) result.enter_ms.push(ms);
    }
  } finally {
    await close();
    server.close();
  }
  console.log(JSON.stringify(result));
}

main().catch((e) => { console.error(e); process.exit(1); });
