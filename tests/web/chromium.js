// SPDX-License-Identifier: MIT
// Headless Chromium for the web tests and benchmarks, driven over DevTools
// (puppeteer-core, platform/web/package.json): each browser in a fresh
// profile, removed on close; the local server the site is served from; the
// Enter benchmark's page and timing, which the check and page_bench.js share.
'use strict';
const fs = require('fs');
const path = require('path');
const http = require('http');
const os = require('os');
const puppeteer = require(path.join(__dirname, '..', '..', 'platform', 'web', 'node_modules', 'puppeteer-core'));

// A browser in a profile of its own (`prefix` names its folder in the temporary
// one), `flags` added to the common ones: {browser, close}, close() ending it
// and removing the profile. A failed launch leaves no profile behind.
async function launch(prefix, flags = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  const removeProfile = () => fs.rmSync(profile, {recursive: true, force: true});
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, ...flags];
  // Chromium's sandbox will not start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  let browser;
  try {
    browser = await puppeteer.launch({executablePath: process.env.CURVATA_CHROMIUM || '/usr/bin/chromium',
                                      headless: 'new', args});
  } catch (e) {
    removeProfile();
    throw e;
  }
  const close = async () => {
    try {
      await browser.close();
    } finally {
      removeProfile();
    }
  };
  return {browser, close};
}

// The site's window: a tab of 720 x 520 CSS pixels at ratio 1.
const VIEWPORT = Object.freeze({width: 720, height: 520, deviceScaleFactor: 1});
async function newPage(browser) {
  const page = await browser.newPage();
  await page.setViewport(VIEWPORT);
  return page;
}

// A server on a free port of 127.0.0.1 for the files of the folder `site`,
// index.html at /; resolves once it listens.
async function serveSite(site) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png'};
  const server = http.createServer((request, response) => {
    const name = request.url === '/' ? 'index.html' : path.basename(request.url.split('?')[0]);
    fs.readFile(path.join(site, name), (error, data) => {
      if (error) { response.writeHead(404); return response.end(); }
      response.writeHead(200, {'Content-Type': types[path.extname(name)] || 'application/octet-stream'});
      response.end(data);
    });
  });
  await new Promise((r) => server.listen(0, '127.0.0.1', r));
  return server;
}

// The Enter benchmark's tab: the site at `url` with eight rows typed, the
// focus in row 1's formula box.
async function eightRowsPage(browser, url) {
  const page = await newPage(browser);
  await page.goto(url);
  await page.waitForSelector('canvas.surface');
  const rows = ['SIN(X/10)*40', 'COS(X/20)*60', 'X/4-60', 'QUAD(X/20)*30', 'TG(X/50)*10', 'LN(X+1)*10',
                'SQR(X/50)-40', 'ABS(X-300)/4-40'];
  for (const r of rows) { await page.keyboard.type(r); await page.keyboard.press('Tab'); }
  await page.focus('input.edit');
  return page;
}

// Milliseconds an Enter in the focused box takes to the canvas updated, the
// mean of `runs` presses dispatched in the page, start to end in one task.
function timeEnter(page, runs) {
  return page.evaluate((runs) => {
    const input = document.querySelector('input.edit');
    const t0 = performance.now();
    for (let i = 0; i < runs; ++i)
      input.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true, cancelable: true}));
    return (performance.now() - t0) / runs;
  }, runs);
}

module.exports = {launch, newPage, serveSite, VIEWPORT, eightRowsPage, timeEnter};
