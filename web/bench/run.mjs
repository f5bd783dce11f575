// Measures the page side by side in one run: the time to the first screen against a bare page on the
// same server and the time until the game is ready for a key, for a new game and for a game brought back
// at the epilogue's choice, served locally, on a slow link and on a slowed CPU; the bytes loaded before
// the first screen; and the browser's work while the game waits for a key, without and with music.
// Usage: node bench/run.mjs [web build] [another web build]...
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";
import { playCampaign } from "../tests/support/campaign_player.mjs";
import { buildDir, chromiumOptions, GamePage, launchBrowser, phone, serveSite } from "../tests/support/game_page.mjs";

const loads = Number(process.env.KESTRAVA_BENCH_LOADS ?? 7); // fewer only to try the bench out
const waitSeconds = 10;
const builds = process.argv.length > 2 ? process.argv.slice(2).map((dir) => path.resolve(dir)) : [buildDir];

// The screen shows text: the game's, or the page's own before the game runs.
const firstScreenShown = () => {
    const screen = document.getElementById("screen");
    return Boolean(screen?.querySelector(".text, .picture") && getComputedStyle(screen).visibility === "visible");
};
const bareShown = () => document.getElementById("line") !== null;
// The game waits for the player (this page's or an older one's hook).
const readyForKey = () => typeof kestrava !== "undefined" && (kestrava.turns?.() ?? kestrava.playerWaits?.()) > 0;

// Keeps in `shownAt` the page's time of the first frame in which `shown()` holds: the frame about to be
// painted. Times in the page's own clock, from navigation, are not delayed by the page's busy scripts.
// The time is taken before `shown()` looks, as the look may lay the page out (a style that depends on
// the layout), which the frame of a page that is not looked at does after it. The frame is told on the
// console, which the bench listens to without running anything in the page while it loads.
const firstFrameSaid = "kestrava-bench: first frame shown";
function watchFirstFrame(shown, said) {
    const look = () => {
        const frameTime = performance.now();
        if (shown()) {
            window.shownAt = frameTime;
            console.debug(said);
        } else {
            requestAnimationFrame(look);
        }
    };
    requestAnimationFrame(look);
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// The conditions of each load: as served locally; a slow phone link (400 kbit/s each way, 400 ms round
// trips); a CPU slowed 4 and 6 times, as devtools emulates them.
const slowLink = { offline: false, latency: 400, downloadThroughput: 400_000 / 8, uploadThroughput: 400_000 / 8 };
const conditions = [
    { name: "local", link: null, cpu: 1 },
    { name: "400 kbit/s, 400 ms", link: slowLink, cpu: 1 },
    { name: "CPU 4x slower", link: null, cpu: 4 },
    { name: "CPU 6x slower", link: null, cpu: 6 },
];

// Milliseconds from navigation to the first frame where `shown` holds and, where asked, to the game's
// first wait for the player, in a fresh phone-sized context under `condition`, with `storage` (name and
// value pairs) in the page's storage; and what had arrived by the first screen.
async function timeLoad(browser, address, shown, { condition = conditions[0], storage = [], ready = false } = {}) {
    const context = await browser.newContext(phone);
    await context.addInitScript((entries) => entries.forEach(([name, value]) => localStorage.setItem(name, value)), storage);
    await context.addInitScript(`(${watchFirstFrame})(${shown}, ${JSON.stringify(firstFrameSaid)})`);
    const page = await context.newPage();
    const devtools = await context.newCDPSession(page);
    if (condition.link) {
        await devtools.send("Network.enable");
        await devtools.send("Network.emulateNetworkConditions", condition.link);
    }
    await devtools.send("Emulation.setCPUThrottlingRate", { rate: condition.cpu });
    // Not page.waitForFunction: it first sends the browser's whole helper script into the page, a long
    // task of its main thread (longer still on the slowed CPU) that delays the first frame of whichever
    // page is still loading then: the game's, not the bare page's.
    const firstFrame = page.waitForEvent("console", { predicate: (message) => message.text() === firstFrameSaid, timeout: 60_000 });
    await page.goto(address, { waitUntil: "commit" });
    await firstFrame;
    if (ready) {
        await page.waitForFunction(readyForKey, null, { timeout: 60_000 });
    }
    const times = await page.evaluate(() => ({
        milliseconds: window.shownAt,
        readyMilliseconds: performance.getEntriesByName("kestrava-first-screen")[0]?.startTime ?? null,
        // What had arrived by the first screen.
        fetched: [
            location.href,
            ...performance.getEntriesByType("resource").filter((entry) => entry.responseEnd <= window.shownAt).map(({ name }) => name),
        ],
    }));
    await context.close();
    return times;
}

// The page's storage once the player has left it at the epilogue's choice, played through on this site:
// a game brought back, not one still open in another tab.
async function storageAtEpilogueChoice(browser, address) {
    const context = await browser.newContext();
    const game = new GamePage(await context.newPage());
    await game.page.goto(address);
    const left = new Error("left at the epilogue's choice");
    const answer = (what) => (what === "go on" ? game.press("Space") : game.enter(what));
    await playCampaign(game, { classNumber: 3, strongKind: 2, path: 3 }, answer, async (fresh) => {
        if (fresh.includes("Czas wybrać:")) {
            await game.page.goto("about:blank");
            throw left;
        }
    }).catch((error) => {
        if (error !== left) {
            throw error;
        }
    });
    const { origins } = await context.storageState();
    await context.close();
    return origins.flatMap(({ localStorage }) => localStorage.map(({ name, value }) => [name, value]));
}

// The site's files with a bare page of one line beside them, served from one folder.
function siteWithBarePage(site) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "kestrava-bench-"));
    for (const name of fs.readdirSync(site)) {
        fs.symlinkSync(path.join(site, name), path.join(folder, name));
    }
    fs.writeFileSync(
        path.join(folder, "bare.html"),
        '<!doctype html><html lang="pl"><meta charset="utf-8"><title>Kestrava</title><p id="line">Zalecanmy ustawienie konsoli na pełny ekran.</p></html>',
    );
    return folder;
}

function bytesOf(site, urls) {
    const names = [...new Set(urls.map((url) => decodeURIComponent(new URL(url).pathname.slice(1))))];
    const files = names.filter((name) => fs.existsSync(path.join(site, name)));
    const raw = files.map((name) => fs.readFileSync(path.join(site, name)));
    return {
        files,
        raw: raw.reduce((sum, bytes) => sum + bytes.length, 0),
        gzip: raw.reduce((sum, bytes) => sum + gzipSync(bytes, { level: 9 }).length, 0),
    };
}

// CPU seconds of the page's main thread (TaskDuration) and of all the browser's processes.
function browserProcessSeconds(profile) {
    const ticks = 100; // clock ticks per second (USER_HZ) on Linux
    const parents = new Map();
    const times = new Map();
    let root = null;
    for (const pid of fs.readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
        try {
            const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
            const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
            parents.set(pid, fields[1]);
            times.set(pid, (Number(fields[11]) + Number(fields[12])) / ticks);
            if (!root && fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").includes(profile)) {
                root = pid;
            }
        } catch {
            // the process ended meanwhile
        }
    }
    const inTree = (pid) => pid === root || (parents.has(pid) && pid !== "1" && inTree(parents.get(pid)));
    return [...times].filter(([pid]) => inTree(pid)).reduce((sum, [, seconds]) => sum + seconds, 0);
}

async function waitingWork(address) {
    const { browser, profile, close } = await launchBrowser(phone);
    const page = await browser.newPage();
    const devtools = await page.context().newCDPSession(page);
    await devtools.send("Performance.enable");
    const sample = async () => {
        const { metrics } = await devtools.send("Performance.getMetrics");
        return { task: metrics.find(({ name }) => name === "TaskDuration").value, all: browserProcessSeconds(profile) };
    };
    const over = async () => {
        const start = await sample();
        await new Promise((resolve) => setTimeout(resolve, waitSeconds * 1000));
        const end = await sample();
        return { task: end.task - start.task, all: end.all - start.all };
    };
    await page.goto(address);
    await page.waitForFunction(readyForKey);
    const silent = await over();
    await page.keyboard.press("Space"); // the banner, with the music started
    await page.waitForFunction(() => (kestrava.music.source ?? null) !== null);
    const withMusic = await over();
    await close();
    return { silent, withMusic };
}


const sites = builds.map((build) => ({ build, folder: siteWithBarePage(path.join(build, "site")) }));
const browser = await chromium.launch(chromiumOptions);
for (const site of sites) {
    site.server = await serveSite(site.folder);
    site.singleFile = [];
    site.times = conditions.map(() => ({ bare: [], newGame: [], newGameReady: [], broughtBack: [], broughtBackReady: [] }));
    site.epilogueStorage = await storageAtEpilogueChoice(browser, `${site.server.url}index.html?pause=0`);
}
for (let round = 0; round < loads; ++round) {
    for (const site of sites) {
        const game = `${site.server.url}index.html?pause=0`;
        for (const [index, condition] of conditions.entries()) {
            const times = site.times[index];
            times.bare.push((await timeLoad(browser, `${site.server.url}bare.html`, bareShown, { condition })).milliseconds);
            const fresh = await timeLoad(browser, game, firstScreenShown, { condition, ready: true });
            times.newGame.push(fresh.milliseconds);
            times.newGameReady.push(fresh.readyMilliseconds);
            const back = await timeLoad(browser, game, firstScreenShown, { condition, ready: true, storage: site.epilogueStorage });
            times.broughtBack.push(back.milliseconds);
            times.broughtBackReady.push(back.readyMilliseconds);
            if (condition.link) {
                site.firstScreenFiles = fresh.fetched;
            }
        }
        const single = `${pathToFileURL(path.join(site.build, "kestrava.html"))}?pause=0`;
        site.singleFile.push((await timeLoad(browser, single, firstScreenShown)).milliseconds);
    }
}
await browser.close();

for (const site of sites) {
    const bytes = bytesOf(site.folder, site.firstScreenFiles);
    const sizeOf = (name) => (fs.existsSync(path.join(site.folder, name)) ? fs.statSync(path.join(site.folder, name)).size : "-");
    const work = await waitingWork(`${site.server.url}index.html?pause=0`);
    const ms = (seconds) => `${Math.round(seconds * 1000)} ms`;
    const rows = conditions.flatMap(({ name }, index) => {
        const times = site.times[index];
        const bare = median(times.bare);
        return [
            ["new game", times.newGame, times.newGameReady],
            ["game brought back at the epilogue's choice", times.broughtBack, times.broughtBackReady],
        ].map(([what, shown, ready]) => {
            const first = median(shown);
            return `  | ${name} | ${what} | ${Math.round(bare)} | ${Math.round(first)} | ${(first / bare).toFixed(2)} | ${Math.round(median(ready))} |`;
        });
    });
    console.log(`${site.build}
  medians of ${loads} loads each, in ms:
  | conditions | page | bare page | first screen | first screen / bare | ready for a key |
  |---|---|---|---|---|---|
${rows.join("\n")}
  the single file from disk: first screen ${Math.round(median(site.singleFile))} ms
  bytes arrived by the first screen on the slow link (${bytes.files.join(", ")}): ${bytes.raw} raw, ${bytes.gzip} gzip -9
  kestrava.wasm ${sizeOf("kestrava.wasm")} bytes; music ${["muzyka.mp3", "muzyka.wav"].map((name) => `${name} ${sizeOf(name)}`).join(", ")}; kestrava.html ${fs.statSync(path.join(site.build, "kestrava.html")).size}
  CPU over ${waitSeconds} s at a key wait: without music ${ms(work.silent.task)} main thread, ${ms(work.silent.all)} all processes; with music ${ms(work.withMusic.task)} main thread, ${ms(work.withMusic.all)} all processes`);
    site.server.close();
    fs.rmSync(site.folder, { recursive: true, force: true });
}
