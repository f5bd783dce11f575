// The games under way, kept in the browser's storage after every answer so a reload or a discarded tab
// brings them back: each under a key of its own, with what decides its text and rules (the game's
// build of them), the build of the page that started it, when it was last kept, every clock answer the
// game read, every answer given (null for a key at a key wait, the line at a prompt), how many pauses
// it has slept, and the screen last seen (`screen`, which the first screen's script reads). A game
// belongs to the one tab that plays it.
// Nothing of it leaves the browser.
"use strict";

// The browser's storage is a help the game can do without: refused, full or failing, it reads as
// nothing kept, and a write that did not take says so. `area`: "localStorage" or "sessionStorage".
const kestravaStorage = {
    read(key, area = "localStorage") {
        try {
            return window[area].getItem(key);
        } catch (error) {
            return null;
        }
    },
    write(key, value, area = "localStorage") {
        try {
            window[area].setItem(key, value);
            return true;
        } catch (error) {
            return false;
        }
    },
    remove(key, area = "localStorage") {
        try {
            window[area].removeItem(key);
        } catch (error) {
            // nothing could have been kept
        }
    },
    keys() {
        try {
            return Object.keys(localStorage);
        } catch (error) {
            return [];
        }
    },
};

const kestravaSavedGame = (() => {
    const keyPrefix = "kestrava.game.";
    const tabKey = "kestrava.tab"; // in the tab's own storage: the key of the game it plays
    const rules = document.querySelector('meta[name="kestrava-rules"]')?.content ?? "";
    const build = document.querySelector('meta[name="kestrava-build"]')?.content ?? "";
    // A page of an earlier build, kept by the service worker for a game of other rules than the
    // current build's, has its build in its address; the current build's page has none.
    const address = new URL(window.location.href);
    const pinned = address.searchParams.get("build") === build;
    if (address.searchParams.has("build") && !pinned) {
        address.searchParams.delete("build"); // that build is no longer kept: this is the current one
        history.replaceState(history.state, "", address);
    }
    const builds = typeof caches !== "undefined" && navigator.serviceWorker?.controller ? caches : null;
    const newGameKey = "kestrava.new-game"; // in the tab's own storage: a new game asked for on an earlier build

    const isWholeSeconds = (value) => Number.isSafeInteger(value) && value >= 0;
    const isAnswer = (value) => value === null || typeof value === "string";
    // Far beyond the longest campaign a player could give, and still brought back in a moment: a record
    // over these is no game's.
    const mostReadings = 3000;
    const mostCharacters = 100_000;
    const pausesPerAnswer = 20; // more than any screen of the game holds between two answers
    const isList = (list, isEntry) => Array.isArray(list) && list.length <= mostReadings && list.every(isEntry);

    // The record kept under `key`: { game } to bring back, { elsewhere } with the build that still
    // brings it back, or { dropped } with why not.
    async function read(key) {
        const text = kestravaStorage.read(key) ?? "";
        let game = null;
        try {
            game = text.length <= mostCharacters ? JSON.parse(text) : null;
        } catch (error) {
            // read as not readable below
        }
        if (!isList(game?.clock, isWholeSeconds) || !isList(game?.answers, isAnswer) || !Number.isFinite(game?.savedAt) ||
            !isWholeSeconds(game.pauses) || game.pauses > mostReadings * pausesPerAnswer) {
            return { key, dropped: "unreadable" };
        }
        if (game.rules === rules) {
            return { key, game };
        }
        const kept = typeof game.build === "string" && (await builds?.has(`kestrava-${game.build}`).catch(() => false));
        return kept ? { key, game, elsewhere: game.build } : { key, dropped: "rules" };
    }

    let key = null; // this tab's game's
    let takenOver = false;
    let sayTakenOver = () => {};

    function playHere(gameKey) {
        key = gameKey;
        kestravaStorage.write(tabKey, key, "sessionStorage");
    }

    // The service worker lets go of earlier builds' files but for those of the kept games.
    function keepBuilds(needed) {
        navigator.serviceWorker?.ready
            .then((registration) => registration.active?.postMessage({ keepBuilds: [build, ...needed] }))
            .catch(() => {});
    }

    function forget() {
        if (!takenOver) {
            kestravaStorage.remove(key);
        }
    }

    // Where an earlier build's page sends the tab for a new game: the current build's page.
    function currentBuildForNewGame() {
        kestravaStorage.write(newGameKey, "", "sessionStorage");
        address.searchParams.delete("build");
        return address.href;
    }

    const newKey = () => keyPrefix + Date.now().toString(36) + Math.random().toString(36).slice(2, 8);
    const hasLocks = typeof navigator.locks?.request === "function"; // not in a page opened from disk

    // Holds this tab's claim on the game under `gameKey` for as long as the page lives: true once held;
    // false when another tab still holds it after `patience` milliseconds (a tab just reloaded lets go
    // of its own within them). `steal` takes it from the tab that holds it. When another tab takes it
    // in turn, this tab stops keeping it and `onTakenOver` says so.
    function claim(gameKey, { steal = false, patience = 1000 } = {}) {
        return new Promise((resolve) => {
            let held = false;
            const options = steal ? { steal } : { signal: AbortSignal.timeout(patience) };
            navigator.locks
                .request(gameKey, options, () => {
                    held = true;
                    resolve(true);
                    return new Promise(() => {}); // held until the page goes
                })
                .catch(() => {
                    if (!held) {
                        resolve(false);
                    } else if (gameKey === key) {
                        takenOver = true;
                        kestravaStorage.remove(tabKey, "sessionStorage");
                        sayTakenOver();
                    }
                });
        });
    }

    // A new game, in a place of its own that this tab holds.
    function startHere(gameKey) {
        playHere(gameKey);
        if (hasLocks) {
            claim(gameKey);
        }
    }

    return {
        // Decides which game this tab plays and resolves to { game } to bring back, or {} for a new game,
        // with `dropped` ("unreadable" or "rules") when a kept record had to be dropped, or { moveTo } with
        // the address of the page that plays it: an earlier build's for a game of its rules. The tab's own
        // game comes first (after a reload), then the game kept last. `takeOver()` asks whether to take a
        // game another tab plays, or start a second game here.
        async take({ takeOver, onTakenOver }) {
            sayTakenOver = onTakenOver;
            const kept = await Promise.all(
                kestravaStorage
                    .keys()
                    .filter((name) => name.startsWith(keyPrefix))
                    .map(read),
            );
            const dropped = kept.find((record) => record.dropped)?.dropped;
            kept.filter((record) => record.dropped).forEach((record) => kestravaStorage.remove(record.key));
            keepBuilds(kept.filter((record) => record.elsewhere).map((record) => record.elsewhere));
            // A game with answers before one only opened, the latest first; an earlier build's page
            // plays only its own.
            const begun = ({ game }) => Number(game.answers.length > 0);
            const readable = kept
                .filter((record) => record.game && !(pinned && record.elsewhere))
                .sort((a, b) => begun(b) - begun(a) || b.game.savedAt - a.game.savedAt);
            const own = kestravaStorage.read(tabKey, "sessionStorage");
            const newGameAsked = kestravaStorage.read(newGameKey, "sessionStorage") !== null;
            kestravaStorage.remove(newGameKey, "sessionStorage");
            const chosen = newGameAsked ? null : (readable.find((record) => record.key === own) ?? readable[0]);
            const result = dropped ? { dropped } : {};
            if (chosen?.elsewhere) {
                playHere(chosen.key); // that build's page finds it as this tab's own
                const there = new URL(window.location.href);
                there.searchParams.set("build", chosen.elsewhere);
                return { moveTo: there.href };
            }
            const claimed =
                chosen &&
                (!hasLocks || (await claim(chosen.key)) || (takeOver() && (await claim(chosen.key, { steal: true }))));
            if (!claimed && pinned) {
                return { moveTo: currentBuildForNewGame() }; // an earlier build's page starts no game
            }
            if (!claimed) {
                startHere(newKey());
                return result;
            }
            playHere(chosen.key);
            return { ...result, game: chosen.game };
        },
        // A new game's record, kept in this tab's place; a tab whose game another took has a new one.
        fresh() {
            if (takenOver) {
                takenOver = false;
                startHere(newKey());
            }
            return { rules, build, savedAt: 0, clock: [], answers: [], pauses: 0 };
        },
        // On an earlier build's page, a new game is the current build's: true once that page is asked for.
        newGameOnCurrentBuild() {
            if (!pinned) {
                return false;
            }
            forget();
            window.location.replace(currentBuildForNewGame());
            return true;
        },
        // False when the browser did not keep it (storage refused or full); a game another tab took is
        // kept there, not here.
        keep(record) {
            if (takenOver) {
                return true;
            }
            record.savedAt = Date.now();
            return kestravaStorage.write(key, JSON.stringify(record));
        },
        // This tab's game as kept now, { key, length } (of its record), or null where none is kept here.
        keptNow() {
            const text = key && !takenOver ? kestravaStorage.read(key) : null;
            return text && { key, length: text.length };
        },
        forget,
    };
})();
