// SPDX-License-Identifier: GPL-3.0-or-later
// The browser game's scenarios, played in headless Chromium through playwright-core: the page
// served from its folder of static files on 127.0.0.1, the HUD read exactly from the canvas with
// the desktop end-to-end tests' reader, and the desktop game played beside it for the figures
// and the picture it must match.
//
//   node scenarios.js PAGE_FOLDER DESKTOP_BUILD_FOLDER [SCENARIO...]
//
// Every wait is for a state to show, within a time limit that only a broken game reaches.
'use strict';

const { chromium } = require('playwright-core');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');

const [pageArgument, desktopArgument, ...wantedScenarios] = process.argv.slice(2);
if (!pageArgument || !desktopArgument) {
    console.error('usage: node scenarios.js PAGE_FOLDER DESKTOP_BUILD_FOLDER [SCENARIO...]');
    process.exit(2);
}
const pageFolder = path.resolve(pageArgument);
const desktopBuild = path.resolve(desktopArgument);
// The page's size in CSS pixels, at a device pixel ratio of 1: small enough that software
// WebGL on two cores draws a frame in tens of milliseconds, so that a key held for a given time
// is held for nearly as many ticks as on the desktop.
const WIDTH = 640;
const HEIGHT = 360;
const SEED = '5';
// Long enough for a cold start of Chromium and the page on a busy two-core machine.
const START_TIMEOUT_MS = 120000;
const STEP_TIMEOUT_MS = 60000;
const BURST_MS = 2000;
// The burst's figures at rest, per the time held, agree with the desktop's to this share. The
// browser's hold is the game's own count of ticks, exact. The desktop's comes from the life its
// game spent: at any frame rate, W held for a second builds a speed that costs 12 life while held
// and while the ship glides to rest (the pace scenario's rule), whereas the time between its key
// events is off by a frame at each end, and a frame on a loaded machine is long. What is left is
// the HUD's whole figures. It shows life cut to a whole unit, so the life spent is up to one unit
// less than 100 less the figure, and is taken as the middle: off by at most half a unit of about
// 24, so 2 % in the hold and 4 % in the distance per second squared.
const BURST_TOLERANCE = 0.10;
const LIFE_PER_HELD_SECOND = 12;
const lifeSpent = (figures) => 100 - figures.life - 0.5;
const artifacts = fs.mkdtempSync(path.join(os.tmpdir(), 'quendra-web-'));
const scriptFolder = __dirname;

function log(text) {
    console.log(`[web] ${text}`);
}

class Failure extends Error {}

function check(condition, message) {
    if (!condition) throw new Failure(message);
}

// ------------------------------------------------------------------ the page's server
const types = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.data': 'application/octet-stream',
};

// Serves the folder; `replaced` gives other bytes for some of its files (by path, as '/quendra.data').
function serve(folder, replaced = {}) {
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
        if (replaced[name]) {
            response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
            response.end(replaced[name]);
            return;
        }
        const file = path.join(folder, name === '/' ? 'index.html' : path.normalize(name));
        if (!file.startsWith(folder)) {
            response.writeHead(403).end();
            return;
        }
        fs.readFile(file, (error, bytes) => {
            if (error) {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
            response.end(bytes);
        });
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ------------------------------------------------------------------ Chromium and the page
function chromiumOnPath() {
    for (const folder of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = path.join(folder, name);
            try {
                fs.accessSync(candidate, fs.constants.X_OK);
                return candidate;
            } catch (error) { /* not here */ }
        }
    }
    throw new Failure('no chromium on PATH (Debian package chromium)');
}

async function launch(extraArgs = []) {
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
        ...extraArgs];
    // Chromium's sandbox refuses to start as root; any other user keeps it.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    return chromium.launch({ executablePath: chromiumOnPath(), headless: true, args });
}

// The console of the page opened last, shown when a scenario fails.
let lastConsole = [];

// One page of the game, its console kept.
async function openGame(browser, address, { query = `QUENDRA_SEED=${SEED}` } = {}) {
    const context = await browser.newContext({ viewport: { width: WIDTH, height: HEIGHT }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    const consoleLines = [];
    lastConsole = consoleLines;
    page.on('crash', () => consoleLines.push('the page crashed'));
    page.on('console', (message) => consoleLines.push(`${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => consoleLines.push(`pageerror: ${error.message}`));
    const opened = Date.now();
    await page.goto(`${address}/?${query}`);
    return { context, page, consoleLines, opened };
}

async function canvasPicture(page, name) {
    const file = path.join(artifacts, `${name}.png`);
    await page.locator('#canvas').screenshot({ path: file });
    return file;
}

function readHud(files) {
    const out = childProcess.execFileSync('python3', [path.join(scriptFolder, 'hud.py'), ...files],
        { env: { ...process.env, QUENDRA_BUILD_DIR: desktopBuild }, timeout: 120000 });
    return JSON.parse(out.toString());
}

// Waits until test(hud, file) holds for a reading of the canvas, within the time limit.
async function waitForHud(page, what, test, timeout = STEP_TIMEOUT_MS) {
    const deadline = Date.now() + timeout;
    let last = null;
    for (let attempt = 0; Date.now() < deadline; ++attempt) {
        const file = await canvasPicture(page, `${what.replace(/\W+/g, '-')}-${attempt}`);
        last = readHud([file])[file];
        if (test(last, file)) return { hud: last, file };
    }
    throw new Failure(`timed out waiting for ${what}; last HUD reading: ${JSON.stringify(last)}`);
}

const startFigures = (hud) => hud.life === 100 && hud.collected === 0 && hud.distance === 0;

// Two readings in a row with the same life and distance: the ship has come to rest.
async function waitUntilStill(page) {
    let previous = null;
    return waitForHud(page, 'the ship at rest', (hud) => {
        const now = hud.life === null || hud.distance === null ? null : `${hud.life}/${hud.distance}`;
        const still = now !== null && now === previous;
        previous = now;
        return still;
    });
}

async function startByAnswering(page, button, { thenCanvas = true } = {}) {
    const question = page.locator('#question');
    await question.waitFor({ state: 'visible', timeout: START_TIMEOUT_MS });
    const text = await page.locator('#question-text').textContent();
    check(text.includes('RUN IN FULLSCREEN?'), `the question reads ${JSON.stringify(text)}`);
    await page.click(button === 'Yes' ? '#yes' : '#no');
    if (thenCanvas) await page.locator('#canvas').waitFor({ state: 'visible', timeout: START_TIMEOUT_MS });
}

// Holds a key for about `ms` of game time and gives back the game time the game played with it
// down, as the game counted its ticks (Module._quendra_ticks_played). The game measures its own
// frames and reads its keys at each frame's start, and a frame longer than its catch-up limit
// plays only that limit: the page's frame times only guess the game time, by up to a frame
// (a fifth of a second under software WebGL on a busy machine). Keys change only between the
// page's frames, so every tick counted between the key going down and going up is a tick the
// game played with it down. The key goes up after the frame that brings the count nearest to
// `ms`; the events are the page's own key events.
const TICKS_PER_SECOND = 60; // the game's TickClock::kTicksPerSecond
async function holdForGameTime(page, key, keyCode, ms) {
    return page.evaluate(async ([key, keyCode, ms, ticksPerSecond]) => {
        const send = (type) => {
            const event = new KeyboardEvent(type, { key, code: `Key${key.toUpperCase()}`, bubbles: true });
            Object.defineProperty(event, 'keyCode', { get: () => keyCode });
            Object.defineProperty(event, 'which', { get: () => keyCode });
            window.dispatchEvent(event);
        };
        const afterFrame = () => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())));
        const ticks = () => Module._quendra_ticks_played();
        const wanted = (ms / 1000) * ticksPerSecond;
        const down = await afterFrame();
        const ticksAtDown = ticks();
        send('keydown');
        let previous = down;
        let held = 0;
        let longest = 0;
        for (;;) {
            const now = await afterFrame();
            longest = Math.max(longest, now - previous);
            previous = now;
            const frameTicks = ticks() - ticksAtDown - held;
            held += frameTicks;
            if (held + frameTicks / 2 >= wanted) break;
        }
        held = ticks() - ticksAtDown;
        send('keyup');
        return { played: (held / ticksPerSecond) * 1000, wall: previous - down, longest };
    }, [key, keyCode, ms, TICKS_PER_SECOND]);
}

// ------------------------------------------------------------------ pictures
// Mean absolute difference per channel (0-255) of two PNG pictures of the same size, over the
// middle of the picture (where the ship and the station stand) or all of it.
function pictureDifference(first, second, region) {
    if (region) {
        const [a, b] = [first, second].map((file) => {
            const cropped = file.replace(/\.png$/, '-middle.png');
            childProcess.execFileSync('convert', [file, '-crop', region, '+repage', cropped]);
            return cropped;
        });
        return pictureDifference(a, b);
    }
    // compare writes its figure on standard error and exits with 1 when the pictures differ.
    const out = childProcess.spawnSync('compare', ['-metric', 'MAE', first, second, 'null:'], { timeout: 60000 });
    const text = out.stderr.toString();
    const normalised = /\(([0-9.e-]+)\)/.exec(text);
    check(normalised, `compare gave no difference: ${text}`);
    return Number(normalised[1]) * 255;
}

// ------------------------------------------------------------------ the desktop's side
let desktopResult = null;
function desktop() {
    if (!desktopResult) {
        log('playing the desktop game for its figures and its first picture');
        childProcess.execFileSync('python3', [path.join(scriptFolder, 'desktop.py'), artifacts, SEED, String(WIDTH), String(HEIGHT)],
            { cwd: desktopBuild, env: { ...process.env, QUENDRA_BUILD_DIR: desktopBuild }, stdio: 'inherit', timeout: 300000 });
        desktopResult = JSON.parse(fs.readFileSync(path.join(artifacts, 'desktop.json')));
        desktopResult.firstPicture = path.join(artifacts, 'desktop-first.png');
    }
    return desktopResult;
}

// ------------------------------------------------------------------ the scenarios
const glErrors = (lines) => lines.filter((line) => /GL ERROR|GL_INVALID|WebGL: INVALID|CONTEXT_LOST/.test(line));

const scenarios = {
    // The page asks its question; No starts the game at the start figures.
    async answerNo(browser, address) {
        const game = await openGame(browser, address);
        await startByAnswering(game.page, 'No');
        const { hud } = await waitForHud(game.page, 'the start figures after No', startFigures, START_TIMEOUT_MS);
        log(`after No: ${JSON.stringify(hud)}`);
        check(glErrors(game.consoleLines).length === 0, `GL errors on the console:\n${glErrors(game.consoleLines).join('\n')}`);
        await game.context.close();
    },

    // Yes asks the browser for full screen in its click and starts the same game.
    async answerYes(browser, address) {
        const game = await openGame(browser, address);
        await startByAnswering(game.page, 'Yes');
        await waitForHud(game.page, 'the start figures after Yes', startFigures, START_TIMEOUT_MS);
        check(await game.page.evaluate(() => Module.quendraFullScreen === true), 'the page did not take the Yes');
        await game.context.close();
    },

    // The first picture, W for two seconds, F1 and F1 again, all on one page, and its console.
    async playing(browser, address) {
        const reference = desktop();
        const game = await openGame(browser, address);
        await startByAnswering(game.page, 'No');
        const first = await waitForHud(game.page, 'the start figures', startFigures, START_TIMEOUT_MS);
        log(`first HUD read ${((Date.now() - game.opened) / 1000).toFixed(1)} s after the page opened`);

        // The same seed lays out the same field, seen from the same place: the pictures agree but
        // for what moves with time (each is taken when its HUD first reads, a different moment
        // after each start): the waste drifts and the sky's light changes. Over the middle, where
        // the ship and the station stand still, the mean difference stays under 12 of 255 (a
        // different field, or the pictures' colours swapped red for blue, gives several times
        // that; a blank or black canvas over 40).
        const middle = `${WIDTH / 2}x${HEIGHT / 2}+${WIDTH / 4}+${HEIGHT / 4}`;
        const difference = pictureDifference(first.file, reference.firstPicture, middle);
        log(`first picture against the desktop's: mean difference ${difference.toFixed(1)} of 255 in the middle`);
        check(difference < 12, `the first picture differs from the desktop's by ${difference.toFixed(1)} of 255 in the middle`);

        const held = await holdForGameTime(game.page, 'w', 87, BURST_MS);
        log(`W held for ${held.played.toFixed(0)} ms of game time, ${held.wall.toFixed(0)} ms of the page's; ` +
            `longest frame ${held.longest.toFixed(0)} ms`);
        const { hud: rest } = await waitUntilStill(game.page);
        const desktopRest = reference.rest;
        log(`after W: browser ${JSON.stringify(rest)}, desktop ${JSON.stringify(desktopRest)} ` +
            `(keys ${reference.held.toFixed(3)} s apart)`);
        check(rest.life < 100 && rest.distance > 0, `W did not fly the ship out: ${JSON.stringify(rest)}`);
        // Each game held W for its own time near 2 s: the figures are compared per the time
        // held. The life spent grows with it (while W is held and while the ship slows down
        // after, both as long as the speed it reached), the distance with its square. The
        // browser's time is the ticks its game played with W down; the desktop's is what its
        // life spent gives (see BURST_TOLERANCE), so the browser's life spent per second is held
        // to the same rule, and the distances are compared per second squared.
        const browserHeld = held.played / 1000;
        const desktopHeld = lifeSpent(desktopRest) / LIFE_PER_HELD_SECOND;
        const perHold = {
            life: (figures, seconds) => lifeSpent(figures) / seconds,
            distance: (figures, seconds) => figures.distance / (seconds * seconds),
        };
        for (const [figure, rate] of Object.entries(perHold)) {
            const browser = rate(rest, browserHeld);
            const desktopRate = rate(desktopRest, desktopHeld);
            const share = Math.abs(browser - desktopRate) / desktopRate;
            log(`${figure} per hold: browser ${browser.toFixed(2)}, desktop ${desktopRate.toFixed(2)} (${(share * 100).toFixed(1)} % apart)`);
            check(share <= BURST_TOLERANCE, `${figure} after the burst: ${rest[figure]} in the browser after ` +
                `${browserHeld.toFixed(3)} s, ${desktopRest[figure]} on the desktop after ${desktopHeld.toFixed(3)} s`);
        }

        // F1 shows the help screen: the HUD is gone and the picture changed; F1 again plays on.
        const playingPicture = await canvasPicture(game.page, 'before-help');
        await game.page.keyboard.press('F1');
        await waitForHud(game.page, 'the help screen', (hud, file) =>
            hud.life === null && pictureDifference(file, playingPicture) > 20);
        await game.page.keyboard.press('F1');
        await waitForHud(game.page, 'play again after F1', (hud) => hud.life === rest.life && hud.distance === rest.distance);

        check(glErrors(game.consoleLines).length === 0, `GL errors on the console:\n${glErrors(game.consoleLines).join('\n')}`);
        await game.context.close();
    },

    // A browser without WebGL 2 gets the page's message and no question.
    async noWebGl(browser, address) {
        const bare = await launch(['--disable-webgl', '--disable-webgl2']);
        try {
            const page = await bare.newPage();
            await page.goto(`${address}/`);
            await page.locator('#no-webgl').waitFor({ state: 'visible', timeout: START_TIMEOUT_MS });
            check((await page.locator('#no-webgl').textContent()).includes('WebGL 2'), 'the message does not name WebGL 2');
            check(await page.locator('#question').isHidden(), 'the question shows without WebGL 2');
        } finally {
            await bare.close();
        }
    },

    // A shader that does not compile shows its message on the page instead of a blank canvas.
    async brokenShader(browser) {
        const data = fs.readFileSync(path.join(pageFolder, 'quendra.data'));
        const shader = fs.readFileSync(path.join(scriptFolder, '..', '..', 'data', 'shaders', 'vbo_vao.frag'));
        const at = data.indexOf(shader);
        check(at >= 0, 'the mesh shader is not in quendra.data as it is in data/shaders');
        const broken = Buffer.from(data);
        // Same length, so the package's table of files still holds.
        Buffer.from('#version 330 core\nthis is no shader;').copy(broken, at);
        const server = await serve(pageFolder, { '/quendra.data': broken });
        const game = await openGame(browser, `http://127.0.0.1:${server.address().port}`);
        await startByAnswering(game.page, 'No', { thenCanvas: false });
        const message = game.page.locator('#error');
        await message.waitFor({ state: 'visible', timeout: START_TIMEOUT_MS });
        const text = await message.textContent();
        log(`the page shows: ${text.trim().replace(/\s+/g, ' ').slice(0, 120)}`);
        check(text.includes('Failed to compile shader'), `the page's message reads ${JSON.stringify(text)}`);
        check(await game.page.locator('#canvas').isHidden(), 'the canvas still shows');
        await game.context.close();
        server.close();
    },
};

async function main() {
    const server = await serve(pageFolder);
    const address = `http://127.0.0.1:${server.address().port}`;
    const browser = await launch();
    log(`Chromium ${browser.version()}, pictures in ${artifacts}`);
    let failed = 0;
    try {
        for (const name of wantedScenarios.length ? wantedScenarios : Object.keys(scenarios)) {
            const started = Date.now();
            try {
                await scenarios[name](browser, address);
                log(`${name} passed in ${((Date.now() - started) / 1000).toFixed(0)} s`);
            } catch (error) {
                failed += 1;
                log(`${name} FAILED: ${error instanceof Failure ? error.message : error.stack}`);
                log(`its page's console, last lines:\n${lastConsole.slice(-15).join('\n')}`);
            }
        }
    } finally {
        await browser.close();
        server.close();
    }
    process.exit(failed ? 1 : 0);
}

main();
