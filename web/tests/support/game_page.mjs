// The web edition as a player meets it: the built page served on 127.0.0.1 (or opened from disk) in
// the system's Chromium, keys pressed on the keyboard, the screen read from the terminal emulator.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before } from "node:test";
import { chromium } from "playwright-core";

export const buildDir =
    process.env.KESTRAVA_WEB_BUILD ?? path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../../build/web");
export const siteDir = path.join(buildDir, "site");
export const screenshotDir = path.join(buildDir, "screenshots");

export const keyPrompt = "Aby kontynuować, naciśnij dowolny klawisz . . . ";
export const signOff = "                    ~Quillmoor\n";

// python3's http.server on a port the system picks, as `make play-web` serves the page.
export async function serveSite() {
    const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1"], {
        cwd: siteDir,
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

// Headless Chromium with a profile of its own, and no traffic of its own beyond the page's.
export async function launchBrowser() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "kestrava-chromium-"));
    const browser = await chromium.launchPersistentContext(profile, {
        executablePath: "/usr/bin/chromium",
        headless: true,
        viewport: { width: 1280, height: 720 },
        args: [
            "--no-sandbox",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
        ],
    });
    return {
        browser,
        close: async () => {
            await browser.close();
            fs.rmSync(profile, { recursive: true, force: true });
        },
    };
}

// The site served and the browser started once for the tests of one file: `session.site.url`,
// `session.browser`.
export function servedSiteInBrowser() {
    const session = {};
    let chromiumSession;
    before(async () => {
        session.site = await serveSite();
        chromiumSession = await launchBrowser();
        session.browser = chromiumSession.browser;
    });
    after(async () => {
        await chromiumSession?.close();
        session.site?.close();
    });
    return session;
}

export class GamePage {
    constructor(page) {
        this.page = page;
    }

    static async open(browser, address) {
        const page = await browser.newPage();
        await page.goto(address);
        await page.waitForFunction(() => typeof kestrava !== "undefined");
        return new GamePage(page);
    }

    // How often the game has waited for the player with its screen drawn.
    waits() {
        return this.page.evaluate(() => kestrava.playerWaits());
    }

    output() {
        return this.page.evaluate(() => kestrava.output());
    }

    // Waits until the game waits for the player more often than `waits` times, or has signed off.
    async untilPlayerTurn(waits, timeout = 30_000) {
        await this.page.waitForFunction(
            ([count, last]) => kestrava.playerWaits() > count || kestrava.output().endsWith(last),
            [waits, signOff],
            { timeout },
        );
    }

    // Presses keys (as Playwright names them, "Space", "Enter", "x") and waits for the game's answer.
    async press(...keys) {
        const waits = await this.waits();
        for (const key of keys) {
            await this.page.keyboard.press(key);
        }
        await this.untilPlayerTurn(waits);
    }

    // Types a line and Enter.
    async enter(line) {
        await this.press(...line.split(""), "Enter");
    }

    // The screen's rows as the terminal emulator holds them, from the top of the view.
    rows() {
        return this.page.evaluate(() => {
            const buffer = kestrava.terminal.buffer.active;
            const rows = [];
            for (let y = buffer.viewportY; y < buffer.viewportY + kestrava.terminal.rows; ++y) {
                rows.push(buffer.getLine(y).translateToString(true));
            }
            return rows;
        });
    }

    // The palette colours (foreground, background) of the first cell of each row holding `text`.
    cellColours(text) {
        return this.page.evaluate((wanted) => {
            const buffer = kestrava.terminal.buffer.active;
            const colours = [];
            for (let y = 0; y < buffer.length; ++y) {
                const line = buffer.getLine(y);
                const x = line.translateToString(true).indexOf(wanted);
                if (x >= 0) {
                    const cell = line.getCell(x);
                    colours.push({ foreground: cell.getFgColor(), background: cell.getBgColor() });
                }
            }
            return colours;
        }, text);
    }

    screenshot(name) {
        fs.mkdirSync(screenshotDir, { recursive: true });
        return this.page.screenshot({ path: path.join(screenshotDir, `${name}.png`) });
    }
}

// The game's wave file as the page should play it: its rate and its samples scaled to [-1, 1).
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
