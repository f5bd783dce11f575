// The page's side of the game: the screen as text, the player's keys, taps and answers, the music,
// and the functions the game's WebAssembly calls (Module.page).
"use strict";

const kestrava = (() => {
    const screen = document.getElementById("screen");
    const live = document.getElementById("live");
    const notice = document.getElementById("notice");
    const controls = document.getElementById("controls");
    const goOn = document.getElementById("go-on");
    const answer = document.getElementById("answer");
    const answerField = document.getElementById("answer-field");
    const choices = document.getElementById("choices");
    const playAgain = document.getElementById("play-again");
    const muteButton = document.getElementById("mute");

    const singleFile = typeof kestravaEmbeddedMusic === "string";
    const colourClasses = new Map([
        [0x62, "hit"], // dark green: damage the hero dealt
        [0x64, "hurt"], // dark red: damage the hero took
    ]);

    function showNotice(line) {
        notice.textContent += (notice.textContent ? "\n" : "") + line;
        notice.hidden = false;
    }

    // The screen: blocks of wrapped text, or pictures kept whole, each of spans in the game's colours.
    let block = null;
    let unannounced = ""; // the game's text since the live region last received some

    function blockFor(picture) {
        if (!block || block.classList.contains("picture") !== picture) {
            block = document.createElement("div");
            block.className = picture ? "picture" : "text";
            if (picture) {
                // A screen reader reads the picture's name, not its rows of letters.
                block.setAttribute("role", "img");
                block.setAttribute("aria-label", document.title);
                unannounced += `${document.title}\n`;
            }
            screen.append(block);
        }
        return block;
    }

    function appendText(text, className, picture = false) {
        const target = blockFor(picture);
        const last = target.lastChild;
        if (last?.className === className && !last.classList.contains("answer")) {
            last.append(text);
            return;
        }
        const span = document.createElement("span");
        span.className = className;
        span.append(text);
        target.append(span);
    }

    function write(text, colour, picture) {
        appendText(text, colourClasses.get(colour) ?? "", picture);
        if (!picture) {
            unannounced += text;
        }
    }

    function clear() {
        for (const control of screen.querySelectorAll(".control")) {
            controls.append(control);
        }
        screen.replaceChildren();
        live.replaceChildren();
        block = null;
    }

    // Hands the new text to screen readers once, and keeps the end of the screen in view.
    function announce() {
        if (unannounced.trim() !== "") {
            const paragraph = document.createElement("p");
            paragraph.textContent = unannounced;
            live.append(paragraph);
        }
        unannounced = "";
        window.scrollTo(0, document.documentElement.scrollHeight);
    }

    // The player's turn: the key wait or the prompt the game waits at, null while it runs or pauses.
    let turn = null;
    let turns = 0; // how often the game has waited for the player with its screen drawn
    // Keys pressed while the game was not waiting for them, held for its next key wait or prompt:
    // "Enter", "Backspace", a letter, or another key's name.
    const typedAhead = [];

    function startTurn(kind, control, finish) {
        announce();
        blockFor(false).append(control);
        turn = { kind, finish };
        if (++turns === 1) {
            performance.mark("kestrava-first-screen");
        }
    }

    function endTurn(control) {
        controls.append(control);
        turn = null;
    }

    function awaitKey() {
        // The music is fetched once the first screen is on the page.
        requestAnimationFrame(() => setTimeout(prefetchMusic));
        if (typedAhead.length > 0) {
            typedAhead.shift();
            return Promise.resolve();
        }
        return new Promise((resolve) => {
            startTurn("key", goOn, () => {
                endTurn(goOn);
                resolve();
            });
            goOn.focus({ preventScroll: true });
        });
    }

    // The menu's numbers: "1 - Punk", "(1 - Wręcz, 2 - Dystans", "1. ścieżka - ..." since the last answer.
    let menu = [];
    function menuNumbers(text) {
        const numbers = [...text.matchAll(/(?:^|[\s(|,])(\d)(?:\.[^\n-]*)? - /gm)].map((match) => match[1]);
        return [...new Set(numbers)].sort();
    }

    const onTouchScreen = () => navigator.maxTouchPoints > 0 || matchMedia("(any-pointer: coarse)").matches;

    function readLine() {
        const numbers = menuNumbers(unannounced);
        if (numbers.length > 0) {
            menu = numbers;
        }
        let line = "";
        while (typedAhead.length > 0) {
            const key = typedAhead.shift();
            if (key === "Enter") {
                showAnswer(line);
                return Promise.resolve(line);
            }
            line = key === "Backspace" ? [...line].slice(0, -1).join("") : line + (key.length === 1 ? key : "");
        }
        return new Promise((resolve) => {
            answerField.value = line;
            choices.replaceChildren(
                ...(onTouchScreen() ? menu : []).map((number) => {
                    const button = document.createElement("button");
                    button.type = "button";
                    button.textContent = number;
                    button.addEventListener("click", () => turn?.finish(number));
                    return button;
                }),
            );
            startTurn("line", answer, (typed) => {
                endTurn(answer);
                showAnswer(typed);
                resolve(typed);
            });
            answerField.focus({ preventScroll: true });
        });
    }

    // The answer stays after its prompt, as the terminal echoes it; screen readers have heard it typed.
    function showAnswer(line) {
        appendText(`${line}\n`, "answer");
    }

    answer.addEventListener("submit", (event) => {
        event.preventDefault();
        turn?.finish(answerField.value);
    });

    // Keys with Ctrl, Alt or Meta (but AltGr, which types Polish letters), the function keys and Tab
    // stay the browser's.
    const browserKeys = new Set(["Tab", "Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock"]);
    const isShortcut = (event) =>
        (event.ctrlKey || event.altKey || event.metaKey) && !event.getModifierState("AltGraph");
    document.addEventListener("keydown", (event) => {
        if (isShortcut(event) || event.isComposing || browserKeys.has(event.key) || /^F\d+$/.test(event.key) ||
            (event.target.closest("button") && event.target !== goOn)) {
            return;
        }
        if (turn?.kind === "line") {
            if (event.target !== answerField) {
                answerField.focus(); // the key lands in the field
            }
            return;
        }
        event.preventDefault();
        if (turn?.kind === "key") {
            turn.finish();
        } else if (!ended) {
            typedAhead.push(event.key);
        }
    });

    // A tap or click anywhere goes on at a key wait, unless it selected text; at a prompt it brings the
    // field (and a phone's keyboard) back.
    document.addEventListener("click", (event) => {
        if (event.target.closest("button, input") && event.target !== goOn) {
            return;
        }
        if (turn?.kind === "key" && window.getSelection().isCollapsed) {
            turn.finish();
        } else if (turn?.kind === "line") {
            answerField.focus();
        }
    });

    // The game sleeps again should the timer come early.
    function sleepUntil(deadline) {
        announce();
        return new Promise((resolve) => setTimeout(resolve, deadline - performance.now()));
    }

    // The music: the compressed track, fetched once the first screen is up and decoded off the player's
    // way, then looped over the track's own samples (the encoder's delay and padding left out).
    const music = { track: null, context: null, source: null };
    const mutedKey = "kestrava.muted";
    let muted = localStorage.getItem(mutedKey) === "true";
    let trackName = "muzyka.mp3";

    // Muted, the sound stops altogether, and so does the browser's work on it.
    function applyMuted() {
        muteButton.setAttribute("aria-pressed", String(muted));
        if (music.context) {
            return muted ? music.context.suspend() : music.context.resume();
        }
    }
    muteButton.addEventListener("click", () => {
        muted = !muted;
        localStorage.setItem(mutedKey, String(muted));
        applyMuted();
    });
    applyMuted();

    async function fetchTrack(fileName) {
        if (singleFile) {
            return Uint8Array.from(atob(kestravaEmbeddedMusic), (c) => c.charCodeAt(0)).buffer;
        }
        const response = await fetch(fileName);
        return response.ok ? response.arrayBuffer() : null;
    }

    // The samples of the track in an MP3 file: its rate, the encoder's delay and the track's length,
    // from the LAME header in the file's first frame.
    function trackLayout(bytes) {
        const data = new Uint8Array(bytes);
        let at = 0;
        if (String.fromCharCode(...data.subarray(0, 3)) === "ID3") {
            at = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9]);
        }
        const version = (data[at + 1] >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        const mono = data[at + 3] >> 6 === 3;
        const rates = { 3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000] };
        const sideInformation = version === 3 ? (mono ? 17 : 32) : mono ? 9 : 17;
        const tag = at + 4 + sideInformation;
        const view = new DataView(bytes);
        const flags = view.getUint32(tag + 4);
        const frameCount = view.getUint32(tag + 8); // flags bit 0: written by every LAME encoder
        const lame = tag + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
        const delay = (data[lame + 21] << 4) | (data[lame + 22] >> 4);
        const padding = ((data[lame + 22] & 15) << 8) | data[lame + 23];
        return {
            sampleRate: rates[version][(data[at + 2] >> 2) & 3],
            delay,
            frames: frameCount * (version === 3 ? 1152 : 576) - delay - padding,
        };
    }

    // MP3 decoders give the encoder's delay plus their own 529 samples ahead of the track, unless they
    // trim both themselves; the decoded length tells which.
    const decoderDelay = 529;

    async function decodeTrack(fileName) {
        try {
            const bytes = await fetchTrack(fileName);
            if (!bytes) {
                return null;
            }
            const layout = trackLayout(bytes);
            const decoder = new OfflineAudioContext({ length: 1, sampleRate: layout.sampleRate });
            const buffer = await decoder.decodeAudioData(bytes);
            const start = buffer.length === layout.frames ? 0 : layout.delay + decoderDelay;
            return {
                buffer,
                loopStart: start / layout.sampleRate,
                loopEnd: (start + layout.frames) / layout.sampleRate,
            };
        } catch (error) {
            return null; // without the file or without sound the game is the same, silent
        }
    }

    function prefetchMusic() {
        music.track ??= decodeTrack(trackName);
    }

    async function startMusic(fileName) {
        const name = fileName.replace(/\.wav$/, ".mp3");
        if (name !== trackName) {
            trackName = name;
            music.track = null;
        }
        prefetchMusic();
        const track = await music.track;
        if (!track || ended) {
            return;
        }
        music.context ??= new AudioContext({ sampleRate: track.buffer.sampleRate });
        const source = music.context.createBufferSource();
        Object.assign(source, { buffer: track.buffer, loop: true, loopStart: track.loopStart, loopEnd: track.loopEnd });
        source.connect(music.context.destination);
        source.start(0, track.loopStart);
        music.source = source;
        await applyMuted();
    }

    function stopMusic() {
        music.source?.stop();
        music.source = null;
    }

    // The end: the music stops, and a new game starts without leaving the page.
    let ended = false;
    function end() {
        ended = true;
        stopMusic();
        announce();
        blockFor(false).append(playAgain);
        playAgain.focus({ preventScroll: true });
    }
    playAgain.addEventListener("click", () => {
        ended = false;
        typedAhead.length = 0;
        clear();
        Module.callMain([]);
    });

    window.addEventListener("beforeunload", (event) => {
        if (turns > 0 && !ended) {
            event.preventDefault(); // a game under way is lost by leaving: the browser asks first
        }
    });

    window.Module = {
        page: {
            write,
            clear,
            setTitle(title) {
                document.title = title;
            },
            awaitKey,
            readLine,
            sleepUntil,
            startMusic,
            end,
        },
        // The pause scale comes from the address, as KESTRAVA_PAUSE_SCALE; the game judges it.
        preRun: [
            () => {
                const pause = new URLSearchParams(window.location.search).get("pause");
                if (pause !== null) {
                    Module.ENV.KESTRAVA_PAUSE_SCALE = pause;
                }
            },
        ],
        print: showNotice,
        printErr: showNotice,
    };

    // Opened from disk, the page cannot load its game; the single file can.
    if (window.location.protocol === "file:" && !singleFile) {
        showNotice("Ta strona wczytuje grę z serwera, więc otwarta z dysku nie zadziała. Otwórz plik kestrava.html: cała gra w jednym pliku.");
        window.Module.instantiateWasm = () => ({}); // the game is never started
    }

    // What the tests read.
    return {
        music,
        turns: () => turns,
        turn: () => turn?.kind ?? (ended ? "end" : null),
        screenText() {
            const copy = screen.cloneNode(true);
            copy.querySelectorAll(".control").forEach((control) => control.remove());
            return copy.textContent;
        },
    };
})();
