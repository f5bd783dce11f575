// The page as an installable, offline game: its manifest and icons, a service worker that keeps its
// files (the music once fetched), a new build taken at the next load, and its files sent compressed.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { gzipSync } from "node:zlib";
import { GamePage, keyPrompt, launchBrowser, serveSite, siteDir } from "./support/game_page.mjs";

// A copy of the site, so a test can put a new build in its place.
const site = fs.mkdtempSync(path.join(os.tmpdir(), "kestrava-site-"));
fs.cpSync(siteDir, site, { recursive: true });
let server;
let chromiumSession;
before(async () => {
    server = await serveSite(site);
    chromiumSession = await launchBrowser(undefined, "allow");
});
after(async () => {
    await chromiumSession?.close();
    server?.close();
    fs.rmSync(site, { recursive: true, force: true });
});

// The game at its first key wait, its files kept by the service worker, which controls the page.
async function openControlledGame() {
    const page = await chromiumSession.browser.newPage();
    await page.goto(`${server.url}index.html?pause=0`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30_000 });
    const game = new GamePage(page);
    await game.untilPlayerTurn(0);
    return game;
}

describe("offline and installable", () => {
    test("the manifest names the game in Polish, with its icons at 192 and 512 pixels", async () => {
        const game = await openControlledGame();
        const manifest = await game.page.evaluate(async () => {
            const address = document.querySelector('link[rel="manifest"]').href;
            const described = await (await fetch(address)).json();
            const sizes = await Promise.all(
                described.icons.map(async ({ src }) => {
                    const picture = await createImageBitmap(await (await fetch(new URL(src, address))).blob());
                    return `${picture.width}x${picture.height}`;
                }),
            );
            return { ...described, icons: described.icons.map(({ sizes }) => sizes), rendered: sizes };
        });
        assert.deepEqual(
            [manifest.name, manifest.lang, manifest.display, manifest.start_url, manifest.theme_color, manifest.background_color],
            ["Kestrava", "pl", "standalone", "./", "#dcc800", "#dcc800"],
        );
        assert.deepEqual(manifest.rendered, ["192x192", "512x512"]);
        assert.deepEqual(manifest.icons, manifest.rendered);
        await game.page.close();
    });

    test("a reload offline brings the game back and plays on, the music included once fetched", async () => {
        const game = await openControlledGame();
        await game.press("Space");
        await game.page.waitForFunction(() => kestrava.music.source !== null);
        const screen = await game.screenText();
        await game.page.context().setOffline(true);
        try {
            await game.page.reload();
            await game.untilPlayerTurn(0);
            assert.equal(await game.screenText(), screen);
            await game.press("Space");
            assert.match(await game.screenText(), new RegExp(`${keyPrompt.replaceAll(".", "\\.")}$`));
            const musicKept = await game.page.evaluate(async () => (await fetch("muzyka.mp3")).ok);
            assert.equal(musicKept, true);
        } finally {
            await game.page.context().setOffline(false);
        }
        await game.page.close();
    });

    test("the music played on the first visit plays after an offline reload", async () => {
        const firstVisit = await launchBrowser(undefined, "allow");
        try {
            const page = await firstVisit.browser.newPage();
            await page.goto(`${server.url}index.html?pause=0`);
            const game = new GamePage(page);
            await game.untilPlayerTurn(0);
            await game.press("Space");
            await page.waitForFunction(() => kestrava.music.context?.state === "running");
            await page.waitForFunction(async () => (await caches.match("muzyka.mp3")) !== undefined, null, { timeout: 10_000 });
            await page.context().setOffline(true);
            await page.reload();
            await game.untilPlayerTurn(0);
            await game.press("Space");
            await page.waitForFunction(() => kestrava.music.context?.state === "running");
        } finally {
            await firstVisit.close();
        }
    });

    test("a new build takes over at the next load, and a game under way plays on meanwhile", async () => {
        const game = await openControlledGame();
        await game.page.evaluate(() => (window.loadedOnce = true));
        const oldBuild = await game.page.evaluate(() => document.querySelector('meta[name="kestrava-build"]').content);
        const newBuild = "a-newer-build";
        for (const name of ["index.html", "kestrava-sw.js"]) {
            const text = fs.readFileSync(path.join(site, name), "utf8").replaceAll(oldBuild, newBuild);
            fs.writeFileSync(path.join(site, name), text);
            fs.writeFileSync(path.join(site, `${name}.gz`), gzipSync(text));
        }
        await game.page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            const changed = new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
            await registration.update();
            await changed;
        });
        const screen = await game.screenText();
        await game.press("Space");
        assert.equal(await game.page.evaluate(() => window.loadedOnce), true, "the page was not reloaded under the game");
        assert.notEqual(await game.screenText(), screen);
        await game.page.reload();
        await game.untilPlayerTurn(0);
        assert.equal(await game.page.evaluate(() => document.querySelector('meta[name="kestrava-build"]').content), newBuild);
        await game.page.close();
    });
});

describe("on a slow link", () => {
    // The response's headers and size as a browser taking gzip gets them.
    const fetchGzip = (name) =>
        new Promise((resolve, reject) => {
            http.get(`${server.url}${name}`, { headers: { "Accept-Encoding": "gzip, deflate, br" } }, (response) => {
                let size = 0;
                response.on("data", (chunk) => (size += chunk.length));
                response.on("end", () => resolve({ headers: response.headers, size }));
            }).on("error", reject);
        });

    test("the game's WebAssembly is asked for once, while the page is read, not after its scripts", async () => {
        const page = await chromiumSession.browser.newPage();
        const asked = [];
        page.on("request", (request) => asked.push(path.basename(new URL(request.url()).pathname)));
        await page.goto(`${server.url}index.html?pause=0`);
        await new GamePage(page).untilPlayerTurn(0);
        assert.equal(asked.filter((name) => name === "kestrava.wasm").length, 1, asked.join(" "));
        assert.ok(asked.indexOf("kestrava.wasm") < asked.indexOf("kestrava.js"), asked.join(" "));
        await page.close();
    });

    test("the page's files are sent gzip-compressed, with their own types", async () => {
        for (const [name, type] of [
            ["", "text/html"],
            ["kestrava.wasm", "application/wasm"],
            ["kestrava.js", "text/javascript"],
        ]) {
            const { headers, size } = await fetchGzip(name);
            assert.equal(headers["content-encoding"], "gzip", name);
            assert.equal(headers["content-type"].split(";")[0], type, name);
            assert.equal(size, fs.statSync(path.join(site, `${name || "index.html"}.gz`)).size, name);
        }
    });
});
