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
    const newGameButton = document.getElementById("new-game");

    const singleFile = typeof kestravaEmbeddedMusic === "string";
    const firstScreen = kestravaFirstScreen;

    function gameSaid(line) {
        firstScreen.withdraw();
        showNotice(line);
    }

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
                block.setAttribute("aria-hidden", "true");
                unannounced += `${document.title}\n`;
            }
            screen.append(block);
        }
        return block;
    }

    const isRule = firstScreen.isRule;

    function appendText(text, className, picture = false) {
        const target = blockFor(picture);
        const last = target.lastChild;
        if (last?.className === className && !last.classList.contains("answer")) {
            last.append(text);
            return;
        }
        const span = document.createElement("span");
        span.className = className;
        span.setAttribute("aria-hidden", "true"); // heard once, from the live region
        span.append(text);
        target.append(span);
    }

    // `colour`: the game's name of the text's colour ("hit", "hurt"), empty for the base colour.
    function write(text, colour, picture) {
        firstScreen.giveWay();
        if (!picture && isRule(text)) {
            appendText(text, "rule", picture);
            block.lastChild.style.setProperty("--columns", text.length);
        } else {
            appendText(text, colour, picture);
        }
        if (!picture) {
            unannounced += text;
        }
    }

    function clear() {
        firstScreen.giveWay();
        for (const control of screen.querySelectorAll(".control")) {
            controls.append(control);
        }
        screen.replaceChildren();
        live.replaceChildren();
        block = null;
    }

    // Hands the new text to screen readers once, and keeps the end of the screen in view.
    function announce() {
        unannounced = firstScreen.unheard(unannounced);
        if (unannounced.trim() !== "") {
            const paragraph = document.createElement("p");
            paragraph.textContent = unannounced;
            live.append(paragraph);
        }
        unannounced = "";
        fitPictures();
        keepEndInView();
    }

    // The stylesheet sizes a picture's letters for the screen's width, but engines that round a letter's
    // width to whole pixels draw it narrower or wider (WebKit: 91 % of the width at 1280 px, 76 % at
    // 390 px): the picture as drawn is then scaled to the width meant, never cut.
    function fitPictures() {
        for (const picture of screen.querySelectorAll(".picture")) {
            picture.style.removeProperty("--fill");
            const rows = document.createRange();
            rows.selectNodeContents(picture);
            const left = picture.getBoundingClientRect().left;
            const widest = Math.max(0, ...[...rows.getClientRects()].map((row) => row.right - left));
            const style = getComputedStyle(picture);
            const meant = Math.min(screen.clientWidth, parseFloat(style.fontSize) * parseFloat(style.getPropertyValue("--ems-wide")));
            if (widest > 0) {
                const fill = meant / widest;
                picture.style.setProperty("--fill", fill);
                picture.style.marginBottom = `${(fill - 1) * picture.offsetHeight}px`;
            }
        }
    }
    window.addEventListener("resize", fitPictures);

    // The end of the screen (the control of the player's turn, below the last line) inside what the
    // window shows, a phone's keyboard left out (the visual viewport).
    function keepEndInView() {
        window.scrollTo(0, document.documentElement.scrollHeight);
        const view = window.visualViewport;
        const end = (turn?.control ?? screen).getBoundingClientRect().bottom;
        const shownBottom = view ? view.offsetTop + view.height : window.innerHeight;
        if (end > shownBottom) {
            window.scrollBy(0, end - shownBottom + 4);
        }
    }
    window.visualViewport?.addEventListener("resize", () => turn && keepEndInView());
    window.addEventListener("resize", () => turn && keepEndInView());

    // The player's turn: the key wait or the prompt the game waits at, null while it runs or pauses.
    let turn = null;
    let turns = 0; // how often the game has waited for the player with its screen drawn
    // Keys pressed while the game was not waiting for them, held for its next key wait or prompt:
    // "Enter", "Backspace", a letter, or another key's name.
    const typedAhead = [];

    function startTurn(kind, control, finish) {
        finishReplay();
        blockFor(false).append(control);
        turn = { kind, control, finish };
        announce();
        if (++turns === 1) {
            performance.mark("kestrava-first-screen");
        }
        keepScreen();
    }

    // What the player sees, kept with the game for a reload to show at once.
    function keepScreen() {
        firstScreen.keepWith(record);
        keepRecord();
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
            answered(null);
            return Promise.resolve();
        }
        return new Promise((resolve) => {
            startTurn("key", goOn, () => {
                endTurn(goOn);
                answered(null);
                resolve();
            });
            goOn.focus({ preventScroll: true });
        });
    }

    // The numbers of the menu the game asks from, as it told them.
    let menu = [];
    function offerChoices(first, last) {
        menu = Array.from({ length: last - first + 1 }, (_, index) => String(first + index));
    }

    const onTouchScreen = () => navigator.maxTouchPoints > 0 || matchMedia("(any-pointer: coarse)").matches;

    function readLine() {
        if (pastedLines.length > 1) {
            const pasted = pastedLines.shift();
            showAnswer(pasted);
            answered(pasted);
            return Promise.resolve(pasted);
        }
        let line = pastedLines.pop() ?? "";
        while (typedAhead.length > 0) {
            const key = typedAhead.shift();
            if (key === "Enter") {
                showAnswer(line);
                answered(line);
                return Promise.resolve(line);
            }
            line = key === "Backspace" ? [...line].slice(0, -1).join("") : line + (key.length === 1 ? key : "");
        }
        return new Promise((resolve) => {
            answerField.value = line;
            // On a touch screen the numbers come first, and the field (with the keyboard it raises) only
            // when tapped, so no keyboard covers them.
            const touch = onTouchScreen();
            choices.replaceChildren(
                ...(touch ? menu : []).map((number) => {
                    const button = document.createElement("button");
                    button.type = "button";
                    button.textContent = number;
                    button.addEventListener("click", (event) => isSecondTap(event) || turn?.finish(number));
                    return button;
                }),
            );
            startTurn("line", answer, (typed) => {
                endTurn(answer);
                showAnswer(typed);
                answered(typed);
                resolve(typed);
            });
            (touch ? (choices.firstChild ?? answerField) : answerField).focus({ preventScroll: true });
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

    // A pasted line break sends the line as Enter would; the pasted lines after it wait for the next
    // prompts (never a key wait), the last unended one in the field. A paste is cut at a length no answer
    // comes near.
    const pasteLimit = 1000;
    let pastedLines = [];
    answerField.addEventListener("paste", (event) => {
        const text = event.clipboardData.getData("text");
        const [first, ...rest] = text.slice(0, pasteLimit).split(/\r\n|\r|\n/);
        if (rest.length === 0 && text.length <= pasteLimit) {
            return;
        }
        event.preventDefault();
        const { selectionStart, selectionEnd, value } = answerField;
        answerField.value = value.slice(0, selectionStart) + first + value.slice(selectionEnd);
        if (rest.length > 0) {
            pastedLines = rest;
            turn?.finish(answerField.value);
        }
    });

    // Keys with Ctrl, Alt or Meta (but AltGr, which types Polish letters), the function keys and Tab
    // stay the browser's.
    const browserKeys = new Set(["Tab", "Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock"]);
    const isShortcut = (event) =>
        (event.ctrlKey || event.altKey || event.metaKey) && !event.getModifierState("AltGraph");
    function onKey(event) {
        if (isShortcut(event) || event.isComposing || browserKeys.has(event.key) || /^F\d+$/.test(event.key) ||
            (event.target.closest("button") && event.target !== goOn)) {
            return;
        }
        // A held key answers once: its repeats answer nothing, nor send the line again.
        if (event.repeat && (turn?.kind !== "line" || event.key === "Enter")) {
            event.preventDefault();
            return;
        }
        if (turn?.kind === "line") {
            if (event.target !== answerField) {
                answerField.focus(); // the key lands in the field
            }
            return;
        }
        event.preventDefault();
        resumeMusicAfterGesture();
        if (turn?.kind === "key") {
            turn.finish();
        } else if (!ended) {
            typedAhead.push(event.key);
            firstScreen.keyHeld();
        }
    }

    // The second tap of a double tap, which lands on the next screen when no pause stands between: it
    // goes on from nothing. At a quicker pace than the game's own (the pause scale), taps may come quicker.
    const doubleTapMilliseconds = 300;
    const pauseScale = Number(new URLSearchParams(window.location.search).get("pause") ?? 1);
    let lastAnswerAt = -Infinity;
    const isSecondTap = (event) => event.timeStamp - lastAnswerAt < doubleTapMilliseconds * pauseScale;

    // A tap or click anywhere goes on at a key wait, unless it selected text; at a prompt it brings the
    // field (and a phone's keyboard) back.
    function onClick(event) {
        if (event.target.closest("button, input") && event.target !== goOn) {
            return;
        }
        resumeMusicAfterGesture();
        if (turn?.kind === "key" && window.getSelection().isCollapsed && !isSecondTap(event)) {
            turn.finish();
        } else if (turn?.kind === "line") {
            answerField.focus();
        } else if (firstScreen.waiting() && window.getSelection().isCollapsed) {
            typedAhead.push("Tap"); // a key wait's key that types nothing at a prompt
            firstScreen.keyHeld();
        }
    }
    document.addEventListener("keydown", onKey);
    document.addEventListener("click", onClick);

    // Each pause slept to its end is counted in the record, so a game brought back in the middle of a
    // screen shows at once what was seen and sleeps the rest of its pauses.
    let lastDeadline = null; // a pause the game's clock, rounded apart, sleeps again is counted once
    async function sleepUntil(deadline) {
        announce();
        keepScreen();
        while (performance.now() < deadline) {
            await new Promise((resolve) => setTimeout(resolve, deadline - performance.now()));
        }
        if (deadline !== lastDeadline) {
            lastDeadline = deadline;
            ++record.pauses;
            keepRecord();
        }
    }

    // While a game is brought back, its pauses are skipped up to the last one it had slept; once its
    // answers are all given, the pauses after them are slept, and the game goes on live from there.
    function skipsPause() {
        if (replay && (replay.pausesTaken < replay.pauses || replay.answersTaken < replay.answers.length)) {
            ++replay.pausesTaken;
            ++record.pauses;
            return true;
        }
        finishReplay();
        return false;
    }

    // The game so far, kept after every answer and clock reading; and, while a game from an earlier
    // visit is brought back, that game's record, answered from without pauses or showing anything.
    const savedGame = kestravaSavedGame;
    let record = savedGame.fresh();
    let replay = null;
    let replayMilliseconds = null; // how long bringing the game back took
    const droppedNotice = "Zapisanej gry nie dało się wczytać, więc zaczyna się nowa gra.";
    const droppedNotices = {
        unreadable: droppedNotice,
        rules: "Zapisana gra pochodzi z innej wersji gry, więc zaczyna się nowa gra.",
    };
    // Opened from disk, the served page cannot load its game (the single file can): it takes no game.
    const loadsGame = window.location.protocol !== "file:" || singleFile;
    // The game this tab plays, decided before the game starts: its own after a reload, the one kept
    // last, or a new one.
    function chooseGame() {
        return savedGame
            .take({
                takeOver: () => window.confirm("Ta gra jest otwarta w innej karcie. Przenieść ją tutaj? (Anuluj: druga gra w tej karcie)"),
                onTakenOver: () => showNotice("Ta gra toczy się teraz w innej karcie i tam jest zapisywana."),
            })
            .then((kept) => {
                if (kept.moveTo) {
                    // A game of other rules goes on in the build that started it, whose files are kept.
                    window.location.replace(kept.moveTo);
                    return new Promise(() => {});
                }
                if (kept.dropped) {
                    showNotice(droppedNotices[kept.dropped]);
                }
                replay = kept.game ? { ...kept.game, clockRead: 0, answersTaken: 0, pausesTaken: 0 } : null;
                firstScreen.bringBack(kept.game ?? null);
            });
    }
    const gameChosen = loadsGame ? chooseGame() : new Promise(() => {}); // a page that cannot play keeps no game
    function startChosenGame() {
        gameChosen.then(() => {
            if (replay) {
                replay.started = performance.now();
            }
            Module.callMain([]);
        });
    }

    function answered(answer) {
        lastAnswerAt = performance.now();
        record.answers.push(answer);
        keepRecord();
    }

    // A game the browser does not keep (storage refused or full) plays on; the player hears so once,
    // and the next answer tries again.
    let toldNotKept = false;
    function keepRecord() {
        if (!savedGame.keep(record) && !toldNotKept) {
            toldNotKept = true;
            showNotice("Przeglądarka nie zapisuje tej gry: po odświeżeniu strony nie wróci ona do tego miejsca.");
        }
    }

    // The seconds the game seeds its numbers with: the recorded ones while bringing a game back.
    function calendarSeconds() {
        const seconds =
            replay && replay.clockRead < replay.clock.length ? replay.clock[replay.clockRead++] : Math.floor(Date.now() / 1000);
        record.clock.push(seconds);
        if (!replay) {
            keepRecord();
        }
        return seconds;
    }

    // The recorded answer of the wait the game is at, `kind` "key" or "line": true or the line, taken
    // and shown as if given; false or null once the record has none (or not of that kind), and the game
    // goes on live from there.
    function takeRecordedAnswer(kind) {
        const recorded = replay?.answers[replay.answersTaken];
        if (recorded === undefined || (recorded === null) !== (kind === "key")) {
            finishReplay();
            return kind === "key" ? false : null;
        }
        ++replay.answersTaken;
        record.answers.push(recorded);
        if (kind === "line") {
            showAnswer(recorded);
        }
        return kind === "key" ? true : recorded;
    }

    // The game brought back stands where it was left: its screen is read out once as a new screen.
    function finishReplay() {
        if (!replay) {
            return;
        }
        replayMilliseconds = performance.now() - replay.started;
        performance.mark("kestrava-brought-back");
        replay = null;
        unannounced = [...screen.querySelectorAll(".text span:not(.answer)")].map((span) => span.textContent).join("");
        if (screen.querySelector(".picture")) {
            unannounced = `${document.title}\n${unannounced}`;
        }
    }

    // The music: the compressed track, fetched once the first screen is up and decoded off the player's
    // way, then looped over the track's own samples (the encoder's delay and padding left out).
    const music = { track: null, context: null, source: null };
    const mutedKey = "kestrava.muted";
    let muted = kestravaStorage.read(mutedKey) === "true";
    let trackName = "muzyka.mp3";

    // Muted, or with the page out of sight (hidden, frozen or left), the sound stops altogether, and so
    // does the browser's work on it.
    let pageShown = document.visibilityState === "visible";
    function applyMuted() {
        muteButton.setAttribute("aria-pressed", String(muted));
        if (music.context) {
            return muted || !pageShown ? music.context.suspend() : music.context.resume();
        }
    }
    muteButton.addEventListener("click", () => {
        muted = !muted;
        kestravaStorage.write(mutedKey, String(muted)); // without storage, muted for this visit
        applyMuted();
    });
    // Muting in one tab mutes the game in every other one.
    window.addEventListener("storage", (event) => {
        if (event.key === mutedKey) {
            muted = event.newValue === "true";
            applyMuted();
        }
    });
    const outOfSight = () => {
        pageShown = false;
        applyMuted();
    };
    const followVisibility = () => {
        pageShown = document.visibilityState === "visible";
        applyMuted();
    };
    document.addEventListener("visibilitychange", followVisibility);
    document.addEventListener("freeze", outOfSight);
    document.addEventListener("resume", followVisibility);
    window.addEventListener("pagehide", outOfSight);
    // A page kept to come back to (in the browser's history) still plays its game.
    window.addEventListener("pagehide", (event) => event.persisted || firstScreen.leave(savedGame.keptNow()));
    window.addEventListener("pageshow", followVisibility);
    applyMuted();

    // A game brought back after a reload starts its music before the player's first key or tap, which
    // browsers hold back until one.
    function resumeMusicAfterGesture() {
        if (music.context?.state === "suspended" && !muted && pageShown) {
            music.context.resume();
        }
    }

    async function fetchTrack(fileName) {
        if (singleFile) {
            return Uint8Array.from(atob(kestravaEmbeddedMusic), (c) => c.charCodeAt(0)).buffer;
        }
        const response = await fetch(fileName);
        return response.ok ? response.arrayBuffer() : null;
    }

    // The track in an MP3 file, from the LAME header in the file's first frame: its rate, the encoder's
    // delay, the track's length in samples, and where that header's frame lies in the file's bytes.
    function trackLayout(bytes) {
        const data = new Uint8Array(bytes);
        let at = 0;
        if (String.fromCharCode(...data.subarray(0, 3)) === "ID3") {
            at = 10 + ((data[6] << 21) | (data[7] << 14) | (data[8] << 7) | data[9]);
        }
        const version = (data[at + 1] >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        const mono = data[at + 3] >> 6 === 3;
        const rates = { 3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000] };
        const kilobits = version === 3
            ? [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
            : [0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160];
        const sampleRate = rates[version][(data[at + 2] >> 2) & 3];
        const frameSamples = version === 3 ? 1152 : 576;
        const frameBytes =
            Math.floor(((frameSamples / 8) * kilobits[data[at + 2] >> 4] * 1000) / sampleRate) + ((data[at + 2] >> 1) & 1);
        const sideInformation = version === 3 ? (mono ? 17 : 32) : mono ? 9 : 17;
        const tag = at + 4 + sideInformation;
        const view = new DataView(bytes);
        const flags = view.getUint32(tag + 4);
        const frameCount = view.getUint32(tag + 8); // flags bit 0: written by every LAME encoder
        const lame = tag + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
        const delay = (data[lame + 21] << 4) | (data[lame + 22] >> 4);
        const padding = ((data[lame + 22] & 15) << 8) | data[lame + 23];
        return { sampleRate, delay, frames: frameCount * frameSamples - delay - padding, header: { at, end: at + frameBytes } };
    }

    // Every MP3 decoder's output lags its input by 529 samples.
    const decoderDelay = 529;

    // Decoders that read the LAME header trim the track's lead-in and padding each in their own way, and
    // not all to the sample (one drops the track's last 431 samples). So the decoder gets the audio frames
    // without that header: it trims nothing, and the track stands after the encoder's delay and the
    // decoder's own. The loop is a buffer of the track's samples alone, looped whole.
    async function decodeTrack(fileName) {
        try {
            const bytes = await fetchTrack(fileName);
            if (!bytes) {
                return null;
            }
            const { sampleRate, delay, frames, header } = trackLayout(bytes);
            const withoutHeader = new Uint8Array(bytes.byteLength - (header.end - header.at));
            withoutHeader.set(new Uint8Array(bytes, 0, header.at));
            withoutHeader.set(new Uint8Array(bytes, header.end), header.at);
            const decoder = new OfflineAudioContext({ length: 1, sampleRate });
            const decoded = await decoder.decodeAudioData(withoutHeader.buffer);
            const { numberOfChannels } = decoded;
            const track = new AudioBuffer({ length: frames, numberOfChannels, sampleRate });
            const start = delay + decoderDelay;
            for (let channel = 0; channel < numberOfChannels; ++channel) {
                track.copyToChannel(decoded.getChannelData(channel).subarray(start, start + frames), channel);
            }
            return track;
        } catch (error) {
            return null; // without the file or without sound the game is the same, silent
        }
    }

    function prefetchMusic() {
        music.track ??= decodeTrack(trackName);
    }

    // On the first visit the track comes before the service worker controls the page, which keeps it
    // only when fetched through it: so the track is asked for again through each worker that takes over.
    navigator.serviceWorker?.addEventListener("controllerchange", () => {
        if (music.track) {
            fetch(trackName).catch(() => {}); // offline, the next visit online keeps it
        }
    });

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
        music.context ??= new AudioContext({ sampleRate: track.sampleRate });
        const source = music.context.createBufferSource();
        Object.assign(source, { buffer: track, loop: true });
        source.connect(music.context.destination);
        source.start();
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
        if (replay && replay.answersTaken < replay.answers.length) {
            // A record that runs past the game's end is no game's: a clean one starts in its place.
            replay = null;
            savedGame.forget();
            showNotice(droppedNotice);
            setTimeout(startCleanGame); // once this game's main has returned
            return;
        }
        finishReplay();
        ended = true;
        savedGame.forget(); // a finished game is not brought back
        firstScreen.forgetKept();
        stopMusic();
        blockFor(false).append(playAgain);
        announce();
        playAgain.focus({ preventScroll: true });
    }
    function startCleanGame() {
        ended = false;
        typedAhead.length = 0;
        pastedLines = [];
        record = savedGame.fresh();
        clear();
        Module.callMain([]);
    }
    playAgain.addEventListener("click", () => savedGame.newGameOnCurrentBuild() || startCleanGame());

    // A new game in the middle of one, once the player has said so: the page starts afresh.
    newGameButton.addEventListener("click", () => {
        if (window.confirm("Zacząć nową grę? Ta gra przepadnie.") && !savedGame.newGameOnCurrentBuild()) {
            savedGame.forget();
            savedGame.keep(savedGame.fresh()); // what this tab brings back: a game not yet begun
            window.location.reload();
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
            offerChoices,
            startMusic,
            end,
            skipsPause,
            takeRecordedAnswer,
            calendarSeconds,
        },
        noInitialRun: true,
        onRuntimeInitialized: startChosenGame,
        // The pause scale comes from the address, as KESTRAVA_PAUSE_SCALE; the game judges it.
        preRun: [
            () => {
                const pause = new URLSearchParams(window.location.search).get("pause");
                if (pause !== null) {
                    Module.ENV.KESTRAVA_PAUSE_SCALE = pause;
                }
            },
        ],
        // The game says something here only when it does not start.
        print: gameSaid,
        printErr: gameSaid,
    };

    if (!loadsGame) {
        showNotice("Ta strona wczytuje grę z serwera, więc otwarta z dysku nie zadziała. Otwórz plik kestrava.html: cała gra w jednym pliku.");
        window.Module.instantiateWasm = () => ({}); // the game is never started
        firstScreen.withdraw();
    }

    // Keys and taps from before this script ran, which the page's first lines kept.
    for (const event of kestravaEarlyEvents.splice(0)) {
        (event.type === "keydown" ? onKey : onClick)(event);
    }
    kestravaEarlyEvents = null;

    // What the tests read.
    return {
        music,
        replayMilliseconds: () => replayMilliseconds,
        turns: () => turns,
        turn: () => turn?.kind ?? (ended ? "end" : null),
        screenText() {
            const copy = screen.cloneNode(true);
            copy.querySelectorAll(".control").forEach((control) => control.remove());
            return copy.textContent;
        },
    };
})();
