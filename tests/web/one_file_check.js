// SPDX-License-Identifier: MIT
// The one-file page opens from disk (file://, no server) in headless
// Chromium and plots what is typed: the variant for people without a server.
//   node one_file_check.js <curvata-one-file.html>
'use strict';
const path = require('path');
const chromium = require('./chromium');

(async () => {
  const {browser, close} = await chromium.launch('curvata-one-file-');
  let ok = false;
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => console.log('page error: ' + e.message));
    await page.goto('file://' + path.resolve(process.argv[2]));
    await page.waitForSelector('canvas.surface', {timeout: 10000});
    const yellow = () => page.evaluate(() => {
      const c = document.querySelector('canvas.surface');
      const d = c.getContext('2d').getImageData(0, 0, c.width, 180).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) if (d[i] > 200 && d[i + 1] > 200 && d[i + 2] === 0) n++;
      return n;
    });
    const before = await yellow();
    await page.keyboard.type('SIN(X/10)*40');
    await page.keyboard.press('Enter');
    const after = await yellow();
    ok = before === 0 && after > 300;
    console.log(`${ok ? 'ok  ' : 'FAIL'} file:// page plots a typed formula (${before} -> ${after} curve pixels)`);
  } finally {
    await close();
  }
  process.exit(ok ? 0 : 1);
})().catch((e) => { console.error(e); process.exit(1); });
