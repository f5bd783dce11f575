// Measures the page side by side in one run: the time to the first screen against a bare page on the
// same server, the bytes loaded before the first screen, and the browser's work while the game waits
// for a key, without and with music. Usage: node bench/run.mjs [web build] [another web build]...
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";
import { buildDir, chromiumOptions, launchBrowser, phone, serveSite } from "../tests/support/game_page.mjs";

const loads = 7;
const waitSeconds = 10;
const builds = process.argv.length > 2 ? process.argv.slice(2).map((dir) => path.resolve(dir)) : [buildDir];

// The game has drawn its first screen and waits for a key (this page's or an older one's hook).
const firstScreenShown = () =>
    typeof kestrava !== "undefined" && (kestrava.turns?.() ?? kestrava.playerWaits?.()) > 0;


const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// A slow phone link: 400 kbit/s each way, 400 ms round trips.
const slowLink = { offline: false, latency: 400, downloadThroughput: 400_000 / 8, uploadThroughput: 400_000 / 8 };
const slowLoads = 3;

// Milliseconds from navigation to `shown` in a fresh phone-sized context, and what was fetched before;
// `link`: the network's conditions, as devtools emulates them.
async function timeLoad(browser, address, shown, link = null) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    if (link) {
        const devtools = await context.newCDPSession(page);
        await devtools.send("Network.enable");
        await devtools.send("Network.emulateNetworkConditions", link);
    }
    const fetched = [];
    page.on("request", (request) => fetched.push(request.url()));
    const started = performance.now();
    await page.goto(address);
    await page.waitForFunction(shown, null, { polling: "raf" });
    const milliseconds = performance.now() - started;
    // What the page asked for before its first screen, where it marks that moment.
    const marked = await page.evaluate(() => {
        const [mark] = performance.getEntriesByName("kestrava-first-screen");
        const before = (entry) => mark && entry.startTime <= mark.startTime;
        return mark ? [location.href, ...performance.getEntriesByType("resource").filter(before).map(({ name }) => name)] : null;
    });
    await context.close();
    return { milliseconds, fetched: marked ?? fetched };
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
    await page.waitForFunction(firstScreenShown);
    const silent = await over();
    await page.keyboard.press("Space"); // the banner, with the music started
    await page.waitForFunction(() => (kestrava.music.source ?? null) !== null);
    const withMusic = await over();
    await close();
    return { silent, withMusic };
}


const sites = builds.map((build) => ({ build, folder: siteWithBarePage(path.join(build, "site")) }));
for (const site of sites) {
    site.server = await serveSite(site.folder);
    site.times = { bare: [], served: [], singleFile: [], slowBare: [], slowServed: [] };
}
const browser = await chromium.launch(chromiumOptions);
for (let round = 0; round < loads; ++round) {
    for (const site of sites) {
        const bare = await timeLoad(browser, `${site.server.url}bare.html`, () => document.getElementById("line"));
        const served = await timeLoad(browser, `${site.server.url}index.html?pause=0`, firstScreenShown);
        const single = await timeLoad(browser, `${pathToFileURL(path.join(site.build, "kestrava.html"))}?pause=0`, firstScreenShown);
        site.times.bare.push(bare.milliseconds);
        site.times.served.push(served.milliseconds);
        site.times.singleFile.push(single.milliseconds);
        site.firstScreenFiles = served.fetched;
        if (round < slowLoads) {
            site.times.slowBare.push((await timeLoad(browser, `${site.server.url}bare.html`, () => document.getElementById("line"), slowLink)).milliseconds);
            site.times.slowServed.push((await timeLoad(browser, `${site.server.url}index.html?pause=0`, firstScreenShown, slowLink)).milliseconds);
        }
    }
}
await browser.close();

for (const site of sites) {
    const bare = median(site.times.bare);
    const served = median(site.times.served);
    const single = median(site.times.singleFile);
    const bytes = bytesOf(site.folder, site.firstScreenFiles);
    const [slowServed, slowBare] = [median(site.times.slowServed), median(site.times.slowBare)];
    const sizeOf = (name) => (fs.existsSync(path.join(site.folder, name)) ? fs.statSync(path.join(site.folder, name)).size : "-");
    const work = await waitingWork(`${site.server.url}index.html?pause=0`);
    const ms = (seconds) => `${Math.round(seconds * 1000)} ms`;
    console.log(`${site.build}
  first screen, median of ${loads}: served ${Math.round(served)} ms, single file ${Math.round(single)} ms, bare page ${Math.round(bare)} ms; served/bare ${(served / bare).toFixed(2)}
  first screen on a 400 kbit/s, 400 ms link, median of ${slowLoads}: served ${Math.round(slowServed)} ms, bare page ${Math.round(slowBare)} ms; served/bare ${(slowServed / slowBare).toFixed(2)}
  bytes before the first screen (${bytes.files.join(", ")}): ${bytes.raw} raw, ${bytes.gzip} gzip -9
  kestrava.wasm ${sizeOf("kestrava.wasm")} bytes; music ${["muzyka.mp3", "muzyka.wav"].map((name) => `${name} ${sizeOf(name)}`).join(", ")}; kestrava.html ${fs.statSync(path.join(site.build, "kestrava.html")).size}
  CPU over ${waitSeconds} s at a key wait: without music ${ms(work.silent.task)} main thread, ${ms(work.silent.all)} all processes; with music ${ms(work.withMusic.task)} main thread, ${ms(work.withMusic.all)} all processes`);
    site.server.close();
    fs.rmSync(site.folder, { recursive: true, force: true });
}
