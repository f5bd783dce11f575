// The page as ordinary browsers and players treat it, on a phone: storage refused or full, a held key,
// a double tap, pastes of any length, and records no game could have left.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { describe, test } from "node:test";
import { GamePage, goldenScreens, keyPrompt, phone, serveSite, servedSiteInBrowser, siteDir } from "./support/game_page.mjs";

const session = servedSiteInBrowser(phone);
const firstScreen = `Zalecanmy ustawienie konsoli na pełny ekran.\n\n${keyPrompt}`;
const nomadSheet = /\nNomad \(poziom 1\.\)\n/;
const notKept = "Przeglądarka nie zapisuje tej gry: po odświeżeniu strony nie wróci ona do tego miejsca.";
const dropped = "Zapisanej gry nie dało się wczytać, więc zaczyna się nowa gra.";

// The page with `setUp` run before its scripts, its errors collected in `game.errors`.
async function openGame(query = "?pause=0", setUp = null) {
    const page = await session.browser.newPage();
    if (setUp) {
        await page.addInitScript(setUp);
    }
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(`${session.site.url}index.html${query}`);
    const game = new GamePage(page);
    game.errors = errors;
    await game.untilPlayerTurn(0, 10_000);
    return game;
}

async function playToClassPrompt(game) {
    for (let wait = 0; wait < 6; ++wait) {
        await game.press("Space");
    }
    assert.equal(await game.turn(), "line");
}

const notice = (game) => game.page.locator("#notice").textContent();
const pressed = (game) => game.page.getByRole("button", { name: "Wycisz muzykę" }).getAttribute("aria-pressed");

describe("the browser's storage refused or full", () => {
    const storage = [
        [
            "refused",
            () =>
                Object.defineProperty(window, "localStorage", {
                    get() {
                        throw new DOMException("Access is denied", "SecurityError");
                    },
                }),
        ],
        [
            "full",
            () => {
                Storage.prototype.setItem = () => {
                    throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
                };
            },
        ],
        [
            "full in the middle of the game",
            () => {
                const setItem = Storage.prototype.setItem;
                let writes = 0;
                Storage.prototype.setItem = function (...entry) {
                    if (++writes > 4) {
                        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
                    }
                    return setItem.apply(this, entry);
                };
            },
        ],
    ];
    for (const [how, setUp] of storage) {
        test(`${how}: the game plays, the mute button works, the player is told once`, async () => {
            const game = await openGame("?pause=0", setUp);
            await playToClassPrompt(game);
            await game.tap("3");
            assert.match(await game.screenText(), nomadSheet);
            await game.press("Space");
            assert.equal(await notice(game), notKept);
            assert.equal(await pressed(game), "false");
            await game.page.getByRole("button", { name: "Wycisz muzykę" }).click();
            assert.equal(await pressed(game), "true");
            await game.page.getByRole("button", { name: "Wycisz muzykę" }).click();
            assert.equal(await pressed(game), "false");
            assert.deepEqual(game.errors, []);
            await game.page.close();
        });
    }
});

describe("a key counts once", () => {
    test("a held key goes on from one key wait, its repeats from none", async () => {
        const game = await openGame();
        const turns = await game.turns();
        await game.page.keyboard.down("Space");
        for (let repeat = 0; repeat < 40; ++repeat) {
            await game.page.keyboard.down("Space");
        }
        await game.page.keyboard.up("Space");
        await game.untilPlayerTurn(turns);
        await game.page.waitForTimeout(300);
        assert.equal(await game.turns(), turns + 1);
        await game.page.close();
    });

    test("a double tap on a number gives one answer: the hero's sheet stays", async () => {
        const game = await openGame();
        await playToClassPrompt(game);
        // Brought back at the game's own pace, where no pause stands between the class and the sheet.
        await game.page.goto(`${session.site.url}index.html`);
        await game.untilPlayerTurn(0);
        const box = await game.page.getByRole("button", { name: "3", exact: true }).boundingBox();
        const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
        await game.page.touchscreen.tap(x, y);
        await game.page.waitForTimeout(80);
        await game.page.touchscreen.tap(x, y);
        await game.page.waitForTimeout(500);
        assert.match(await game.screenText(), nomadSheet);
        assert.equal(await game.turn(), "key");
        await game.page.close();
    });
});

// Pastes `text` into the answer field as the browser would.
function paste(game, text) {
    return game.answer(() =>
        game.page.locator("#answer-field").evaluate((field, pastedText) => {
            const pasted = new DataTransfer();
            pasted.setData("text/plain", pastedText);
            field.dispatchEvent(new ClipboardEvent("paste", { clipboardData: pasted, bubbles: true, cancelable: true }));
        }, text),
    );
}

describe("paste", () => {
    test('"3⏎1" chooses the Nomad; the 1 waits for the next prompt, not the sheet\'s key wait', async () => {
        const game = await openGame();
        await playToClassPrompt(game);
        await paste(game, "3\n1");
        await game.page.waitForTimeout(300);
        assert.match(await game.screenText(), nomadSheet);
        assert.equal(await game.turn(), "key");
        await game.page.close();
    });

    test("a paste of 100,000 lines is taken without an error", async () => {
        const game = await openGame();
        await playToClassPrompt(game);
        await paste(game, "3\n".repeat(100_000));
        assert.match(await game.screenText(), nomadSheet);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });
});

// Keeps `record` as the page's only one and reloads; returns the milliseconds from the reload to the
// game's first turn, and those of bringing the game back.
async function keepAndReload(game, record) {
    await game.page.evaluate((text) => localStorage.setItem(sessionStorage.getItem("kestrava.tab"), text), JSON.stringify(record));
    const started = Date.now();
    await game.page.reload();
    await game.untilPlayerTurn(0, 10_000);
    return { load: Date.now() - started, replay: await game.page.evaluate(() => Math.round(kestrava.replayMilliseconds())) };
}

describe("records no game could have left", () => {
    test("a record of 100,000 answers is dropped at once, with a notice, and a new game starts", async () => {
        const game = await openGame();
        const record = await game.page.evaluate(() => JSON.parse(localStorage.getItem(sessionStorage.getItem("kestrava.tab"))));
        // The intro, then a class prompt asked again and again.
        await keepAndReload(game, { ...record, answers: [...Array(6).fill(null), ...Array(100_000).fill("x")] });
        assert.equal(await notice(game), dropped);
        assert.equal(await game.screenText(), firstScreen);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });

    test('a record past the game\'s end is dropped; the new game is clean, as is "Zagraj ponownie"', async () => {
        const game = await openGame();
        const whole = await game.playToEnd();
        await keepAndReload(game, whole);
        assert.equal(await game.turn(), "end", "a game left in its last pauses comes back at its end");
        await game.tap("Zagraj ponownie");
        assert.equal(await game.screenText(), firstScreen);
        await keepAndReload(game, { ...whole, answers: [...whole.answers, null, null] });
        assert.equal(await notice(game), dropped);
        assert.equal(await game.screenText(), firstScreen);
        assert.equal(await game.page.evaluate(() => JSON.parse(localStorage.getItem(sessionStorage.getItem("kestrava.tab"))).answers.length), 0);
        assert.deepEqual(game.errors, []);
        await game.page.close();
    });
});

describe("one game, one tab", () => {
    const punkSheet = /\nPunk \(poziom 1\.\)\n/;
    const elsewhere = "Ta gra toczy się teraz w innej karcie i tam jest zapisywana.";
    const keptAnswers = (game) => game.page.evaluate(() => JSON.parse(localStorage.getItem(sessionStorage.getItem("kestrava.tab"))).answers.length);

    async function firstTabAsPunk() {
        const game = await openGame();
        await playToClassPrompt(game);
        await game.tap("1");
        assert.match(await game.screenText(), punkSheet);
        return game;
    }

    // A second tab opened on the page: `take` says whether to take the first tab's game over.
    async function secondTab(take) {
        const page = await session.browser.newPage();
        const asked = page.waitForEvent("dialog", { timeout: 5000 }).then(async (dialog) => {
            await (take ? dialog.accept() : dialog.dismiss());
            return dialog.message();
        });
        await page.goto(`${session.site.url}index.html?pause=0`);
        const game = new GamePage(page);
        assert.match(await asked, /^Ta gra jest otwarta w innej karcie/);
        await game.untilPlayerTurn(0);
        return game;
    }

    test("a tab that takes the game over plays it on; the first tab stops keeping it and says where it went", async () => {
        const first = await firstTabAsPunk();
        const second = await secondTab(true);
        assert.match(await second.screenText(), punkSheet);
        assert.equal(await notice(first), elsewhere);
        await first.press("Space");
        assert.equal(await keptAnswers(second), 7, "the first tab's answers go nowhere");
        await second.page.reload();
        await second.untilPlayerTurn(0);
        assert.match(await second.screenText(), punkSheet);
        await Promise.all([first.page.close(), second.page.close()]);
    });

    test("a second game in a second tab; finishing it leaves the first; the latest game comes back in a new tab", async () => {
        const first = await firstTabAsPunk();
        const second = await secondTab(false);
        assert.equal(await second.screenText(), firstScreen);
        await second.playToEnd();
        await first.page.reload();
        await first.untilPlayerTurn(0);
        assert.match(await first.screenText(), punkSheet);
        await Promise.all([first.page.close(), second.page.close()]);
        const reopened = await openGame();
        assert.match(await reopened.screenText(), punkSheet);
        await reopened.page.close();
    });
});

// The milliseconds from the game brought back to its first turn after.
async function restOfScreen(game) {
    await game.untilPlayerTurn(0);
    return game.page.evaluate(() => {
        const [back, turn] = ["kestrava-brought-back", "kestrava-first-screen"].map((name) => performance.getEntriesByName(name)[0].startTime);
        return Math.round(turn - back);
    });
}

describe("brought back in a pause", () => {
    test("the lines seen come back at once; the rest of the screen keeps its pauses", async () => {
        // A tenth of the game's pace: the intro's screen pauses 150 ms, then 300 ms four times.
        const game = await openGame("?pause=0.1");
        await game.press("Space");
        await game.page.keyboard.press("Space");
        await game.page.waitForFunction(() => kestrava.screenText().includes("Nie wiesz kiedy"));
        await game.page.reload();
        await game.page.waitForFunction(() => kestrava.replayMilliseconds() !== null, null, { polling: 10 });
        const seen = await game.screenText();
        assert.match(seen, /Nie wiesz kiedy[^]*\n$/);
        assert.doesNotMatch(seen, /Nie możesz czekać/);
        const rest = await restOfScreen(game);
        // The interrupted pause slept again in full, then the two after it.
        assert.ok(rest >= 3 * 300 && rest < 3 * 300 + 150, `the rest of the screen took ${rest} ms`);
        assert.equal(`${await game.screenText()}\n`, goldenScreens("start_up_to_first_duel")[2], "the screen as the game writes it");
        await game.page.close();
    });

    test("in a duel, the lines after an answer come back at once; the rest of the exchange keeps its pauses", async () => {
        const game = await openGame();
        await playToClassPrompt(game);
        await game.tap("3");
        while ((await game.turn()) === "key") {
            await game.press("Space");
        }
        // At the first duel's first prompt, brought back at 0.4 of the game's pace: each pause 200 ms.
        await game.page.goto(`${session.site.url}index.html?pause=0.4`);
        await game.untilPlayerTurn(0);
        const keptPauses = () => game.page.evaluate(() => JSON.parse(localStorage.getItem(sessionStorage.getItem("kestrava.tab"))).pauses);
        const answeredAt = await keptPauses();
        await game.page.getByRole("button", { name: "1", exact: true }).tap();
        await game.page.waitForFunction((count) => JSON.parse(localStorage.getItem(sessionStorage.getItem("kestrava.tab"))).pauses > count, answeredAt, {
            polling: 10,
        });
        const [seen, sleptAt] = [await game.screenText(), await keptPauses()];
        await game.page.reload();
        await game.page.waitForFunction(() => kestrava.replayMilliseconds() !== null, null, { polling: 10 });
        assert.equal(await game.screenText(), seen);
        const rest = await restOfScreen(game);
        const sleptAfter = (await keptPauses()) - sleptAt;
        assert.ok(sleptAfter >= 1, "the exchange goes on with pauses");
        assert.ok(rest >= sleptAfter * 200 && rest < sleptAfter * 200 + 150, `${sleptAfter} pauses took ${rest} ms`);
        await game.page.close();
    });
});

describe("a new build in the middle of a game", () => {
    // The page served from a copy of the site, whose index.html a new build then replaces: `renamed`
    // names in it stand for the new build's.
    test("with the same game it is brought back; with another game's rules it is dropped, saying why", async () => {
        const copy = fs.mkdtempSync(path.join(os.tmpdir(), "kestrava-site-"));
        fs.cpSync(siteDir, copy, { recursive: true });
        const page = path.join(copy, "index.html");
        let deploys = 0;
        const deploy = (name) => {
            fs.writeFileSync(page, fs.readFileSync(page, "utf8").replace(new RegExp(`(name="kestrava-${name}" content=")`), "$1new"));
            // Each deploy a later second than the last: the server dates its files to the second.
            const later = new Date(Date.now() + 2000 * ++deploys);
            fs.utimesSync(page, later, later);
            fs.rmSync(`${page}.gz`, { force: true });
        };
        const server = await serveSite(copy);
        const game = new GamePage(await session.browser.newPage());
        await game.page.goto(`${server.url}index.html?pause=0`);
        await game.untilPlayerTurn(0);
        await game.press("Space");
        const underWay = await game.screenText();
        deploy("build");
        await game.page.reload();
        await game.untilPlayerTurn(0);
        assert.equal(await game.screenText(), underWay);
        assert.equal(await notice(game), "");
        deploy("rules");
        await game.page.reload();
        await game.untilPlayerTurn(0);
        assert.equal(await game.screenText(), firstScreen);
        assert.equal(await notice(game), "Zapisana gra pochodzi z innej wersji gry, więc zaczyna się nowa gra.");
        await game.page.close();
        server.close();
        fs.rmSync(copy, { recursive: true, force: true });
    });
});

describe("bringing back on a phone at a quarter of the CPU", () => {
    test("the longest game comes back, and an overlong record is dropped, each in a moment", async (context) => {
        const game = await openGame();
        const whole = await game.playToEnd();
        const cdp = await game.page.context().newCDPSession(game.page);
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
        // Left at its last wait: every answer but the last.
        const longest = await keepAndReload(game, { ...whole, answers: whole.answers.slice(0, -1) });
        assert.notEqual(await game.turn(), "end");
        // The intro, then the class prompt asked again and again: the longest record still brought back.
        const classAskedAgain = (times) => [...Array(6).fill(null), ...Array(times).fill("x")];
        const atBound = await keepAndReload(game, { ...whole, answers: classAskedAgain(3000 - 6) });
        assert.equal(await game.turn(), "line");
        const overlong = await keepAndReload(game, { ...whole, answers: classAskedAgain(100_000) });
        assert.equal(await game.screenText(), firstScreen);
        context.diagnostic(`a whole game of ${whole.answers.length} answers: loaded in ${longest.load} ms, replayed in ${longest.replay} ms`);
        context.diagnostic(`a record of 3,000 answers: loaded in ${atBound.load} ms, replayed in ${atBound.replay} ms`);
        context.diagnostic(`a record of 100,006 answers: dropped and a new game loaded in ${overlong.load} ms`);
        assert.ok(Math.max(longest.load, atBound.load, overlong.load) < 5000, "brought back or dropped in a moment");
        await game.page.close();
    });
});
