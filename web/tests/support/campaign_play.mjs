// A whole campaign played in the browser as the shared script of campaign answers says: the player reads
// the game's prompts and answers them.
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
