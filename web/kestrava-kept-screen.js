// A screen as the page draws it, kept as its blocks: [picture (1 or 0), [[class, text], ...]]; and the
// screen a game brought back was left on, drawn before the page's first frame where the page will surely
// bring that game back. The build writes this script into the HTML, after the screen: it costs no
// request of its own.
"use strict";

const kestravaScreenMarkup = (() => {
    const classes = new Set(["", "hit", "hurt", "rule", "answer"]);
    const escaped = (text) => text.replace(/[&<>"]/g, (letter) => `&#${letter.charCodeAt(0)};`);

    // The blocks' HTML, as the page's own drawing makes it: every span heard from the live region.
    function markup(blocks) {
        return blocks
            .map(([picture, spans]) => {
                const inside = spans
                    .map(([name, text]) => {
                        const columns = name === "rule" ? ` style="--columns: ${text.length};"` : "";
                        return `<span class="${name}" aria-hidden="true"${columns}>${escaped(text)}</span>`;
                    })
                    .join("");
                return picture ? `<div class="picture" aria-hidden="true">${inside}</div>` : `<div class="text">${inside}</div>`;
            })
            .join("");
    }

    // A kept screen as read back from storage: its blocks, or null for one that is not a screen.
    const maximumLetters = 1 << 16;
    function validated(blocks) {
        const isSpan = (span) =>
            Array.isArray(span) && span.length === 2 && classes.has(span[0]) && typeof span[1] === "string";
        const isBlock = (block) =>
            Array.isArray(block) && block.length === 2 && (block[0] === 0 || block[0] === 1) &&
            Array.isArray(block[1]) && block[1].every(isSpan);
        if (!Array.isArray(blocks) || blocks.length === 0 || !blocks.every(isBlock)) {
            return null;
        }
        const letters = blocks.reduce((sum, [, spans]) => sum + spans.reduce((count, [, text]) => count + text.length, 0), 0);
        return letters <= maximumLetters ? blocks : null;
    }

    // Shows `html` on the screen in place of what it showed; the controls there go back to their place.
    function replaceScreen(html) {
        const controls = document.getElementById("controls");
        const screen = document.getElementById("screen");
        for (const control of screen.querySelectorAll(".control")) {
            controls.append(control);
        }
        screen.innerHTML = html;
    }

    return { escaped, markup, validated, replaceScreen };
})();

if (typeof document === "undefined") {
    module.exports = kestravaScreenMarkup; // the page's build, in node
} else if (document.documentElement.classList.contains("kestrava-screen-kept")) {
    // A tab that leaves a game under way names it in the mark ("key length", the length of its record
    // then). The game is surely brought back here when this tab played it, or this is a new tab and no
    // other game is kept; when its record is still the one left, of this page's rules; and when no tab
    // has taken it since (a tab that takes it marks it taken). Otherwise, or without the storage, the
    // page's scripts decide. Screen readers hear the game once it is back, as it reads its screen out.
    // Only with the mark, which the page's first lines tell by the class: a new game reads no storage
    // here and throws nothing, both of which delay its first frame on a slow phone.
    try {
        const [key, length] = localStorage.getItem("kestrava-screen-kept").split(" ");
        const games = Object.keys(localStorage).filter((name) => name.startsWith("kestrava.game."));
        const text = localStorage.getItem(key);
        const own = sessionStorage.getItem("kestrava.tab");
        const game = (own ?? games.join()) === key && text.length === Number(length) && JSON.parse(text);
        const rules = document.querySelector('meta[name="kestrava-rules"]').content;
        const blocks = game.rules === rules && kestravaScreenMarkup.validated(game.screen);
        if (blocks) {
            localStorage.setItem("kestrava-screen-kept", "true");
            kestravaScreenMarkup.replaceScreen(kestravaScreenMarkup.markup(blocks));
            document.getElementById("live").replaceChildren();
            document.documentElement.classList.remove("kestrava-screen-kept");
        }
    } catch (error) {
        // nothing drawn: the page's scripts decide
    }
}
