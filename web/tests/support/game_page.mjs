// The web edition as a player meets it: the built page served on 127.0.0.1 (or opened from disk) in
// the system's Chromium, played by keys or taps, the screen read from the page's own text.
import { spawn } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { fileURLToPath } from "node:url";
import { after, before, beforeEach } from "node:test";
import { chromium } from "playwright-core";

const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const sourceDir = path.dirname(webDir);
export const buildDir = process.env.KESTRAVA_WEB_BUILD ?? path.join(sourceDir, "build/web");
export const siteDir = path.join(buildDir, "site");
export const screenshotDir = path.join(buildDir, "screenshots");

export const keyPrompt = "Aby kontynuować, naciśnij dowolny klawisz . . . ";
export const classPrompt = "Wybierz klasę postaci (1 - Punk, 2 - Korpo, 3 - Nomad): ";

export const desktop = { viewport: { width: 1280, height: 720 } };
export const phone = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };

// The page's server on 127.0.0.1, on a port the system picks, as `make play-web` serves the page.
export async function serveSite(folder = siteDir) {
    const server = spawn("python3", [path.join(webDir, "serve.py"), folder, "0"], {
        stdio: ["ignore", "pipe", "ignore"],
    });
    const port = await new Promise((resolve, reject) => {
        let said = "";
        server.stdout.on("data", (chunk) => {
            said += chunk;
            const match = said.match(/port (\d+)/);
            if (match) {
                resolve(match[1]);
            }
        });
        server.on("exit", () => reject(new Error(`the web server ended: ${said}`)));
    });
    return { url: `http://127.0.0.1:${port}/`, close: () => server.kill() };
}

// The system's Chromium, headless, with no traffic of its own beyond the page's.
export const chromiumOptions = {
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: [
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
    ],
};

// Chromium with a new empty profile of its own; `device` is `desktop` or `phone`. `profile` is the
// profile's folder. Service workers only where asked for: the page's tests see its requests as sent.
export async function launchBrowser(device = desktop, serviceWorkers = "block") {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "kestrava-chromium-"));
    const browser = await chromium.launchPersistentContext(profile, { ...chromiumOptions, ...device, serviceWorkers });
    return {
        profile,
        browser,
        close: async () => {
            await browser.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// The site served and the browser started once for the tests of one file: `session.site.url`,
// `session.browser`. Each test starts with no game kept from the one before.
export function servedSiteInBrowser(device = desktop) {
    const session = {};
    let chromiumSession;
    before(async () => {
        session.site = await serveSite();
        chromiumSession = await launchBrowser(device);
        session.browser = chromiumSession.browser;
    });
    beforeEach(async () => {
        const page = await session.browser.newPage();
        await page.goto(`${session.site.url}kestrava.webmanifest`);
        await page.evaluate(() => Object.keys(localStorage).forEach((key) => key.startsWith("kestrava.game") && localStorage.removeItem(key)));
        await page.close();
    });
    after(async () => {
        await chromiumSession?.close();
        session.site?.close();
    });
    return session;
}

// Until `work`, run in the page by `evaluate`, gives true, asked every 20 ms; `work` may be async, as
// when it asks the browser's caches (Playwright's waitForFunction takes its promise for true at once).
export async function until(evaluate, work, argument, timeout = 30_000) {
    const deadline = performance.now() + timeout;
    while (!(await evaluate(work, argument))) {
        if (performance.now() > deadline) {
            throw new Error(`waited ${timeout} ms for ${work}`);
        }
        await sleep(20);
    }
}

// Playwright's page as the tests' driver of a page in any engine (see engines.mjs).
export function chromiumDriver(page) {
    return {
        goto: (address) => page.goto(address),
        reload: () => page.reload(),
        close: () => page.close(),
        evaluate: (work, argument) => page.evaluate(work, argument),
        waitFor: (work, argument, timeout) => page.waitForFunction(work, argument, { timeout }),
        press: (key) => page.keyboard.press(key),
        tap: (name) => page.getByRole("button", { name, exact: true }).tap(),
        screenshot: (file) => page.screenshot({ path: file, fullPage: true }),
    };
}

// The game on a page, played through its driver; `page`, Playwright's page in Chromium.
export class GamePage {
    constructor(page, driver = chromiumDriver(page)) {
        this.page = page;
        this.driver = driver;
    }

    static async open(browser, address) {
        const page = await browser.newPage();
        await page.goto(address);
        await page.waitForFunction(() => typeof kestrava !== "undefined");
        return new GamePage(page);
    }

    // The game at `address` on a new page of an engine's browser (engines.mjs).
    static async openIn(browser, address) {
        const game = new GamePage(null, await browser.newPage());
        await game.driver.goto(address);
        await game.driver.waitFor(() => typeof kestrava !== "undefined");
        return game;
    }

    evaluate(work, argument) {
        return this.driver.evaluate(work, argument);
    }

    // Until `work`, which may be async, gives true in the page.
    untilTrue(work, argument, timeout) {
        return until((...asked) => this.evaluate(...asked), work, argument, timeout);
    }

    // How often the game has waited for the player with its screen drawn.
    turns() {
        return this.evaluate(() => kestrava.turns());
    }

    // What the game waits for: "key", "line", "end", or null while it runs.
    turn() {
        return this.evaluate(() => kestrava.turn());
    }

    // Waits until the game has waited for the player more than `turns` times, or has ended.
    untilPlayerTurn(turns, timeout = 30_000) {
        return this.driver.waitFor((count) => kestrava.turns() > count || kestrava.turn() === "end", turns, timeout);
    }

    // Does what `act` does and waits for the game's next turn.
    async answer(act) {
        const turns = await this.turns();
        await act();
        await this.untilPlayerTurn(turns);
    }

    // Presses keys (as Playwright names them, "Space", "Enter", "x") and waits for the game's answer.
    press(...keys) {
        return this.answer(async () => {
            for (const key of keys) {
                await this.driver.press(key);
            }
        });
    }

    // Types a line and Enter.
    enter(line) {
        return this.press(...line.split(""), "Enter");
    }

    // Taps the button with this name and waits for the game's answer.
    tap(name) {
        return this.answer(() => this.driver.tap(name));
    }

    // Plays the game through to its end at pause 0, answering every prompt with a number from 1 to 3 at
    // random, and returns the last record kept before the end.
    playToEnd() {
        return this.evaluate(async () => {
            const field = document.getElementById("answer-field");
            let kept = null;
            const setItem = Storage.prototype.setItem;
            Storage.prototype.setItem = function (key, value) {
                kept = key.startsWith("kestrava.game") ? value : kept;
                return setItem.call(this, key, value);
            };
            while (kestrava.turn() !== "end") {
                if (kestrava.turn() === "key") {
                    document.body.dispatchEvent(new KeyboardEvent("keydown", { key: " ", bubbles: true }));
                } else if (kestrava.turn() === "line") {
                    field.value = String(1 + Math.floor(Math.random() * 3));
                    field.form.requestSubmit();
                }
                await new Promise((resolve) => setTimeout(resolve));
            }
            Storage.prototype.setItem = setItem;
            return JSON.parse(kept);
        });
    }

    // The screen's text since its last clear, without the page's own controls.
    screenText() {
        return this.evaluate(() => kestrava.screenText());
    }

    // Keeps each screen as it was just before the game cleared it, from now on, in `clearedScreens`.
    collectClearedScreens() {
        return this.evaluate(() => {
            const clear = Module.page.clear;
            window.clearedScreens = [];
            Module.page.clear = () => {
                clearedScreens.push(kestrava.screenText());
                clear();
            };
        });
    }

    screenshot(name) {
        fs.mkdirSync(screenshotDir, { recursive: true });
        return this.driver.screenshot(path.join(screenshotDir, `${name}.png`));
    }

    // axe-core's violations on the page as it is now.
    async accessibilityViolations() {
        const axe = createRequire(import.meta.url).resolve("axe-core/axe.min.js");
        await this.page.addScriptTag({ path: axe });
        const results = await this.page.evaluate(() => axe.run());
        return results.violations.map(({ id, nodes }) => `${id}: ${nodes.map((node) => node.target).join(", ")}`);
    }
}

// The text of each screen in a golden transcript, as the player reads it: a key wait is its prompt and a
// line end, a typed line its echo; pauses, colours and the rest leave no text.
export function goldenScreens(name) {
    return fs
        .readFileSync(path.join(sourceDir, "tests/golden", `${name}.txt`), "utf8")
        .replaceAll("<key>\n", `${keyPrompt}\n`)
        .replace(/<typed "([^"]*)">\n/g, "$1\n")
        .replace(/<(pause|colour|title|music) [^>]*>|<window colours>|<rows (cut|wrap)>|<input ended>\n/g, "")
        .split("<clear>\n");
}

// The game's wave file: its rate and its samples scaled to [-1, 1).
export function readWave(file) {
    const bytes = fs.readFileSync(file);
    let offset = 12;
    let format;
    for (;;) {
        const id = bytes.toString("latin1", offset, offset + 4);
        const size = bytes.readUInt32LE(offset + 4);
        if (id === "fmt ") {
            format = { channels: bytes.readUInt16LE(offset + 10), sampleRate: bytes.readUInt32LE(offset + 12) };
        } else if (id === "data") {
            const frames = size / (2 * format.channels);
            const sample = (frame) => bytes.readInt16LE(offset + 8 + frame * 2 * format.channels) / 32768;
            return { ...format, frames, sample };
        }
        offset += 8 + size + (size % 2);
    }
}
