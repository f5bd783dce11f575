// The screen the player sees before the game runs: a new game's first screen, written into the page when
// it is built (from the game's own first screen), or the screen a game brought back was left on, kept
// with its record (drawn by the page's first lines where they can tell that game is this tab's, else
// here once the page has decided). The game takes it over when it first draws, in the same task as it
// draws its own copy, so the browser never paints between the two.
//
// A screen is kept as its blocks, as the page draws them: [picture (1 or 0), [[class, text], ...]].
"use strict";

const kestravaFirstScreen = (() => {
    // A row of one letter repeated (the sheets' separators), which the page shrinks to fit the window.
    const isRule = (text) => text.length >= 20 && text === text[0].repeat(text.length);

    // What a screen reader hears of a screen read out whole: the picture by its name, then the text
    // without the answers (heard as they were typed).
    function heardText(blocks, title) {
        const text = blocks
            .filter(([picture]) => !picture)
            .flatMap(([, spans]) => spans.filter(([name]) => name !== "answer").map(([, part]) => part))
            .join("");
        return blocks.some(([picture]) => picture) ? `${title}\n${text}` : text;
    }

    // The blocks of the game's writes ([text, colour, picture]), drawn as the page draws them.
    function fromWrites(writes) {
        const blocks = [];
        for (const [text, colour, picture] of writes) {
            const name = !picture && isRule(text) ? "rule" : colour;
            if (blocks.length === 0 || blocks.at(-1)[0] !== Number(picture)) {
                blocks.push([Number(picture), []]);
            }
            const spans = blocks.at(-1)[1];
            if (spans.length > 0 && spans.at(-1)[0] === name) {
                spans.at(-1)[1] += text;
            } else {
                spans.push([name, text]);
            }
        }
        return blocks;
    }

    const shared = { isRule, heardText, fromWrites };
    if (typeof document === "undefined") {
        return shared; // the page's build, in node
    }

    const screen = document.getElementById("screen");
    const live = document.getElementById("live");
    const gettingReady = document.getElementById("getting-ready");

    // Until the game draws, the screen shown is this one's; `heard` is what the live region holds of a
    // new game's first screen, from the page's HTML.
    let waiting = screen.childElementCount > 0;
    let heard = live.textContent;
    let readyTimer = null;

    // The game's first drawing: the screen shown gives way to the game's own, which the game draws in
    // the same task.
    function giveWay() {
        if (!waiting) {
            return;
        }
        waiting = false;
        kestravaScreenMarkup.replaceScreen("");
        clearTimeout(readyTimer);
        gettingReady.textContent = "";
    }

    // Whether a screen is kept with a game tells the page's first lines (before this script) to hide a
    // new game's first screen, which a game brought back then replaces; the mark is set once a visit,
    // and a game left names itself in it (which a game taken here undoes).
    const screenKeptKey = "kestrava-screen-kept";
    let screenKeptMarked = false;
    function rememberScreenKept() {
        if (!screenKeptMarked) {
            screenKeptMarked = true;
            // without the mark a game brought back replaces a new game's first screen a little later
            kestravaStorage.write(screenKeptKey, "true");
        }
    }
    function forgetScreenKept() {
        kestravaStorage.remove(screenKeptKey);
    }

    // Where the game will not draw (it refused to start, or cannot load), its first screen would mislead.
    function withdraw() {
        if (waiting) {
            giveWay();
            live.replaceChildren();
            heard = "";
        }
    }

    return {
        ...shared,
        // Whether the screen shown is still this one's: the game has not drawn yet.
        waiting: () => waiting,
        // The game the page plays: null for a new game, whose first screen the HTML shows; or a game
        // brought back, shown as it was left if its record kept its screen, otherwise not at all until
        // the game is back, as a new game's first screen would mislead. Screen readers hear a game
        // brought back once it is back, as the game reads its screen out.
        bringBack(game) {
            if (game) {
                rememberScreenKept();
                const blocks = kestravaScreenMarkup.validated(game.screen);
                withdraw();
                if (blocks) {
                    kestravaScreenMarkup.replaceScreen(kestravaScreenMarkup.markup(blocks));
                    waiting = true;
                }
            } else {
                forgetScreenKept();
            }
            document.documentElement.classList.remove(screenKeptKey);
        },
        giveWay,
        withdraw,
        forgetKept: forgetScreenKept,
        // Leaving the page with a game kept (`kept`: its key and its record's length), the mark names it,
        // for the page's first lines to draw its screen on the next load, while its record is the same.
        leave(kept) {
            if (kept) {
                kestravaStorage.write(screenKeptKey, `${kept.key} ${kept.length}`);
            }
        },
        // The part of the game's text for the live region that the player has not heard yet: the
        // screen shown before the game was heard whole, once.
        unheard(text) {
            const before = heard;
            heard = "";
            return before && text.startsWith(before) ? text.slice(before.length) : text;
        },
        // Keeps the screen as the player sees it now with the game's record.
        keepWith(record) {
            rememberScreenKept();
            record.screen = [...screen.children]
                .filter((block) => block.matches(".text, .picture"))
                .map((block) => [
                    Number(block.classList.contains("picture")),
                    [...block.children].filter((span) => span.matches("span")).map((span) => [span.className, span.textContent]),
                ]);
        },
        // A key or tap kept for the game while it loads: should the game still not run a second later,
        // the player is told that it is getting ready.
        keyHeld() {
            if (waiting && readyTimer === null) {
                readyTimer = setTimeout(() => {
                    if (waiting) {
                        gettingReady.textContent = "Gra jeszcze się wczytuje…";
                    }
                }, 1000);
            }
        },
    };
})();

if (typeof module === "object") {
    module.exports = kestravaFirstScreen;
}
