// The web edition in Chromium: start-up, typed-ahead keys, wrong entries, the music,
// the single-file page and a refused pause scale.
import assert from "node:assert/strict";
import path from "node:path";
import { describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { buildDir, GamePage, keyPrompt, readWave, servedSiteInBrowser, siteDir } from "./support/game_page.mjs";

const classPrompt = "Wybierz klasę postaci (1 - Punk, 2 - Korpo, 3 - Nomad): ";
const classReask = "Dokonaj poprawnego wyboru klasy postaci: ";
const palette = { black: 0, red: 1, green: 2, yellow: 3 };

const session = servedSiteInBrowser();

async function openGame(query) {
    return GamePage.open(session.browser, `${session.site.url}index.html${query}`);
}

// From the first screen through the intro's key waits: two before it and four in it.
async function playToClassPrompt(game) {
    await game.untilPlayerTurn(0);
    for (let wait = 0; wait < 6; ++wait) {
        await game.press("Space");
    }
}

describe("start-up", () => {
    test("the first screens, the class choice and the hero's sheet, in the game's colours", async (t) => {
        const started = Date.now();
        const game = await openGame("?pause=0");
        await game.untilPlayerTurn(0);
        t.diagnostic(`first screen ${Date.now() - started} ms after navigation`);
        assert.equal(await game.page.title(), "Kestrava");
        assert.deepEqual((await game.rows()).slice(0, 3), ["Zalecanmy ustawienie konsoli na pełny ekran.", "", keyPrompt]);

        await game.press("Space");
        const banner = await game.rows();
        assert.deepEqual(banner.slice(15, 18), ["", "", keyPrompt]);
        for (const row of banner.slice(0, 15)) {
            assert.equal(row.length <= 145 && row.trim().length > 0, true, `banner row "${row}"`);
        }
        await game.screenshot("banner");

        for (let wait = 0; wait < 5; ++wait) {
            await game.press("Space");
        }
        assert.deepEqual((await game.rows()).slice(0, 3), ["Dzień dobry DUSKPORT!", "", classPrompt]);
        await game.enter("3");
        assert.deepEqual((await game.rows()).slice(0, 15), [
            "==================================================",
            "TWOJA POSTAĆ TO: ",
            "==================================================",
            "Nomad (poziom 1.)",
            "",
            "90 punktów życia",
            "3 punktów obrony przed atakiem w zwarciu",
            "10 punktów obrony przed atakiem na dystans",
            "3 punktów obrony przed hakowaniem",
            "",
            "10 punktów podstawowego ataku",
            "3 punktów ataku w zwarciu",
            "13 punktów ataku z dystansu",
            "0 punktów hakowania",
            "==================================================",
        ]);
        assert.deepEqual(await game.cellColours("90 punktów życia"), [{ foreground: palette.black, background: palette.yellow }]);
        await game.page.close();
    });

    test("keys typed during a pause are not shown until the next prompt, which they answer", async () => {
        const game = await openGame("?pause=0.2");
        await game.untilPlayerTurn(0);
        for (let wait = 0; wait < 5; ++wait) {
            await game.press("Space");
        }
        // The last key wait of the intro, then screen 5: each of its texts stands for a 300 ms pause.
        await game.page.keyboard.press("Space");
        await game.page.waitForFunction(() => kestrava.output().includes("Goooog mooornig Vietnam..."));
        const waits = await game.waits();
        await game.page.keyboard.press("3");
        await game.page.waitForFunction(() => kestrava.output().includes("Sory, nie ten scenariusz..."));
        assert.equal(await game.waits(), waits, "the game did not read during the pause");
        await game.untilPlayerTurn(waits);
        const output = await game.output();
        const screen5 = output.slice(output.lastIndexOf("Goooog"));
        assert.equal(
            screen5.replace(/\x1b\[[?0-9;]*[A-Za-z]/g, "<>"),
            `Goooog mooornig Vietnam...\n<><><>Sory, nie ten scenariusz...\n<><><>Dzień dobry DUSKPORT!\n\n${classPrompt}<>3`,
        );
        assert.equal((await game.rows())[2], `${classPrompt}3`);
        await game.press("Enter");
        assert.equal((await game.rows())[3], "Nomad (poziom 1.)");
        await game.page.close();
    });

    test("a letter and an out-of-range number are each re-asked once, and a line can be edited", async () => {
        const game = await openGame("?pause=0");
        await playToClassPrompt(game);
        await game.enter("x");
        await game.press("4", "Backspace", "9", "Enter");
        await game.enter("2");
        const output = await game.output();
        const choice = output.slice(output.indexOf(classPrompt), output.indexOf("TWOJA POSTAĆ TO"));
        assert.equal(
            choice.replace(/\x1b\[[?0-9;]*[A-Za-z]/g, ""),
            `${classPrompt}x\n\n${classReask}4\b \b9\n\n${classReask}2\n\n${"=".repeat(50)}\n`,
        );
        assert.equal((await game.rows())[3], "Korpo (poziom 1.)");
        await game.page.close();
    });

    for (const query of ["?pause=abc", "?pause=-1", "?pause=", "?pause=1e3"]) {
        test(`the pause scale in ${query} is refused on the page, before the game starts`, async () => {
            const game = await openGame(query);
            const notice = game.page.locator("#notice");
            await notice.waitFor();
            assert.match(await notice.textContent(), /^kestrava: KESTRAVA_PAUSE_SCALE musi być nieujemną liczbą/);
            assert.equal(await game.output(), "");
            await game.page.close();
        });
    }
});

describe("music", () => {
    test("starts at the first key and loops the whole track, sample for sample", async () => {
        const game = await openGame("?pause=0");
        await game.untilPlayerTurn(0);
        assert.equal(await game.page.evaluate(() => kestrava.music.context), null, "no sound before a key");
        await game.press("Space");
        await game.page.waitForFunction(() => kestrava.music.source !== null);
        const playing = await game.page.evaluate(() => {
            const { context, source } = kestrava.music;
            const samples = source.buffer.getChannelData(0);
            const last = source.buffer.length - 1;
            return {
                state: context.state,
                contextRate: context.sampleRate,
                rate: source.buffer.sampleRate,
                frames: source.buffer.length,
                loop: [source.loop, source.loopStart, source.loopEnd],
                ends: [samples[0], samples[1], samples[last >> 1], samples[last]],
            };
        });
        const wave = readWave(path.join(siteDir, "muzyka.wav"));
        const last = wave.frames - 1;
        assert.deepEqual(playing, {
            state: "running",
            contextRate: wave.sampleRate,
            rate: wave.sampleRate,
            frames: wave.frames,
            loop: [true, 0, 0],
            ends: [wave.sample(0), wave.sample(1), wave.sample(last >> 1), wave.sample(last)],
        });
        await game.page.close();
    });
});

describe("single file", () => {
    test("opens from disk with everything inside it, the music included", async () => {
        const page = await session.browser.newPage();
        const requests = [];
        page.on("request", (request) => requests.push(request.url()));
        const address = pathToFileURL(path.join(buildDir, "kestrava.html"));
        await page.goto(`${address}?pause=0`);
        const game = new GamePage(page);
        await game.untilPlayerTurn(0);
        await game.press("Space");
        assert.equal((await game.rows())[17], keyPrompt);
        await page.waitForFunction(() => kestrava.music.context?.state === "running");
        assert.equal(
            await page.evaluate(() => kestrava.music.source.buffer.length),
            readWave(path.join(siteDir, "muzyka.wav")).frames,
        );
        assert.deepEqual(requests.filter((url) => !url.startsWith("file:") && !url.startsWith("data:")), []);
        await page.close();
    });
});
