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
async function openControlledGame(url = server.url) {
    const page = await chromiumSession.browser.newPage();
    await page.goto(`${url}index.html?pause=0`);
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
            await game.untilTrue(async () => (await caches.match("muzyka.mp3")) !== undefined);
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
        const newBuild = "a-newer-build";
        await deploy(site, game, { build: newBuild });
        const screen = await game.screenText();
        await game.press("Space");
        assert.equal(await game.page.evaluate(() => window.loadedOnce), true, "the page was not reloaded under the game");
        assert.notEqual(await game.screenText(), screen);
        await game.page.reload();
        await game.untilPlayerTurn(0);
        assert.equal(await pageMeta(game, "build"), newBuild);
        await game.page.close();
    });

    test("a game of other rules than a new build's plays on with its own build's files, kept until it ends", async (context) => {
        const copy = fs.mkdtempSync(path.join(os.tmpdir(), "kestrava-site-"));
        fs.cpSync(siteDir, copy, { recursive: true });
        const copyServer = await serveSite(copy);
        // Its server stopped even when the test fails: left running, it would hold the whole run.
        context.after(() => {
            copyServer.close();
            fs.rmSync(copy, { recursive: true, force: true });
        });
        const game = await openControlledGame(copyServer.url);
        const { page } = game;
        await game.press("Space");
        const underWay = await game.screenText();
        const oldBuild = await pageMeta(game, "build");
        const newBuild = "0123456789abcdef";
        await deploy(copy, game, { build: newBuild, rules: "fedcba9876543210" });
        const cacheNames = () => page.evaluate(() => caches.keys());
        const loaded = async (query) => {
            await page.waitForURL(`${copyServer.url}index.html${query}`);
            await page.waitForFunction(() => typeof kestrava !== "undefined");
            await game.untilPlayerTurn(0);
        };

        await page.reload();
        await loaded(`?pause=0&build=${oldBuild}`);
        assert.equal(await pageMeta(game, "build"), oldBuild);
        assert.equal(await game.screenText(), underWay);
        assert.equal(await page.textContent("#notice"), "");
        assert.deepEqual((await cacheNames()).sort(), [`kestrava-${oldBuild}`, `kestrava-${newBuild}`].sort());

        await game.playToEnd();
        await page.reload();
        await loaded("?pause=0");
        assert.equal(await pageMeta(game, "build"), newBuild);
        assert.equal(await game.turn(), "key");
        assert.equal(await page.textContent("#notice"), "");
        await game.untilTrue((kept) => caches.keys().then((names) => names.join() === kept), `kestrava-${newBuild}`);

        // An address naming a build no longer kept, or no build of the game's, gets the current build.
        for (const named of [oldBuild, "..%2Fkestrava-" + newBuild, "x"]) {
            await page.goto(`${copyServer.url}index.html?pause=0&build=${named}`);
            await loaded("?pause=0");
            assert.equal(await pageMeta(game, "build"), newBuild, named);
        }
        await page.close();
    });
});

const pageMeta = (game, name) => game.page.evaluate((name) => document.querySelector(`meta[name="kestrava-${name}"]`).content, name);

// Puts a new build in the place of the one `game` plays, in the site served from `folder`: its page and
// worker name it `build`, and its page `rules` when given; resolves once its worker controls the page.
async function deploy(folder, game, { build, rules }) {
    const oldBuild = await pageMeta(game, "build");
    const oldRules = await pageMeta(game, "rules");
    for (const name of ["index.html", "kestrava-sw.js"]) {
        const text = fs.readFileSync(path.join(folder, name), "utf8").replaceAll(oldBuild, build).replaceAll(oldRules, rules ?? oldRules);
        fs.writeFileSync(path.join(folder, name), text);
        fs.writeFileSync(path.join(folder, `${name}.gz`), gzipSync(text));
    }
    await game.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        const changed = new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
        await registration.update();
        await changed;
    });
}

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
