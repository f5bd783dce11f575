// The page in the other engines a phone may have, Firefox and WebKit, with the same scripted player and
// checks as in Chromium: whole campaigns by keys and by taps, a reload mid-game and offline, the music's
// loop to the sample, and the banner across the window. Each test serves the site on a port of its own,
// so that no game or service worker is left from the one before.
import assert from "node:assert/strict";
import { after, afterEach, before, describe, test } from "node:test";
import { checkDuelColours, checkStory, checkTurnInView, playCampaign } from "./support/campaign_player.mjs";
import { engines } from "./support/engines.mjs";
import { desktop, GamePage, keyPrompt, phone, serveSite } from "./support/game_page.mjs";
import { checkMusicLoop } from "./support/music_loop.mjs";

const firstScreen = `Zalecanmy ustawienie konsoli na pełny ekran.\n\n${keyPrompt}`;

// `touch`: whether the engine can be told it has a touch screen (WebKitGTK's cannot: its pages see the
// X display's mouse, so they show no number buttons, and the player clicks and types there).
const engineTable = [
    { name: "firefox", touch: true },
    { name: "webkit", touch: false },
];
// KESTRAVA_WEB_ENGINES=firefox (or webkit) runs one engine's tests alone.
const chosen = process.env.KESTRAVA_WEB_ENGINES?.split(",") ?? engineTable.map(({ name }) => name);

for (const { name, touch } of engineTable.filter((engine) => chosen.includes(engine.name))) {
    for (const device of [desktop, phone]) {
        const size = `${device.viewport.width}×${device.viewport.height}`;
        describe(`${name} at ${size}`, () => {
            let browser;
            const sites = [];
            const opened = [];
            before(async () => {
                browser = await engines[name](device);
            }, { timeout: 60_000 });
            // WebKit's driver runs one session at a time: a failed test's page goes too.
            afterEach(async () => {
                await Promise.all(opened.splice(0).map((game) => game.driver.close()));
            });
            after(async () => {
                await browser?.close();
                sites.forEach((site) => site.close());
            });
            async function openGame(site = null) {
                site ??= await serveSite();
                sites.push(site);
                const game = await GamePage.openIn(browser, `${site.url}index.html?pause=0`);
                opened.push(game);
                await game.untilPlayerTurn(0);
                await game.evaluate(() => {
                    window.pageErrors = [];
                    window.addEventListener("error", (event) => pageErrors.push(event.message));
                    window.addEventListener("unhandledrejection", (event) => pageErrors.push(String(event.reason)));
                });
                return game;
            }
            // The page's errors since it opened, and what it told the player in its notice area.
            const checkNoPageError = async (game) =>
                assert.deepEqual(await game.evaluate(() => [pageErrors, document.getElementById("notice").textContent]), [[], ""]);
            const keys = (game) => (what) => (what === "go on" ? game.press("Space") : game.enter(what));
            const taps = (game) => (what) => (what === "go on" || touch ? game.tap(what === "go on" ? "Dalej" : what) : game.enter(what));

            if (device === desktop) {
                test("a whole campaign by keys, without a page error", { timeout: 900_000 }, async () => {
                    const game = await openGame();
                    const hero = { classNumber: 3, strongKind: 2, path: 3 };
                    let duelSeen = false;
                    const story = await playCampaign(game, hero, keys(game), async (fresh) => {
                        await checkTurnInView(game, fresh.slice(-80));
                        if (!duelSeen && fresh.includes("Zadałeś przeciwnikowi")) {
                            await checkDuelColours(game);
                            await game.screenshot(`${name}-desktop-duel`);
                            duelSeen = true;
                        }
                    });
                    checkStory(story);
                    await checkNoPageError(game);
                });
            } else {
                test(`a whole campaign by ${touch ? "taps" : "clicks and typed numbers"}, without a page error`, { timeout: 900_000 }, async () => {
                    const game = await openGame();
                    assert.equal(await game.evaluate(() => navigator.maxTouchPoints > 0), touch, "a touch screen");
                    const hero = { classNumber: 1, strongKind: 1, path: 1 };
                    const story = await playCampaign(game, hero, taps(game), (fresh) => checkTurnInView(game, fresh.slice(-80)));
                    checkStory(story);
                    await checkNoPageError(game);
                    await game.screenshot(`${name}-phone-end`);
                });
            }

            test("a reload mid-game brings the game back where it was", async () => {
                const game = await openGame();
                for (let wait = 0; wait < 6; ++wait) {
                    await game.press("Space");
                }
                await game.enter("3");
                const left = { screen: await game.screenText(), turn: await game.turn() };
                await game.driver.reload();
                await game.untilPlayerTurn(0);
                assert.deepEqual({ screen: await game.screenText(), turn: await game.turn() }, left);
                await game.press("Space");
                assert.notEqual(await game.screenText(), left.screen);
            });

            test("the music loops over the track's own samples, to the sample", async () => {
                const game = await openGame();
                await game.press("Space");
                await game.driver.waitFor(() => kestrava.music.source !== null);
                await checkMusicLoop((work, argument) => game.evaluate(work, argument));
            });

            test("the banner fills the window's width, its rows whole", async () => {
                const game = await openGame();
                await game.press("Space");
                const banner = await game.evaluate(() => {
                    const picture = document.querySelector(".picture");
                    const rows = document.createRange();
                    rows.selectNodeContents(picture);
                    const widest = Math.max(...[...rows.getClientRects()].map((row) => row.right));
                    const available = picture.parentElement.getBoundingClientRect();
                    const below = picture.nextElementSibling.getBoundingClientRect().top;
                    return {
                        filled: (widest - available.left) / available.width,
                        cut: picture.scrollWidth > picture.clientWidth,
                        pageScrollsSideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
                        overlapsTextBelow: picture.getBoundingClientRect().bottom > below + 0.5,
                    };
                });
                await game.screenshot(`${name}-${device.viewport.width}-banner`);
                assert.ok(banner.filled >= 0.98 && banner.filled <= 1, JSON.stringify(banner));
                assert.deepEqual([banner.cut, banner.pageScrollsSideways, banner.overlapsTextBelow], [false, false, false]);
            });

            test("offline, a reload brings the game back and plays on, the music of the first visit included", async () => {
                const site = await serveSite();
                const game = await openGame(site);
                await game.press("Space");
                await game.driver.waitFor(() => navigator.serviceWorker.controller !== null && kestrava.music.source !== null);
                await game.untilTrue(async () => (await caches.match("muzyka.mp3")) !== undefined, null, 10_000);
                const screen = await game.screenText();
                site.close();
                await game.driver.reload();
                await game.untilPlayerTurn(0);
                assert.equal(await game.screenText(), screen);
                await game.press("Space");
                await game.driver.waitFor(() => kestrava.music.source !== null);
                assert.notEqual(await game.screenText(), firstScreen);
            });
        });
    }
}
