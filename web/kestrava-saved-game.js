// The game under way, kept in the browser's storage after every answer so a reload or a discarded tab
// brings it back: the build it was played on, every clock answer the game read, every answer given
// (null for a key at a key wait, the line at a prompt). Nothing of it leaves the browser.
"use strict";

// The browser's storage is a help the game can do without: refused, full or failing, it reads as
// nothing kept, and a write that did not take says so.
const kestravaStorage = {
    read(key) {
        try {
            return localStorage.getItem(key);
        } catch (error) {
            return null;
        }
    },
    write(key, value) {
        try {
            localStorage.setItem(key, value);
            return true;
        } catch (error) {
            return false;
        }
    },
    remove(key) {
        try {
            localStorage.removeItem(key);
        } catch (error) {
            // nothing could have been kept
        }
    },
};

const kestravaSavedGame = (() => {
    const storageKey = "kestrava.game";
    const build = document.querySelector('meta[name="kestrava-build"]')?.content ?? "";

    const isWholeSeconds = (value) => Number.isSafeInteger(value) && value >= 0;
    const isAnswer = (value) => value === null || typeof value === "string";
    // Far beyond the longest campaign a player could give, and still brought back in a moment: a record
    // over these is no game's.
    const mostReadings = 3000;
    const mostCharacters = 100_000;
    const isList = (list, isEntry) => Array.isArray(list) && list.length <= mostReadings && list.every(isEntry);

    function read(text) {
        if (text.length > mostCharacters) {
            return null;
        }
        try {
            const game = JSON.parse(text);
            if (game?.build === build && isList(game.clock, isWholeSeconds) && isList(game.answers, isAnswer)) {
                return { clock: game.clock, answers: game.answers };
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
            const text = kestravaStorage.read(storageKey);
            if (text === null) {
                return {};
            }
            const game = read(text);
            if (!game) {
                kestravaStorage.remove(storageKey);
                return { dropped: true };
            }
            return { game };
        },
        // False when the browser did not keep it (storage refused or full).
        keep: (record) => kestravaStorage.write(storageKey, JSON.stringify(record)),
        forget: () => kestravaStorage.remove(storageKey),
    };
})();
