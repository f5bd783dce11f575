// The game under way, kept in the browser's storage after every answer so a reload or a discarded tab
// brings it back: the build it was played on, every clock answer the game read, every answer given
// (null for a key at a key wait, the line at a prompt), and the screen last seen (`screen`, which the
// first screen's script reads). Nothing of it leaves the browser.
"use strict";

const kestravaSavedGame = (() => {
    const storageKey = "kestrava.game";
    const build = document.querySelector('meta[name="kestrava-build"]')?.content ?? "";

    const isWholeSeconds = (value) => Number.isSafeInteger(value) && value >= 0;
    const isAnswer = (value) => value === null || typeof value === "string";

    function read(text) {
        try {
            const game = JSON.parse(text);
            if (game?.build === build && Array.isArray(game.clock) && game.clock.every(isWholeSeconds) &&
                Array.isArray(game.answers) && game.answers.every(isAnswer)) {
                return { clock: game.clock, answers: game.answers, screen: game.screen };
            }
        } catch (error) {
            // read as not readable below
        }
        return null;
    }

    return {
        // A new game's record.
        fresh: () => ({ build, clock: [], answers: [] }),
        // The game kept from an earlier visit: { game } to bring back, { dropped: true } for a record of
        // another build or one that does not read back (which is dropped), {} for none.
        take() {
            let text;
            try {
                text = localStorage.getItem(storageKey);
            } catch (error) {
                return {}; // storage refused: every visit starts a new game
            }
            if (text === null) {
                return {};
            }
            const game = read(text);
            if (!game) {
                localStorage.removeItem(storageKey);
                return { dropped: true };
            }
            return { game };
        },
        keep(record) {
            try {
                localStorage.setItem(storageKey, JSON.stringify(record));
            } catch (error) {
                // storage full or refused: the game plays on, without being kept
            }
        },
        forget() {
            try {
                localStorage.removeItem(storageKey);
            } catch (error) {
                // nothing was kept
            }
        },
    };
})();
