// A game kept in the browser's storage after every answer and brought back on load: after a reload or
// a closed page it stands where it was and goes on as the same game; records it cannot use are dropped.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { classPrompt, GamePage, goldenScreens, keyPrompt, servedSiteInBrowser } from "./support/game_page.mjs";

const session = servedSiteInBrowser();
const firstScreen = `Zalecanmy ustawienie konsoli na pełny ekran.\n\n${keyPrompt}`;
const transcriptSecond = 1000 * 1000; // the transcripts' clock stands at second 1000

async function openGame(page = null) {
    page ??= await session.browser.newPage();
    await page.goto(`${session.site.url}index.html?pause=0`);
    const game = new GamePage(page);
    await game.untilPlayerTurn(0);
    return game;
}

// Reloads the page (or `reopen`s it) and checks the game stands where it was: the same screen, the same
// kind of wait, and the screen announced once.
async function reloadAndCheck(game, reopen = async (page) => void (await page.reload())) {
    const before = { screen: await game.screenText(), turn: await game.turn() };
    const page = (await reopen(game.page)) ?? game.page;
    const resumed = new GamePage(page);
    await resumed.untilPlayerTurn(0);
    assert.deepEqual({ screen: await resumed.screenText(), turn: await resumed.turn() }, before);
    const announced = await page.evaluate(() => [...document.querySelectorAll("#live p")].map((p) => p.textContent));
    assert.equal(announced.length, 1, "the screen brought back is announced once");
    return resumed;
}

describe("a game brought back", () => {
    test("after a reload at a prompt and at a key wait, the screens go on as the transcript's", async () => {
        const page = await session.browser.newPage();
        await page.clock.setFixedTime(transcriptSecond);
        let game = await openGame(page);
        for (let wait = 0; wait < 6; ++wait) {
            await game.press("Space");
        }
        game = await reloadAndCheck(game);
        await game.collectClearedScreens();
        await game.enter("3");
        for (let wait = 0; wait < 3; ++wait) {
            await game.press("Space");
        }
        // The first duel's opponent comes from the clock of the game's start: brought back an hour later,
        // the game reads the recorded clock, not the new one.
        const screens = [...(await page.evaluate(() => clearedScreens)), await game.screenText()];
        await page.clock.setFixedTime(transcriptSecond + 3_600_000);
        await reloadAndCheck(game);
        const golden = goldenScreens("start_up_to_first_duel");
        const classScreen = golden.findIndex((screen) => screen.includes(classPrompt));
        assert.deepEqual(screens, golden.slice(classScreen));
        await page.close();
    });

    test("after the page is closed and opened again", async () => {
        let game = await openGame();
        await game.press("Space");
        await game.press("Space");
        game = await reloadAndCheck(game, async (page) => {
            await page.close();
            return (await openGame()).page;
        });
        await game.press("Space");
        assert.match(await game.screenText(), /\n\nAby kontynuować/);
        await game.page.close();
    });

    for (const [what, kept] of [
        ["from another build", JSON.stringify({ build: "an older build", clock: [1000], answers: [null, null] })],
        ["that does not read back", "{ not json"],
        ["with a clock of the wrong shape", null],
    ]) {
        test(`a record ${what} is dropped with a notice, and a new game starts`, async () => {
            const game = await openGame();
            const record = kept ?? (await game.page.evaluate(() => localStorage.getItem(sessionStorage.getItem("kestrava.tab")).replace("[", '["x",{},')));
            await game.page.evaluate((text) => localStorage.setItem(sessionStorage.getItem("kestrava.tab"), text), record);
            await game.page.reload();
            await game.untilPlayerTurn(0);
            assert.match(await game.page.getByRole("alert").textContent(), /^Zapisanej gry nie dało się wczytać/);
            assert.equal(await game.screenText(), firstScreen);
            assert.equal(await game.page.evaluate(() => JSON.parse(localStorage.getItem(sessionStorage.getItem("kestrava.tab"))).answers.length), 0);
            await game.page.close();
        });
    }

    test('"Nowa gra" asks first, then starts a new game', async () => {
        const game = await openGame();
        await game.press("Space");
        const underWay = await game.screenText();
        const newGame = game.page.getByRole("button", { name: "Nowa gra" });
        game.page.once("dialog", (dialog) => dialog.dismiss());
        await newGame.click();
        assert.equal(await game.screenText(), underWay, "said no: the game goes on");
        game.page.once("dialog", (dialog) => dialog.accept());
        await Promise.all([game.page.waitForEvent("load"), newGame.click()]);
        await game.untilPlayerTurn(0);
        assert.equal(await game.screenText(), firstScreen);
        await game.page.close();
    });

    test("leaving a game under way asks nothing: it is kept", async () => {
        const game = await openGame();
        await game.press("Space");
        const held = await game.page.evaluate(() => {
            const leaving = new Event("beforeunload", { cancelable: true });
            window.dispatchEvent(leaving);
            return leaving.defaultPrevented;
        });
        assert.equal(held, false, "the browser would ask before leaving");
        await game.page.close();
    });
});
