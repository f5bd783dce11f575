// Whole campaigns in the browser at pause 0, from the first screen to the sign-off and a new game: on a
// phone by taps on the page's buttons alone, on a desktop by keyboard alone. The player reads the game's
// prompts and answers them as the shared script of campaign answers says.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { describe, test } from "node:test";
import { desktop, GamePage, phone, servedSiteInBrowser, sourceDir } from "./support/game_page.mjs";

// Each line of the script: an event, its answer rule, and the text that announces it; or "rule", an
// answer, and the choices that reckon its number.
const lines = fs
    .readFileSync(path.join(sourceDir, "tests/campaign_answers.tsv"), "utf8")
    .split("\n")
    .filter((line) => line !== "" && !line.startsWith("#"))
    .map((line) => {
        const [event, rule, text] = line.split("\t");
        return { event, rule, text: text.trimEnd() };
    });
const script = lines.filter(({ event }) => event !== "rule");
const choicesOf = Object.fromEntries(lines.filter(({ event }) => event === "rule").map(({ rule, text }) => [rule, text]));
const reports = script.filter(({ rule }) => rule.startsWith("kind="));
const prompts = script.filter(({ rule }) => !rule.startsWith("kind="));

const hitLine = /^Zadałeś przeciwnikowi [0-9.e+-]+ obrazeń, zostało mu: [0-9.e+-]+ punktów życia\n$/;
const hurtLine = /^Przeciwnik zadał Ci [0-9.e+-]+ obrazeń, zostało Ci: [0-9.e+-]+ punktów życia\n$/;

// The entry of `entries` whose text comes last in `text`, or null.
function lastOf(text, entries) {
    let found = null;
    let at = -1;
    for (const entry of entries) {
        const position = text.lastIndexOf(entry.text);
        if (position > at) {
            [found, at] = [entry, position];
        }
    }
    return found;
}

// The answer each rule gives: a number, the first of the script's choices whose condition holds, or
// "go on" for any key.
function answerOf(rule, hero, opponentKind) {
    if (rule === "any-key") {
        return "go on";
    }
    const known = {
        class: hero.classNumber,
        path: hero.path,
        strong: hero.strongKind,
        next: (hero.strongKind % 3) + 1,
        opponent: opponentKind,
    };
    const valueOf = (value) => {
        const [name, added] = value.split("+");
        return known[name] + Number(added ?? 0);
    };
    const holds = (condition) => {
        const [first, second] = condition.split("=");
        return second === undefined ? valueOf(first) !== 0 : valueOf(first) === valueOf(second);
    };
    for (const choice of choicesOf[rule].split(", ")) {
        const [value, condition] = choice.split(" if ");
        if (condition === undefined || holds(condition)) {
            return String(valueOf(value));
        }
    }
    throw new Error(`no choice holds for ${rule}`);
}

// Plays until the sign-off with `answer(what)` and returns the story: every screen's text in turn.
async function playCampaign(game, hero, answer, takeScreenshot) {
    let story = "";
    let shown = "";
    let opponentKind = 0;
    await game.untilPlayerTurn(0);
    for (let turns = 0; turns < 5000; ++turns) {
        const screen = await game.screenText();
        const fresh = screen.startsWith(shown) ? screen.slice(shown.length) : screen;
        story += fresh;
        shown = screen;
        const report = lastOf(fresh, reports);
        if (report) {
            opponentKind = Number(report.rule.slice("kind=".length));
        }
        const prompt = lastOf(fresh, prompts);
        if (prompt.rule === "done") {
            assert.equal(await game.turn(), "end");
            return story;
        }
        await takeScreenshot(fresh);
        await answer(answerOf(prompt.rule, hero, opponentKind));
    }
    assert.fail("the campaign did not end");
}

// The first duel line in colour: each coloured span is one whole damage line.
async function checkDuelColours(game) {
    const coloured = await game.page.evaluate(() =>
        [".hit", ".hurt"].map((selector) => [...document.querySelectorAll(selector)].map((span) => span.textContent)),
    );
    assert.ok(coloured[0].length + coloured[1].length > 0);
    coloured[0].forEach((line) => assert.match(line, hitLine));
    coloured[1].forEach((line) => assert.match(line, hurtLine));
}

function checkStory(story) {
    const levelTwo = story.indexOf("Osiągnąłeś poziom: 2.");
    const levelThree = story.indexOf("Osiągnąłeś poziom: 3.");
    const epilogue = story.indexOf("GRATULACJE! Udało Ci się wyrwać!");
    assert.ok(levelTwo > 0 && levelTwo < levelThree && levelThree < epilogue, "three stages, then the epilogue");
    assert.equal(story.split("GRATULACJE! Udało Ci się wyrwać!").length, 2);
    assert.ok(story.endsWith("Dziękujemy za rozgrywkę. :)\n\n                    ~Quillmoor\n"));
}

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
            checkStory(await playCampaign(game, hero, answer(game), takeScreenshot));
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
