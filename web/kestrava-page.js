// The page's side of the game: the terminal emulator, the keys typed into it, the music, and the
// functions the game's WebAssembly calls (Module.page).
"use strict";

const kestrava = (() => {
    const columns = 146; // the title banner's 145 columns and the cursor after them
    const fontFamily = '"DejaVu Sans Mono", monospace';
    // The game's four colours: black, and dark green and dark red lines, on dark yellow.
    const darkYellow = "rgb(220, 200, 0)";
    const terminal = new Terminal({
        cols: columns,
        rows: 24,
        convertEol: true, // the game ends lines with "\n" alone
        fontFamily,
        scrollback: 1000,
        theme: {
            background: darkYellow,
            foreground: "#000000",
            cursor: "#000000",
            cursorAccent: darkYellow,
            black: "#000000",
            green: "rgb(0, 80, 0)",
            red: "rgb(160, 0, 0)",
            yellow: darkYellow,
        },
    });
    terminal.open(document.getElementById("terminal"));

    // The font size at which all the columns fit the window's width, and as many rows as fit its height.
    function fitToWindow() {
        const probe = document.createElement("canvas").getContext("2d");
        probe.font = `100px ${fontFamily}`;
        const glyphWidth = probe.measureText("M").width / 100;
        terminal.options.fontSize = Math.max(4, Math.floor((window.innerWidth / (columns * glyphWidth)) * 0.98 * 4) / 4);
        let rows = Math.max(1, Math.floor(window.innerHeight / (terminal.options.fontSize * 1.2)));
        terminal.resize(columns, rows);
        const screen = terminal.element.querySelector(".xterm-screen");
        while (rows > 1 && screen.getBoundingClientRect().height > window.innerHeight) {
            terminal.resize(columns, --rows);
        }
    }
    fitToWindow();
    window.addEventListener("resize", fitToWindow);
    terminal.focus();

    // Everything the game wrote, as text: what the tests read the game's side of the story from.
    let output = "";
    const outputDecoder = new TextDecoder();

    // Keys wait here, unshown, until the game reads them.
    const encoder = new TextEncoder();
    let typed = new Uint8Array(0);
    let typingArrived = null;
    let playerWaits = 0; // how often the game has waited for the player with its screen drawn

    const music = { context: null, source: null };

    terminal.onData((data) => {
        const bytes = encoder.encode(data);
        const joined = new Uint8Array(typed.length + bytes.length);
        joined.set(typed);
        joined.set(bytes, typed.length);
        typed = joined;
        if (music.context && music.context.state === "suspended") {
            music.context.resume(); // a key press is the gesture the browser wants before sound
        }
        if (typingArrived) {
            typingArrived(true);
        }
    });

    function showNotice(line) {
        const notice = document.getElementById("notice");
        notice.textContent += (notice.textContent ? "\n" : "") + line;
        notice.hidden = false;
    }

    // The music: the game's wave file, looped whole by Web Audio at the file's own sample rate, so the
    // loop joins its last sample to its first.
    function decodeWave(bytes) {
        const view = new DataView(bytes);
        let format = null;
        for (let offset = 12; offset + 8 <= view.byteLength; ) {
            const id = String.fromCharCode(...new Uint8Array(bytes, offset, 4));
            const size = view.getUint32(offset + 4, true);
            if (id === "fmt ") {
                format = {
                    channels: view.getUint16(offset + 10, true),
                    sampleRate: view.getUint32(offset + 12, true),
                    bits: view.getUint16(offset + 22, true),
                };
            } else if (id === "data" && format && format.bits === 16) {
                const frames = Math.floor(size / (2 * format.channels));
                const samples = new Int16Array(bytes.slice(offset + 8, offset + 8 + frames * 2 * format.channels));
                return { ...format, frames, samples };
            }
            offset += 8 + size + (size % 2);
        }
        return null;
    }

    async function fetchBytes(fileName) {
        if (typeof kestravaEmbeddedMusic === "string") {
            return Uint8Array.from(atob(kestravaEmbeddedMusic), (c) => c.charCodeAt(0)).buffer;
        }
        const response = await fetch(fileName);
        return response.ok ? response.arrayBuffer() : null;
    }
    // The game's track comes with the page, so it plays even when the server is gone by the first key.
    const fetched = new Map([["muzyka.wav", fetchBytes("muzyka.wav").catch(() => null)]]);

    async function startMusic(fileName) {
        try {
            const bytes = await (fetched.get(fileName) ?? fetchBytes(fileName));
            const wave = bytes && decodeWave(bytes);
            if (!wave || wave.frames === 0) {
                return;
            }
            const context = new AudioContext({ sampleRate: wave.sampleRate });
            const buffer = context.createBuffer(wave.channels, wave.frames, wave.sampleRate);
            for (let channel = 0; channel < wave.channels; ++channel) {
                const samples = buffer.getChannelData(channel);
                for (let frame = 0; frame < wave.frames; ++frame) {
                    samples[frame] = wave.samples[frame * wave.channels + channel] / 32768;
                }
            }
            const source = context.createBufferSource();
            source.buffer = buffer;
            source.loop = true;
            source.connect(context.destination);
            source.start();
            Object.assign(music, { context, source });
        } catch (error) {
            // Without the file or without sound the game is the same, silent.
        }
    }

    window.Module = {
        page: {
            write(bytes) {
                terminal.write(bytes);
                output += outputDecoder.decode(bytes, { stream: true });
            },
            setTitle(title) {
                document.title = title;
            },
            takeTyped(capacity) {
                const taken = typed.subarray(0, capacity);
                typed = typed.slice(taken.length);
                return taken;
            },
            awaitTyping(milliseconds) {
                if (typed.length > 0) {
                    return Promise.resolve(true);
                }
                return new Promise((resolve) => {
                    const finish = (arrived) => {
                        typingArrived = null;
                        clearTimeout(timer);
                        resolve(arrived);
                    };
                    typingArrived = finish;
                    const timer = milliseconds >= 0 ? setTimeout(() => finish(false), milliseconds) : undefined;
                    if (milliseconds < 0) {
                        // The screen is complete once the emulator has taken every write.
                        terminal.write("", () => {
                            if (typingArrived === finish) {
                                ++playerWaits;
                            }
                        });
                    }
                });
            },
            startMusic,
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

    return {
        terminal,
        music,
        output: () => output,
        playerWaits: () => playerWaits,
    };
})();
