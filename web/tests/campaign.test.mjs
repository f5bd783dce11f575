// Whole campaigns in the browser at pause 0, one for each class, played by a player who reads the
// game's prompts: from the first screen to the sign-off.
import assert from "node:assert/strict";
import { test } from "node:test";
import { GamePage, keyPrompt, servedSiteInBrowser, signOff } from "./support/game_page.mjs";

const prompts = [
    ["key", keyPrompt],
    ["class", "Wybierz klasę postaci (1 - Punk, 2 - Korpo, 3 - Nomad): "],
    ["attack", "Wybierz sposób ataku w następnej turze (1 - Wręcz, 2 - Dystans, 3 - Hakowanie): "],
    ["defence", "Wybierz sposób obrony w następnej turze (1 - Wręcz, 2 - Dystans, 3 - Hakowanie): "],
    ["attack", "Dokonaj poprawnego wyboru ataku: "],
    ["defence", "Dokonaj poprawnego wyboru tarczy: "],
    ["skill", "Wybierz umiejętność do której chcesz dodać punkt: "],
    ["path", "Czas wybrać: "],
];
// The opponent's kind, reported after each of its draws: melee, ranged, hacking, twice over.
const kindReports = [
    "Przeciwnik zastosował obronę na atak w zwarciu.",
    "Przeciwnik zastosował obronę na atak z dystansu.",
    "Przeciwnik zastosował obronę przeciw hakowaniu.",
    "Przeciwnik atakuje wręcz.",
    "Przeciwnik atakuje na dystans.",
    "Przeciwnik użył hakowania.",
];
const hitLine = /\x1b\[32;43mZadałeś przeciwnikowi [0-9.e+-]+ obrazeń, zostało mu: [0-9.e+-]+ punktów życia\n\x1b\[30;43m/g;
const hurtLine = /\x1b\[31;43mPrzeciwnik zadał Ci [0-9.e+-]+ obrazeń, zostało Ci: [0-9.e+-]+ punktów życia\n\x1b\[30;43m/g;

const session = servedSiteInBrowser();

function lastOf(text, candidates) {
    let found = null;
    let at = -1;
    candidates.forEach((candidate, index) => {
        const position = text.lastIndexOf(candidate);
        if (position > at) {
            [found, at] = [index, position];
        }
    });
    return found;
}

// Within one second every draw repeats, so the opponent keeps the kind it last showed: strike with
// another kind, defend with that one. `strongKind` is the hero's best attack bonus.
async function playCampaign(game, classNumber, strongKind, path) {
    let opponentKind = 0;
    let read = 0;
    let screenshotTaken = false;
    await game.untilPlayerTurn(0);
    for (let turns = 0; turns < 5000; ++turns) {
        const output = await game.output();
        const fresh = output.slice(read);
        read = output.length;
        if (output.endsWith(signOff)) {
            return output;
        }
        const report = lastOf(fresh, kindReports);
        if (report !== null) {
            opponentKind = (report % 3) + 1;
        }
        const prompt = prompts[lastOf(fresh, prompts.map(([, text]) => text))][0];
        if (!screenshotTaken && fresh.includes("\x1b[32;43m")) {
            await game.screenshot("duel");
            screenshotTaken = true;
        }
        const attack = opponentKind === strongKind ? (strongKind % 3) + 1 : strongKind;
        const answers = {
            key: () => game.press("Space"),
            class: () => game.enter(classNumber),
            attack: () => game.enter(String(attack)),
            defence: () => game.enter(String(opponentKind || strongKind)),
            skill: () => game.enter(String(strongKind + 3)), // every point to the strong attack
            path: () => game.enter(path),
        };
        await answers[prompt]();
    }
    assert.fail("the campaign did not end");
}

for (const [name, classNumber, strongKind, path] of [
    ["Punk", "1", 1, "1"],
    ["Korpo", "2", 3, "2"],
    ["Nomad", "3", 2, "3"],
]) {
    test(`${name}: a whole campaign from the first screen to the sign-off`, { timeout: 300_000 }, async () => {
        const game = await GamePage.open(session.browser, `${session.site.url}index.html?pause=0`);
        const output = await playCampaign(game, classNumber, strongKind, path);

        const levelTwo = output.indexOf("Osiągnąłeś poziom: 2.");
        const levelThree = output.indexOf("Osiągnąłeś poziom: 3.");
        const epilogue = output.indexOf("GRATULACJE! Udało Ci się wyrwać!");
        assert.ok(levelTwo > 0 && levelTwo < levelThree && levelThree < epilogue, "three stages, then the epilogue");
        assert.equal(output.split("GRATULACJE! Udało Ci się wyrwać!").length, 2);
        // Each damage line, and only it, is green or red; the base colour follows its line end at once.
        const hits = output.match(hitLine) ?? [];
        assert.ok(hits.length > 0);
        assert.equal(hits.length, output.split("\x1b[32;43m").length - 1);
        assert.equal((output.match(hurtLine) ?? []).length, output.split("\x1b[31;43m").length - 1);
        assert.ok(output.endsWith(`Dziękujemy za rozgrywkę. :)\n\n${signOff}`));
        if (name === "Punk") {
            await game.screenshot("sign-off");
        }
        await game.page.close();
    });
}
