// The scripted player of whole campaigns, in any engine: it reads the game's prompts and answers them as
// the shared script of campaign answers says; and the checks of what it sees on the way.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { sourceDir } from "./game_page.mjs";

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
// `beforeAnswer(fresh)` sees each turn's new text first.
export async function playCampaign(game, hero, answer, beforeAnswer) {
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
        await beforeAnswer(fresh);
        await answer(answerOf(prompt.rule, hero, opponentKind));
    }
    assert.fail("the campaign did not end");
}

// The first duel line in colour: each coloured span is one whole damage line.
export async function checkDuelColours(game) {
    const coloured = await game.evaluate(() =>
        [".hit", ".hurt"].map((selector) => [...document.querySelectorAll(selector)].map((span) => span.textContent)),
    );
    assert.ok(coloured[0].length + coloured[1].length > 0);
    coloured[0].forEach((line) => assert.match(line, hitLine));
    coloured[1].forEach((line) => assert.match(line, hurtLine));
}

export function checkStory(story) {
    const levelTwo = story.indexOf("Osiągnąłeś poziom: 2.");
    const levelThree = story.indexOf("Osiągnąłeś poziom: 3.");
    const epilogue = story.indexOf("GRATULACJE! Udało Ci się wyrwać!");
    assert.ok(levelTwo > 0 && levelTwo < levelThree && levelThree < epilogue, "three stages, then the epilogue");
    assert.equal(story.split("GRATULACJE! Udało Ci się wyrwać!").length, 2);
    assert.ok(story.endsWith("Dziękujemy za rozgrywkę. :)\n\n                    ~Quillmoor\n"));
}

// The controls of the player's turn and the last row of text inside what the window shows, once the page
// has settled; on a touch screen at a prompt, the menu's numbers before the field, which has no focus
// until tapped.
export async function checkTurnInView(game, where, fieldTapped = false) {
    const misplaced = await game.evaluate(async (tapped) => {
        await new Promise((settled) => requestAnimationFrame(() => requestAnimationFrame(settled)));
        const view = window.visualViewport;
        const inView = (box) =>
            box.top >= view.offsetTop - 0.5 && box.bottom <= view.offsetTop + view.height + 0.5 &&
            box.left >= view.offsetLeft - 0.5 && box.right <= view.offsetLeft + view.width + 0.5;
        const control = document.querySelector("#screen .control");
        const parts = control.id === "answer" ? [...control.querySelectorAll("button, input")] : [control];
        const texts = [...document.querySelectorAll("#screen .text span")].filter((span) => span.textContent.trim() !== "");
        const lastRow = [...texts.at(-1).getClientRects()].at(-1);
        const misplaced = [...parts, lastRow].filter((part) => !inView(part.getBoundingClientRect?.() ?? part));
        const found = misplaced.map((part) => part.id || part.textContent || "the last row");
        if (control.id === "answer" && matchMedia("(pointer: coarse)").matches) {
            const field = document.getElementById("answer-field");
            if ((document.activeElement === field) !== tapped || parts.at(-1) !== field || parts.length < 2) {
                found.push("the numbers first, the field without focus");
            }
        }
        return found;
    }, fieldTapped);
    assert.deepEqual(misplaced, [], `out of view at ${where}`);
}
