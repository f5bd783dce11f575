// Whole campaigns in the browser at pause 0, from the first screen to the sign-off and a new game: on a
// phone by taps on the page's buttons alone, on a desktop by keyboard alone. The player reads the game's
// prompts and answers them as the shared script of campaign answers says.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { checkDuelColours, checkStory, checkTurnInView, playCampaign } from "./support/campaign_player.mjs";
import { desktop, GamePage, phone, servedSiteInBrowser } from "./support/game_page.mjs";

for (const { device, name, hero, answer, again } of [
    {
        device: phone,
        name: "phone",
        hero: { classNumber: 1, strongKind: 1, path: 1 },
        answer: (game) => (what) => game.tap(what === "go on" ? "Dalej" : what),
        again: (game) => game.tap("Zagraj ponownie"),
    },
    {
        device: desktop,
        name: "desktop",
        hero: { classNumber: 3, strongKind: 2, path: 3 },
        answer: (game) => (what) => (what === "go on" ? game.press("Space") : game.enter(what)),
        again: (game) => game.press("Enter"), // the button that starts a new game has the focus
    },
]) {
    describe(`on a ${name}`, () => {
        const session = servedSiteInBrowser(device);

        test("a whole campaign, the end, and a new game", { timeout: 600_000 }, async () => {
            const game = await GamePage.open(session.browser, `${session.site.url}index.html?pause=0`);
            const shots = new Set();
            const takeScreenshot = async (fresh) => {
                if (!shots.has("banner") && fresh.includes("888888888888888")) {
                    await game.screenshot(`${name}-banner`);
                    shots.add("banner");
                } else if (!shots.has("duel") && fresh.includes("Zadałeś przeciwnikowi")) {
                    await checkDuelColours(game);
                    await game.screenshot(`${name}-duel`);
                    shots.add("duel");
                }
            };
            const beforeAnswer = async (fresh) => {
                await checkTurnInView(game, fresh.slice(-80));
                await takeScreenshot(fresh);
            };
            checkStory(await playCampaign(game, hero, answer(game), beforeAnswer));
            assert.deepEqual([...shots], ["banner", "duel"]);
            await game.screenshot(`${name}-end`);
            assert.equal(await game.page.evaluate(() => kestrava.music.source), null, "the music stops at the end");
            assert.deepEqual(await game.accessibilityViolations(), []);

            await again(game);
            assert.equal(await game.screenText(), "Zalecanmy ustawienie konsoli na pełny ekran.\n\nAby kontynuować, naciśnij dowolny klawisz . . . ");
            assert.equal(await game.turn(), "key");
            await game.page.close();
        });
    });
}

// Where a phone's player may leave a game: reloads at a key wait, a prompt, mid-duel, the level-up and the
// epilogue's choice, and the page closed and opened again, each turn's controls in view.
const leavingPoints = [
    ["a prompt", "Wybierz klasę postaci"],
    ["a key wait", "TWOJA POSTAĆ TO"],
    ["mid-duel", "Przeciwnik zadał Ci"],
    ["the level-up", "Wybierz umiejętność do której chcesz dodać punkt"],
    ["closing and opening again", "Osiągnąłeś poziom: 3."],
    ["the epilogue's choice", "Czas wybrać:"],
];

describe("a campaign brought back on a phone", () => {
    const session = servedSiteInBrowser(phone);
    const hero = { classNumber: 2, strongKind: 3, path: 2 };
    const transcriptSecond = 1000 * 1000;

    async function openGame(size) {
        const page = await session.browser.newPage();
        await page.setViewportSize(size);
        await page.clock.setFixedTime(transcriptSecond);
        await page.goto(`${session.site.url}index.html?pause=0`);
        return new GamePage(page);
    }
    const tapAnswer = (game) => (what) => game.tap(what === "go on" ? "Dalej" : what);

    test("tells the story of the game played through, with every turn's controls in view", { timeout: 900_000 }, async () => {
        const whole = await openGame({ width: 320, height: 568 });
        let skillPrompts = 0;
        const story = await playCampaign(whole, hero, tapAnswer(whole), async (fresh) => {
            await checkTurnInView(whole, fresh.slice(-80));
            // With the keyboard up (a window a keyboard's height shorter) the controls stay in view.
            if (fresh.includes("Wybierz umiejętność") && ++skillPrompts === 1) {
                await whole.page.locator("#answer-field").tap();
                await whole.page.setViewportSize({ width: 320, height: 308 });
                await checkTurnInView(whole, "the first skill prompt, the keyboard up", true);
                await whole.page.setViewportSize({ width: 320, height: 568 });
            }
        });
        await whole.page.close();

        const game = await openGame({ width: 844, height: 390 });
        const left = new Set();
        const resumed = [];
        const brought = await playCampaign(game, hero, tapAnswer(game), async (fresh) => {
            await checkTurnInView(game, fresh.slice(-80));
            const point = leavingPoints.find(([where, text]) => !left.has(where) && fresh.includes(text));
            if (!point) {
                return;
            }
            left.add(point[0]);
            const screen = await game.screenText();
            if (point[0] === "closing and opening again") {
                await game.page.close();
                ({ page: game.page, driver: game.driver } = await openGame({ width: 844, height: 390 }));
            } else {
                await game.page.reload();
            }
            await game.untilPlayerTurn(0);
            assert.equal(await game.screenText(), screen, `the screen brought back at ${point[0]}`);
            resumed.push(await game.page.evaluate(() => ({
                milliseconds: kestrava.replayMilliseconds(),
                storedBytes: localStorage.getItem(sessionStorage.getItem("kestrava.tab")).length,
            })));
        });
        assert.deepEqual([...left], leavingPoints.map(([where]) => where));
        assert.equal(brought, story);
        assert.equal(await game.page.evaluate(() => localStorage.getItem(sessionStorage.getItem("kestrava.tab"))), null, "a finished game is not kept");
        const longest = resumed.at(-1);
        console.log(`bringing back the whole campaign at the epilogue's choice: ${longest.milliseconds.toFixed(0)} ms, ${longest.storedBytes} bytes stored`);
        assert.ok(longest.milliseconds < 3000, `${longest.milliseconds} ms`);
        await game.page.close();
    });
});
