// SPDX-License-Identifier: MIT
// The browser program as a person uses it, through Chromium's DevTools
// protocol (puppeteer-core): real keys and mouse, the plot's pixels against
// the native program's (curvata_plot_dump), the error box from every place
// that opens one (the suspended calls' path), nested boxes, the Tab order,
// the accessibility tree's names, Exit. Also times the page, for the
// benchmark's figures (printed, never checked).
//   node program_check.js <site dir> <native plot .ppm> [screenshot dir]
'use strict';
const fs = require('fs');
const path = require('path');
const chromium = require('./chromium');

const [site, nativePlot, shots] = process.argv.slice(2);
const PLOT = {left: 10, top: 10, right: 624, bottom: 176};
let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) failures++;
}

function readPpm(file) {
  const data = fs.readFileSync(file);
  const header = data.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  return {width: +header[1], height: +header[2], pixels: data.subarray(header[0].length)};
}

async function main() {
  const server = await chromium.serveSite(site);
  const {browser, close} = await chromium.launch('curvata-check-');
  try {
    const page = await chromium.newPage(browser);
    page.on('pageerror', (e) => check(false, 'no page error: ' + e.message));
    const url = `http://127.0.0.1:${server.address().port}/`;
    await page.goto(url);
    await page.waitForSelector('canvas.surface');
    const firstPlot = await page.evaluate(() => performance.now());
    console.log(`bench: page load to first plot ${firstPlot.toFixed(0)} ms`);
    const client = await page.target().createCDPSession();

    const plotPixels = () => page.evaluate((p) => {
      const c = document.querySelectorAll('canvas.surface');
      const canvas = c[c.length - 1];
      const r = canvas.width / parseFloat(canvas.style.width);
      const x = Math.round(p.left * r), y = Math.round(p.top * r);
      const w = Math.round(p.right * r) - x, h = Math.round(p.bottom * r) - y;
      return {w, h, data: Array.from(canvas.getContext('2d').getImageData(x, y, w, h).data)};
    }, PLOT);
    const focused = () => page.evaluate(() => {
      const e = document.activeElement;
      return e.getAttribute('aria-label') || e.textContent;
    });
    const boxes = () => page.evaluate(() => Array.from(document.querySelectorAll('[role=alertdialog]')).map((b) => ({
      caption: document.getElementById(b.getAttribute('aria-labelledby')).textContent,
      text: document.getElementById(b.getAttribute('aria-describedby')).textContent,
      focused: b.contains(document.activeElement)})));
    const byName = async (name) => (await page.$$(`[aria-label="${name}"]`))[0];
    const centre = async (handle) => {
      const b = await handle.boundingBox();
      return {x: b.x + b.width / 2, y: b.y + b.height / 2, box: b};
    };

    check((await focused()) === 'Functions f(x) (0 < x < 640), row 1', 'the focus starts in row 1\'s formula box');
    await page.keyboard.type('SIN(X/10)*40');
    await page.keyboard.press('Tab');
    await page.keyboard.type('COS(X/7)*30');
    await page.keyboard.press('Enter');
    const drawn = await plotPixels();
    if (nativePlot && fs.existsSync(nativePlot)) {
      const native = readPpm(nativePlot);
      let differ = 0;
      for (let y = 0; y < drawn.h; ++y)
        for (let x = 0; x < drawn.w; ++x) {
          const n = ((PLOT.top + y) * native.width + PLOT.left + x) * 3, d = (y * drawn.w + x) * 4;
          if (native.pixels[n] !== drawn.data[d] || native.pixels[n + 1] !== drawn.data[d + 1] ||
              native.pixels[n + 2] !== drawn.data[d + 2]) differ++;
        }
      check(differ === 0, `the plot of two curves is the native program's, pixel for pixel (${differ} differ)`);
    } else {
      check(false, 'the native plot ' + nativePlot + ' is there to compare with');
    }
    if (shots) await page.screenshot({path: path.join(shots, 'web-ratio-1.png')});
    // The same at the ratios whose native plots are there (name-<ratio>.ppm).
    for (const ratio of [1.5, 2]) {
      const file = nativePlot ? nativePlot.replace(/\.ppm$/, `-${ratio}.ppm`) : '';
      if (!file || !fs.existsSync(file)) continue;
      await page.setViewport({...chromium.VIEWPORT, deviceScaleFactor: ratio});
      await page.waitForFunction((r) => document.querySelector('canvas.surface').width === Math.floor(633 * r + 0.5),
                                 {timeout: 3000}, ratio).catch(() => {});
      const native = readPpm(file), seen = await plotPixels();
      const r = native.width / 633, x0 = Math.round(PLOT.left * r), y0 = Math.round(PLOT.top * r);
      let differ = 0;
      for (let y = 0; y < seen.h; ++y)
        for (let x = 0; x < seen.w; ++x) {
          const n = ((y0 + y) * native.width + x0 + x) * 3, d = (y * seen.w + x) * 4;
          if (native.pixels[n] !== seen.data[d] || native.pixels[n + 1] !== seen.data[d + 1] ||
              native.pixels[n + 2] !== seen.data[d + 2]) differ++;
        }
      check(differ === 0, `at ratio ${ratio} the plot is the native program's, pixel for pixel (${differ} of ${seen.w * seen.h} differ)`);
      if (shots && ratio === 2) await page.screenshot({path: path.join(shots, 'web-ratio-2.png')});
    }
    await page.setViewport(chromium.VIEWPORT);
    await page.waitForFunction(() => document.querySelector('canvas.surface').width === 633, {timeout: 3000}).catch(() => {});

    // A scale bar by mouse (its right arrow) and by key.
    const bar = await byName('X Scale, row 1');
    const at = await centre(bar);
    await page.mouse.click(at.box.x + at.box.width - 4, at.y);
    const afterClick = await page.evaluate((b) => b.getAttribute('aria-valuenow'), bar);
    check(afterClick === '1.1', `a click on the right arrow steps the bar (now ${afterClick})`);
    await page.keyboard.press('ArrowRight');
    const afterKey = await page.evaluate((b) => b.getAttribute('aria-valuenow'), bar);
    check(afterKey === '1.2', `Right on the focused bar steps it (now ${afterKey})`);
    await page.mouse.move(at.x, at.y);
    await page.mouse.wheel({deltaY: -100});
    await page.waitForFunction((b) => b.getAttribute('aria-valuenow') !== '1.2', {timeout: 2000}, bar).catch(() => {});
    const afterWheel = await page.evaluate((b) => b.getAttribute('aria-valuenow'), bar);
    check(afterWheel === '1.1', `a wheel notch away from the user steps it back one line (now ${afterWheel})`);
    await page.keyboard.press('ArrowRight');
    const scaled = await plotPixels();
    check(scaled.data.some((v, i) => v !== drawn.data[i]), 'the plot follows the scale');

    // A check box: row 2 off.
    const on2 = await byName('On, row 2');
    await on2.click();
    check(!(await page.evaluate((b) => b.checked, on2)), 'a click unticks On, row 2');
    const oneCurve = await plotPixels();
    check(oneCurve.data.some((v, i) => v !== scaled.data[i]), 'row 2\'s curve is gone');
    // Build: the sum, in white.
    const [build] = await page.$x("//button[text()='Build']");
    await build.click();
    const sum = await plotPixels();
    let white = 0;
    for (let i = 0; i < sum.data.length; i += 4) if (sum.data[i] === 255 && sum.data[i + 1] === 255 && sum.data[i + 2] === 255) white++;
    check(white > 100, `Build draws the sum (${white} white pixels)`);

    // SIN( in row 1 and its box, from every place that draws the curves.
    const row1 = await byName('Functions f(x) (0 < x < 640), row 1');
    await row1.click({clickCount: 3});
    await page.keyboard.down('Control'); await page.keyboard.press('a'); await page.keyboard.up('Control');
    await page.keyboard.type('SIN(');
    const places = [
      ['Enter', async () => { await row1.focus(); await page.keyboard.press('Enter'); }],
      ['Redraw', async () => { const [b] = await page.$x("//button[text()='Redraw']"); await b.click(); }],
      ['On, row 3', async () => { await (await byName('On, row 3')).click(); }],
      ['an X Scale arrow', async () => { const c = await centre(await byName('X Scale, row 2')); await page.mouse.click(c.box.x + 4, c.y); }],
      ['a Y Scale key', async () => { await (await byName('Y Scale, row 2')).focus(); await page.keyboard.press('End'); }],
      ['a paint (a new pixel ratio)', async () => {
        await page.setViewport({...chromium.VIEWPORT, deviceScaleFactor: 1.5});
      }],
    ];
    for (const [name, act] of places) {
      await act();
      await page.waitForFunction(() => document.querySelector('[role=alertdialog]'), {timeout: 3000}).catch(() => {});
      let open = await boxes();
      const first = open[0];
      check(open.length >= 1 && first.caption === '***** Error in 1 function *****' && first.text === "No ')'",
            `${name} opens the error box (${open.length} box, ${first ? JSON.stringify(first.caption) + ' ' + JSON.stringify(first.text) : ''})`);
      if (name === 'Enter' && shots) await page.screenshot({path: path.join(shots, 'web-box.png')});
      check(open.length >= 1 && open[open.length - 1].focused, `${name}: the box has the keyboard`);
      // Enter closes the box; more may follow (a nested paint's), each closed in turn.
      for (let i = 0; i < 20 && (await boxes()).length; ++i) {
        await page.keyboard.press(i % 2 ? 'Escape' : 'Enter');
        await new Promise((r) => setTimeout(r, 30));
      }
      open = await boxes();
      check(open.length === 0, `${name}: Enter and Escape close its boxes`);
    }
    // Nested: a new ratio while a box is open paints, and the paint's box opens over it.
    await row1.focus();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('[role=alertdialog]'), {timeout: 3000}).catch(() => {});
    await page.setViewport({...chromium.VIEWPORT, deviceScaleFactor: 2});
    await page.waitForFunction(() => document.querySelectorAll('[role=alertdialog]').length >= 2, {timeout: 3000}).catch(() => {});
    check((await boxes()).length === 2, `a new ratio under an open box opens a second box over it (${(await boxes()).length})`);
    if (shots) await page.screenshot({path: path.join(shots, 'web-ratio-2-nested.png')});
    await page.keyboard.press('Enter');
    await new Promise((r) => setTimeout(r, 50));
    check((await boxes()).length === 1, 'the inner box closes first');
    await page.keyboard.press('Escape');
    await new Promise((r) => setTimeout(r, 50));
    check((await boxes()).length === 0, 'then the outer one');
    check((await focused()) === 'Functions f(x) (0 < x < 640), row 1', 'the focus is back where it was');

    // Typing stops at the visible edge of a box, and a paste is its first
    // line, or nothing when it holds a character a formula cannot.
    const row4 = await byName('Functions f(x) (0 < x < 640), row 4');
    await row4.focus();
    await page.keyboard.type('W'.repeat(100));
    const typed = await page.evaluate((e) => e.value.length, row4);
    check(typed > 10 && typed < 80, `typing stops at the box's edge (${typed} of 100 Ws taken)`);
    const paste = (text) => page.evaluate((e, t) => {
      e.value = '';
      const data = new DataTransfer();
      data.setData('text/plain', t);
      e.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
      return e.value;
    }, row4, text);
    check((await paste('X/2\nSIN(X)')) === 'X/2', 'a paste takes its first line');
    check((await paste('X\u2212 2')) === '', 'a paste with a character a formula cannot hold is refused whole');
    await page.evaluate((e) => { e.value = ''; }, row4);

    // Mend row 1, back to ratio 1.
    await row1.focus();
    await page.keyboard.down('Control'); await page.keyboard.press('a'); await page.keyboard.up('Control');
    await page.keyboard.type('SIN(X/10)*40');
    await page.keyboard.press('Enter');
    await page.setViewport(chromium.VIEWPORT);
    await page.waitForFunction(() => document.querySelector('canvas.surface').width === 633, {timeout: 3000}).catch(() => {});
    check((await boxes()).length === 0, 'a mended row opens no box on the repaint');

    // The Tab order: 8 formulas, 8 X Scale, 8 Y Scale, 8 On, the buttons.
    const order = [];
    await row1.focus();
    for (let i = 0; i < 37; ++i) {
      order.push(await focused());
      await page.keyboard.press('Tab');
    }
    const want = [];
    for (const group of ['Functions f(x) (0 < x < 640)', 'X Scale', 'Y Scale', 'On'])
      for (let r = 1; r <= 8; ++r) want.push(`${group}, row ${r}`);
    want.push('Redraw', 'Build', 'Play', 'Toggle Mic.', 'Exit');
    check(JSON.stringify(order) === JSON.stringify(want), 'Tab goes through the 37 controls in order' +
          (JSON.stringify(order) === JSON.stringify(want) ? '' : ': ' + JSON.stringify(order)));
    check((await focused()) === want[0], 'and comes round to row 1');

    // The accessibility tree's names.
    const tree = await page.accessibility.snapshot({interestingOnly: true});
    const names = new Set();
    (function walk(n) { if (n.name) names.add(n.role + ':' + n.name); (n.children || []).forEach(walk); })(tree);
    if (process.env.CURVATA_CHECK_DEBUG) console.log([...names].join('\n'));
    for (const n of ['textbox:Functions f(x) (0 < x < 640), row 3', 'scrollbar:X Scale, row 3',
                     'scrollbar:Y Scale, row 3', 'checkbox:On, row 3', 'button:Build', 'button:Toggle Mic.', 'image:Plot'])
      check(names.has(n), `the accessibility tree names ${n}`);
    // What a screen reader reads: a scale bar's value is the scale, its
    // words the description; the plot says what it draws.
    let scaleBar = null, plot = null;
    (function find(n) {
      if (n.name === 'X Scale, row 1') scaleBar = n;
      if (n.role === 'image' && n.name === 'Plot') plot = n;
      (n.children || []).forEach(find);
    })(tree);
    if (process.env.CURVATA_CHECK_DEBUG) console.log(JSON.stringify(scaleBar), JSON.stringify(plot));
    // Chromium gives a scroll bar's number (as a float), not its value text.
    const reads = scaleBar && (scaleBar.valuetext || String(Math.round(scaleBar.value * 10) / 10));
    check(scaleBar && reads === '1.2' && scaleBar.valuemin === 0 && scaleBar.valuemax === 2 &&
          scaleBar.description === 'scale 1.2',
          `the scale bar reads its scale, 0 to 2 (${reads} of ${scaleBar && scaleBar.valuemin} to ${scaleBar && scaleBar.valuemax}, "${scaleBar && scaleBar.description}")`);
    check(plot && /SIN\(X\/10\)\*40/.test(plot.description || ''),
          `the plot's description names what it draws ("${plot && plot.description}")`);

    // Exit: Run returns 0.
    const [exit] = await page.$x("//button[text()='Exit']");
    await exit.click();
    await page.waitForFunction(() => document.documentElement.getAttribute('data-curvata-status') !== null, {timeout: 3000}).catch(() => {});
    const status = await page.evaluate(() => document.documentElement.getAttribute('data-curvata-status'));
    check(status === '0', `Exit ends the program, Run returning ${status}`);

    // The benchmark: Enter with 8 rows to the canvas updated, in the page.
    const bench = await chromium.eightRowsPage(browser, url);
    const ms = await chromium.timeEnter(bench, 200);
    console.log(`bench: Enter with 8 rows to the canvas updated ${ms.toFixed(3)} ms (mean of 200, in the page)`);
  } finally {
    await close();
    server.close();
  }
  console.log(failures ? `${failures} check(s) failed` : 'all checks passed');
  process.exit(failures ? 1 : 0);
}

main().catch((e) => { console.error(e); process.exit(1); });
