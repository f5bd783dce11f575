// The web edition in Chromium: the screens' text, the keys and controls, screen readers, the music and
// loading, on a desktop's window.
import assert from "node:assert/strict";
import path from "node:path";
import { describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import {
    buildDir,
    classPrompt,
    GamePage,
    goldenScreens,
    keyPrompt,
    readWave,
    servedSiteInBrowser,
    siteDir,
} from "./support/game_page.mjs";
import { checkMusicLoop } from "./support/music_loop.mjs";

const firstScreen = `Zalecanmy ustawienie konsoli na pełny ekran.\n\n${keyPrompt}`;
const classReask = "Dokonaj poprawnego wyboru klasy postaci: ";

const session = servedSiteInBrowser();

async function openGame(query = "?pause=0") {
    return GamePage.open(session.browser, `${session.site.url}index.html${query}`);
}

// From the first screen through the intro's key waits: two before it and four in it.
async function playToClassPrompt(game) {
    await game.untilPlayerTurn(0);
    for (let wait = 0; wait < 6; ++wait) {
        await game.press("Space");
    }
    assert.equal(await game.turn(), "line");
}

describe("screens", () => {
    test("every screen's text equals the terminal edition's transcript, for the same clock and answers", async () => {
        const page = await session.browser.newPage();
        await page.clock.setFixedTime(1000 * 1000); // the transcripts' clock stands at second 1000
        await page.goto(`${session.site.url}index.html?pause=0`);
        const game = new GamePage(page);
        await game.untilPlayerTurn(0);
        await game.collectClearedScreens();
        await playToClassPrompt(game);
        await game.enter("3");
        for (let wait = 0; wait < 3; ++wait) {
            await game.press("Space");
        }
        const screens = [...(await page.evaluate(() => clearedScreens)), await game.screenText()];
        assert.deepEqual(screens, goldenScreens("start_up_to_first_duel"));
        await page.close();
    });

    test("the banner is one picture scaled to the window; the story's rows wrap at 16 px", async () => {
        const game = await openGame();
        await game.press("Space");
        const layout = await game.page.evaluate(() => {
            const picture = document.querySelector(".picture");
            const text = document.querySelector(".text");
            return {
                pictureFits: picture.scrollWidth <= picture.clientWidth,
                pictureRows: picture.getClientRects()[0].height / parseFloat(getComputedStyle(picture).lineHeight),
                // read from the live region, by its name
                hiddenFromScreenReaders: picture.getAttribute("aria-hidden"),
                textSize: getComputedStyle(text).fontSize,
            };
        });
        assert.deepEqual({ ...layout, pictureRows: Math.round(layout.pictureRows) }, {
            pictureFits: true,
            pictureRows: 15,
            hiddenFromScreenReaders: "true",
            textSize: "16px",
        });
        await game.page.close();
    });
});

describe("keys and controls", () => {
    test("keys typed during a pause are not shown until the next prompt, whose field they fill", async () => {
        const game = await openGame("?pause=0.2");
        await game.untilPlayerTurn(0);
        for (let wait = 0; wait < 5; ++wait) {
            await game.press("Space");
        }
        // The last key wait of the intro, then screen 5: each of its texts stands for a 300 ms pause.
        await game.page.keyboard.press("Space");
        await game.page.waitForFunction(() => kestrava.screenText().includes("Goooog mooornig Vietnam..."));
        const turns = await game.turns();
        await game.page.keyboard.press("x");
        await game.page.keyboard.press("Backspace");
        await game.page.keyboard.press("3");
        await game.page.waitForFunction(() => kestrava.screenText().includes("Sory, nie ten scenariusz..."));
        assert.equal(await game.turns(), turns, "the game did not read during the pause");
        assert.doesNotMatch(await game.screenText(), /3/);
        await game.untilPlayerTurn(turns);
        assert.equal(await game.screenText(), `Dzień dobry DUSKPORT!\n\n${classPrompt}`);
        assert.equal(await game.page.inputValue("#answer-field"), "3");
        await game.press("Enter");
        assert.match(await game.screenText(), /^=+\nTWOJA POSTAĆ TO: \n=+\nNomad \(poziom 1\.\)\n/);
        await game.page.close();
    });

    test("a letter and an out-of-range number are each re-asked once, and the field's line can be edited", async () => {
        const game = await openGame();
        await playToClassPrompt(game);
        await game.enter("x");
        await game.press("4", "Backspace", "9", "Enter");
        const field = game.page.getByRole("textbox", { name: "Twoja odpowiedź" });
        assert.deepEqual(
            await field.evaluate((input) => [input.inputMode, input.enterKeyHint, document.activeElement === input]),
            ["numeric", "send", true],
        );
        assert.equal(await game.screenText(), `Dzień dobry DUSKPORT!\n\n${classPrompt}x\n\n${classReask}9\n\n${classReask}`);
        await game.enter("2");
        assert.match(await game.screenText(), /\nKorpo \(poziom 1\.\)\n/);
        await game.page.close();
    });

    test("a pasted line with its line break is taken as typed; the next pasted line waits for its prompt", async () => {
        const game = await openGame();
        await playToClassPrompt(game);
        await game.collectClearedScreens();
        await game.answer(() =>
            game.page.locator("#answer-field").evaluate((field) => {
                const pasted = new DataTransfer();
                pasted.setData("text/plain", "x\r\n2\n");
                field.dispatchEvent(new ClipboardEvent("paste", { clipboardData: pasted, bubbles: true, cancelable: true }));
            }),
        );
        const [classScreen] = await game.page.evaluate(() => clearedScreens);
        assert.equal(classScreen, `Dzień dobry DUSKPORT!\n\n${classPrompt}x\n\n${classReask}2\n\n`);
        assert.match(await game.screenText(), /\nKorpo \(poziom 1\.\)\n/);
        await game.page.close();
    });

    test("the controls: no double-tap zoom, the mute button's state seen in forced colours", async () => {
        const game = await openGame();
        await playToClassPrompt(game);
        assert.deepEqual(
            await game.page.$$eval("button, input", (controls) => [...new Set(controls.map((control) => getComputedStyle(control).touchAction))]),
            ["manipulation"],
        );
        await game.page.emulateMedia({ forcedColors: "active" });
        const mute = game.page.getByRole("button", { name: "Wycisz muzykę" });
        const look = () => mute.evaluate((button) => ["color", "backgroundColor"].map((property) => getComputedStyle(button)[property]));
        const unpressed = await look();
        await mute.click();
        assert.notDeepEqual(await look(), unpressed);
        await mute.click();
        await game.page.close();
    });

    for (const width of [320, 390]) {
        test(`on a window ${width} px wide the separator rows keep to one row, and focus outlines clear the text above`, async () => {
            const game = await openGame();
            await game.page.setViewportSize({ width, height: 700 });
            await playToClassPrompt(game);
            const overlaps = () =>
                game.page.evaluate(() => {
                    const control = document.activeElement.getBoundingClientRect();
                    const outline = 5; // its width and its offset
                    return [...document.querySelectorAll("#screen .text span")]
                        .flatMap((span) => [...span.getClientRects()].map((row) => [span.textContent, row]))
                        .filter(([text, row]) => text.trim() !== "" && row.bottom <= control.top + 1)
                        .filter(([, row]) => row.bottom > control.top - outline && row.right > control.left - outline)
                        .map(([text]) => text);
                });
            assert.deepEqual(await overlaps(), [], "the field's outline");
            await game.enter("3");
            assert.deepEqual(await overlaps(), [], "the outline of Dalej");
            const rules = await game.page.$$eval("#screen .rule", (spans) => spans.map((span) => span.getClientRects().length));
            assert.ok(rules.length >= 2);
            assert.deepEqual(rules, rules.map(() => 1));
            await game.page.close();
        });
    }

    test("Ctrl-D at a prompt changes nothing", async () => {
        const game = await openGame();
        await playToClassPrompt(game);
        await game.page.keyboard.press("2");
        const before = [await game.screenText(), await game.turns()];
        await game.page.keyboard.press("Control+d");
        await game.page.waitForTimeout(200);
        assert.deepEqual([await game.screenText(), await game.turns(), await game.turn()], [...before, "line"]);
        assert.equal(await game.page.inputValue("#answer-field"), "2");
        await game.enter("");
        assert.match(await game.screenText(), /\nKorpo \(poziom 1\.\)\n/);
        await game.page.close();
    });

    test("selected text is copied with Ctrl+C, which the page leaves to the browser", async () => {
        await session.browser.grantPermissions(["clipboard-read", "clipboard-write"]);
        const game = await openGame();
        await game.untilPlayerTurn(0);
        await game.page.evaluate(() => {
            document.addEventListener("keydown", (event) => (window.copyKeyCancelled = event.defaultPrevented));
            const range = document.createRange();
            range.selectNodeContents(document.querySelector("#screen .text span"));
            getSelection().removeAllRanges();
            getSelection().addRange(range);
        });
        await game.page.keyboard.press("Control+c");
        assert.equal(await game.page.evaluate(() => window.copyKeyCancelled), false);
        assert.equal(await game.page.evaluate(() => navigator.clipboard.readText()), firstScreen);
        assert.equal(await game.turn(), "key", "the copy did not answer the key wait");
        await game.page.close();
    });

    test("browser zoom at 200 % doubles the text's size on the screen", async () => {
        const game = await openGame();
        await game.untilPlayerTurn(0);
        const devicePixelsOfOneLetter = () =>
            game.page.evaluate(() => {
                const range = document.createRange();
                range.setStart(document.querySelector("#screen .text span").firstChild, 0);
                range.setEnd(document.querySelector("#screen .text span").firstChild, 9);
                return (range.getBoundingClientRect().width * devicePixelRatio) / 9;
            });
        const atNormalSize = await devicePixelsOfOneLetter();
        // What zoom does to a page: twice the device pixels for each CSS pixel, half the CSS width.
        const devtools = await game.page.context().newCDPSession(game.page);
        await devtools.send("Emulation.setDeviceMetricsOverride", {
            width: 640,
            height: 360,
            deviceScaleFactor: 2,
            mobile: false,
        });
        assert.equal(await devicePixelsOfOneLetter(), 2 * atNormalSize);
        await devtools.detach();
        await game.page.close();
    });

    test("a click on the page goes on at a key wait", async () => {
        const game = await openGame();
        await game.untilPlayerTurn(0);
        await game.answer(() => game.page.mouse.click(200, 300));
        assert.match(await game.screenText(), /888/);
        await game.page.close();
    });

    test("the mute button's state survives a reload", async () => {
        const game = await openGame();
        const mute = game.page.getByRole("button", { name: "Wycisz muzykę" });
        assert.equal(await mute.getAttribute("aria-pressed"), "false");
        await mute.click();
        assert.equal(await mute.getAttribute("aria-pressed"), "true");
        assert.equal(await game.turn(), "key", "the button did not answer the key wait");
        await game.page.reload();
        assert.equal(await mute.getAttribute("aria-pressed"), "true");
        await game.press("Space");
        await game.page.waitForFunction(() => kestrava.music.source !== null);
        assert.equal(await game.page.evaluate(() => kestrava.music.context.state), "suspended");
        await mute.click();
        await game.page.waitForFunction(() => kestrava.music.context.state === "running");
        await game.page.close();
    });
});

describe("screen readers", () => {
    test("the live region receives each screen's text once, in order, and never the player's answer", async () => {
        const game = await openGame();
        await game.page.evaluate(() => {
            window.announced = [...document.querySelectorAll("#live p")].map((paragraph) => paragraph.textContent);
            new MutationObserver((changes) =>
                changes.forEach((change) => change.addedNodes.forEach((node) => announced.push(node.textContent))),
            ).observe(document.getElementById("live"), { childList: true });
        });
        await playToClassPrompt(game);
        await game.enter("3");
        const announced = await game.page.evaluate(() => window.announced);
        // The screens up to the hero's sheet, whose key wait has not been answered yet; the banner is
        // read by its name, and the answer not at all.
        const screens = goldenScreens("start_up_to_first_duel");
        const sheet = screens.findIndex((screen) => screen.includes("TWOJA POSTAĆ TO"));
        const expected = screens
            .slice(0, sheet + 1)
            .join("")
            .replace(/(?:^ {2,3}[8:][8: ]*\n)+/m, "Kestrava\n")
            .replace(`${classPrompt}3\n`, classPrompt)
            .replace(/\n$/, "");
        assert.equal(announced.join(""), expected);
        await game.page.close();
    });

    test("browse mode reads the screen's text once: from the live region, the screen's copy hidden", async () => {
        const game = await openGame();
        await playToClassPrompt(game);
        const tree = await game.page.locator("main").ariaSnapshot();
        assert.equal(tree.split("Dzień dobry DUSKPORT!").length, 2, tree);
        assert.match(tree, /textbox "Twoja odpowiedź"/);
        await game.page.close();
    });

    for (const [place, reach] of [
        ["the first screen", (game) => game.untilPlayerTurn(0)],
        ["a prompt", playToClassPrompt],
    ]) {
        test(`axe-core finds no violation on ${place}`, async () => {
            const game = await openGame();
            await reach(game);
            assert.deepEqual(await game.accessibilityViolations(), []);
            await game.page.close();
        });
    }
});

describe("music and loading", () => {
    test("the compressed music starts at the first key and loops over the track's own samples, to the sample", async () => {
        const game = await openGame();
        await game.untilPlayerTurn(0);
        assert.equal(await game.page.evaluate(() => kestrava.music.context), null, "no sound before a key");
        await game.press("Space");
        await game.page.waitForFunction(() => kestrava.music.context?.state === "running");
        await checkMusicLoop((work, argument) => game.page.evaluate(work, argument));
        await game.page.close();
    });

    test("the music stops while the page is hidden or frozen, and goes on back in view", async () => {
        const game = await openGame();
        await game.untilPlayerTurn(0);
        await game.press("Space");
        await game.page.waitForFunction(() => kestrava.music.context?.state === "running");
        const setShown = (shown) =>
            game.page.evaluate((visible) => {
                Object.defineProperty(document, "visibilityState", { value: visible ? "visible" : "hidden", configurable: true });
                document.dispatchEvent(new Event("visibilitychange"));
            }, shown);
        const musicState = (state) => game.page.waitForFunction((wanted) => kestrava.music.context.state === wanted, state);
        await setShown(false);
        await musicState("suspended");
        await setShown(true);
        await musicState("running");
        // Frozen (Chromium freezes only background tabs, which a headless one never has) or left: the
        // events as the browser sends them.
        const send = (target, name) =>
            game.page.evaluate(([on, event]) => (on === "window" ? window : document).dispatchEvent(new Event(event)), [target, name]);
        for (const [leaves, comesBack] of [
            [["document", "freeze"], ["document", "resume"]],
            [["window", "pagehide"], ["window", "pageshow"]],
        ]) {
            await send(...leaves);
            await musicState("suspended");
            await send(...comesBack);
            await musicState("running");
        }
        await game.page.close();
    });

    test("muting in one tab mutes the other tab, whose button shows it", async () => {
        const [first, second] = [await openGame(), await openGame()];
        for (const game of [first, second]) {
            await game.untilPlayerTurn(0);
            await game.press("Space");
            await game.page.waitForFunction(() => kestrava.music.context?.state === "running");
        }
        await first.page.getByRole("button", { name: "Wycisz muzykę" }).click();
        await second.page.waitForFunction(() => kestrava.music.context.state === "suspended");
        assert.equal(await second.page.getByRole("button", { name: "Wycisz muzykę" }).getAttribute("aria-pressed"), "true");
        await second.page.getByRole("button", { name: "Wycisz muzykę" }).click();
        await first.page.waitForFunction(() => kestrava.music.context.state === "running");
        assert.equal(await first.page.getByRole("button", { name: "Wycisz muzykę" }).getAttribute("aria-pressed"), "false");
        await first.page.close();
        await second.page.close();
    });

    test("the first screen appears with the music's request held, and the game goes on without it", async () => {
        const page = await session.browser.newPage();
        const held = [];
        await page.route("**/muzyka.mp3", (route) => held.push(route)); // never answered
        await page.goto(`${session.site.url}index.html?pause=0`);
        const game = new GamePage(page);
        await game.untilPlayerTurn(0);
        assert.equal(await game.screenText(), firstScreen);
        await game.press("Space");
        assert.match(await game.screenText(), /888/);
        assert.equal(held.length, 1);
        await page.close();
    });

    test("the single file works from disk without a network request, its music included", async () => {
        const page = await session.browser.newPage();
        const requests = [];
        page.on("request", (request) => requests.push(request.url()));
        await page.goto(`${pathToFileURL(path.join(buildDir, "kestrava.html"))}?pause=0`);
        const game = new GamePage(page);
        await game.untilPlayerTurn(0);
        await game.press("Space");
        await page.waitForFunction(() => kestrava.music.context?.state === "running");
        assert.equal(
            await page.evaluate(() => kestrava.music.source.buffer.length),
            readWave(path.join(buildDir, "muzyka.wav")).frames,
        );
        assert.deepEqual(requests.filter((url) => !url.startsWith("file:") && !url.startsWith("data:")), []);
        await page.close();
    });

    test("the served page opened from disk says to open the single file", async () => {
        const page = await session.browser.newPage();
        await page.goto(pathToFileURL(path.join(siteDir, "index.html")).href);
        await page.getByRole("alert").waitFor();
        assert.match(await page.getByRole("alert").textContent(), /Otwórz plik kestrava\.html/);
        assert.equal(await page.evaluate(() => kestrava.screenText()), "");
        await page.close();
    });

    for (const query of ["?pause=abc", "?pause=-1", "?pause=", "?pause=1e3"]) {
        test(`the pause scale in ${query} is refused on the page, before the game starts`, async () => {
            const game = await openGame(query);
            const notice = game.page.getByRole("alert");
            await notice.waitFor();
            assert.match(await notice.textContent(), /^kestrava: KESTRAVA_PAUSE_SCALE musi być nieujemną liczbą/);
            assert.equal(await game.screenText(), "");
            await game.page.close();
        });
    }
});
