// The screen shown before the game runs: a new game's first screen from the page's HTML, the screen a
// game brought back was left on, keys and taps kept while the game loads, and the notice that it is
// still getting ready.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { GamePage, keyPrompt, servedSiteInBrowser } from "./support/game_page.mjs";

const session = servedSiteInBrowser();
const firstScreen = `Zalecanmy ustawienie konsoli na pełny ekran.\n\n${keyPrompt}`;

// The screen as the player sees it: each block's rows kept whole or not, and each run of text in its
// colour, as the browser draws it.
const seenScreen = () =>
    [...document.querySelectorAll("#screen > div")].map((block) => ({
        block: block.className,
        runs: [...block.querySelectorAll("span")].map((span) => [span.textContent, getComputedStyle(span).color]),
    }));

// The screen's text in every frame the page draws from now on, in `framesSeen` (empty while hidden).
async function watchFrames(page) {
    await page.addInitScript(() => {
        window.framesSeen = new Set();
        const look = () => {
            const screen = document.getElementById("screen");
            if (screen) {
                framesSeen.add(getComputedStyle(screen).visibility === "visible" ? screen.textContent : "");
            }
            requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
    });
}
const framesSeen = (page) => page.evaluate(() => [...framesSeen]);

// Holds back the page's requests for the files `held` matches until the function returned is called:
// the page as on a slow link.
async function holdBack(page, held) {
    let release;
    const released = new Promise((resolve) => {
        release = resolve;
    });
    await page.route(held, async (route) => {
        await released;
        await route.continue();
    });
    return release;
}

// A page whose game's WebAssembly (and the page's script, if `pageScriptHeld`) is held back until
// `release()`.
async function pageWithGameHeld(pageScriptHeld = false) {
    const page = await session.browser.newPage();
    await watchFrames(page);
    const release = await holdBack(page, pageScriptHeld ? /kestrava(\.wasm|-page\.js)$/ : /kestrava\.wasm$/);
    return { page, release };
}

// No game kept from the tests before, nor its mark for the page's first lines: a new game.
const forgetKeptScreen = (page) => page.addInitScript(() => localStorage.removeItem("kestrava-screen-kept"));

const ready = (page) => page.waitForFunction(() => typeof kestrava !== "undefined" && kestrava.turns() > 0);
const liveText = (page) => page.evaluate(() => document.getElementById("live").textContent);

describe("a new game's first screen", () => {
    test("the page's HTML shows the game's own first screen, the same text and colours, before any script", async () => {
        const page = await session.browser.newPage();
        await forgetKeptScreen(page);
        await page.route(/\.js$/, (route) => route.abort());
        await page.goto(`${session.site.url}index.html`);
        const fromHtml = await page.evaluate(seenScreen);
        await page.unroute(/\.js$/);
        // Every frame from then on, the game's start included, shows that screen.
        await watchFrames(page);
        await page.goto(`${session.site.url}index.html?pause=0`);
        await ready(page);
        assert.deepEqual(await page.evaluate(seenScreen), fromHtml);
        assert.deepEqual(fromHtml.map(({ runs }) => runs.map(([text]) => text).join("")), [firstScreen]);
        assert.deepEqual(await framesSeen(page), [`${firstScreen}Dalej`], "no frame without it, nor with two");
        assert.equal(await liveText(page), firstScreen, "screen readers hear it once");
        await page.close();
    });

    const key = (page) => page.keyboard.press("Space");
    const tap = (page) => page.locator("#screen").click();
    for (const [what, act, pageScriptHeld] of [
        ["a key", key, false],
        ["a tap", tap, false],
        ["a key before the page's scripts run", key, true],
        ["a tap before the page's scripts run", tap, true],
    ]) {
        const told = pageScriptHeld ? "" : "; a second on, the page says it is getting ready";
        test(`${what} while the game loads answers its first key wait, once${told}`, async () => {
            const { page, release } = await pageWithGameHeld(pageScriptHeld);
            await forgetKeptScreen(page);
            await page.goto(`${session.site.url}index.html?pause=0`, { waitUntil: "commit" });
            await page.locator("#screen .text").waitFor();
            await page.waitForTimeout(1200);
            assert.equal(await page.locator("#getting-ready").textContent(), "", "nothing said before a key");
            await act(page);
            if (!pageScriptHeld) {
                await page.getByRole("status").filter({ hasText: "Gra jeszcze się wczytuje…" }).waitFor();
            }
            release();
            await ready(page);
            const game = new GamePage(page);
            assert.equal(await page.locator("#getting-ready").textContent(), "");
            assert.equal(await game.turns(), 1, "the first key wait was answered by the key kept");
            assert.match(await game.screenText(), /^ {2}888 .*\n(.*\n){14}\n\nAby kontynuować/, "the banner waits for a key");
            await page.close();
        });
    }
});

describe("a game brought back", () => {
    // A game at the intro's second screen, on a page of its own.
    async function gameLeftOnSecondScreen() {
        const game = await GamePage.open(session.browser, `${session.site.url}index.html?pause=0`);
        await game.untilPlayerTurn(0);
        for (let wait = 0; wait < 3; ++wait) {
            await game.press("Space");
        }
        return { page: game.page, screen: await game.page.evaluate(seenScreen), text: await game.screenText() };
    }
    // Runs `load` on `page` with every script but the HTML's own held back until `release()`, and waits
    // for two frames after the first.
    async function loadWithScriptsHeld(page, load) {
        const release = await holdBack(page, /\.(js|wasm)$/);
        await load();
        await page.waitForFunction(() => framesSeen.size > 0 && new Promise((frame) => requestAnimationFrame(() => requestAnimationFrame(frame))));
        assert.equal(await page.evaluate(() => typeof kestravaFirstScreen), "undefined", "the page's scripts are held");
        return release;
    }

    for (const [where, reopen] of [
        ["after a reload", async (page) => {
            await watchFrames(page);
            return { page, load: () => page.reload({ waitUntil: "commit" }) };
        }],
        ["in a new tab, with no other game kept", async (page) => {
            await page.close();
            const tab = await session.browser.newPage();
            await watchFrames(tab);
            return { page: tab, load: () => tab.goto(`${session.site.url}index.html?pause=0`, { waitUntil: "commit" }) };
        }],
    ]) {
        test(`${where}, the screen it was left on is in the page's first frame, before its scripts run`, async () => {
            const left = await gameLeftOnSecondScreen();
            const { page, load } = await reopen(left.page);
            const release = await loadWithScriptsHeld(page, load);
            assert.deepEqual(await page.evaluate(seenScreen), left.screen);
            assert.deepEqual(await framesSeen(page), [left.text], "every frame shows it, and only it");
            assert.equal(await liveText(page), "", "heard once the game is back");
            release();
            await ready(page);
            assert.deepEqual(await page.evaluate(seenScreen), left.screen);
            assert.equal(await liveText(page), left.text);
            await page.close();
        });
    }

    // Where the page may bring back another game than the one left, or none, the HTML's copy of a new
    // game is not shown either: the page's scripts decide.
    for (const [what, change] of [
        ["while another tab plays it", async () => true],
        ["when its record is of other rules", async (page) => {
            await page.evaluate(() => {
                const key = sessionStorage.getItem("kestrava.tab");
                const record = JSON.parse(localStorage.getItem(key));
                record.rules = [...record.rules].reverse().join(""); // as long: the record looks untouched
                localStorage.setItem(key, JSON.stringify(record));
            });
        }],
        ["when another game was kept later", async (page) => {
            await page.evaluate(() => {
                const record = JSON.parse(localStorage.getItem(sessionStorage.getItem("kestrava.tab")));
                Object.assign(record, { answers: [null], pauses: 0, screen: null, savedAt: Date.now() + 60_000 });
                localStorage.setItem("kestrava.game.later", JSON.stringify(record));
            });
        }],
    ]) {
        test(`in a new tab ${what}, nothing is drawn before the page's scripts decide`, async () => {
            const left = await gameLeftOnSecondScreen();
            const played = await change(left.page);
            if (!played) {
                await left.page.close();
            }
            const page = await session.browser.newPage();
            page.on("dialog", (dialog) => dialog.dismiss()); // a second game here, not the other tab's
            await watchFrames(page);
            const release = await loadWithScriptsHeld(page, () =>
                page.goto(`${session.site.url}index.html?pause=0`, { waitUntil: "commit" }),
            );
            assert.deepEqual(await framesSeen(page), [""], "the screen is hidden");
            release();
            await ready(page);
            assert.ok((await framesSeen(page)).every((text) => !text.startsWith(left.text)), "no frame of the game left");
            await page.close();
            await (played && left.page.close());
        });
    }


    // A game at the intro's second screen, reloaded with its WebAssembly held back; `kept`, if given,
    // replaces the screen kept with the game's record (null: none kept).
    async function reloadHeld(kept = {}) {
        const left = await gameLeftOnSecondScreen();
        await left.page.evaluate((change) => {
            const key = sessionStorage.getItem("kestrava.tab"); // the record of this tab's game
            const record = JSON.parse(localStorage.getItem(key));
            for (const [field, value] of Object.entries(change)) {
                value === null ? delete record[field] : (record[field] = value);
            }
            localStorage.setItem(key, JSON.stringify(record));
        }, kept);
        await left.page.close();
        const { page, release } = await pageWithGameHeld();
        // The page's script late, as on a slow link: until it runs a new game's first screen is not shown.
        await page.route("**/kestrava-page.js", async (route) => {
            await new Promise((resolve) => setTimeout(resolve, 300));
            await route.continue();
        });
        await page.goto(`${session.site.url}index.html?pause=0`);
        await page.waitForFunction(() => typeof kestrava !== "undefined");
        assert.ok((await framesSeen(page)).every((text) => !text.startsWith("Zalecanmy")), "no frame of a new game");
        return { page, release, left };
    }

    test("shows the screen it was left on at once; the game back takes it over, heard once", async () => {
        const { page, release, left } = await reloadHeld();
        assert.deepEqual(await page.evaluate(seenScreen), left.screen);
        release();
        await ready(page);
        assert.deepEqual(await page.evaluate(seenScreen), left.screen);
        assert.equal(await liveText(page), left.text);
        await page.close();
    });

    for (const [what, kept] of [
        ["without a kept screen (kept before the page kept screens)", { screen: null }],
        ["with a kept screen that is not one", { screen: [[2, [["", "x"]]]] }],
        ["with a kept screen in colours the page does not know", { screen: [[0, [["unknown", "x"]]]] }],
    ]) {
        test(`${what} shows nothing until the game is back, as before`, async () => {
            const { page, release, left } = await reloadHeld(kept);
            assert.deepEqual(await page.evaluate(seenScreen), []);
            assert.equal(await liveText(page), "");
            release();
            await ready(page);
            assert.deepEqual(await page.evaluate(seenScreen), left.screen);
            await page.close();
        });
    }
});
