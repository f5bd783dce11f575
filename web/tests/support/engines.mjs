// The browser engines a phone may have, each driven by its own protocol through the same few calls that
// GamePage plays with: Chromium through Playwright, Firefox ESR through WebDriver BiDi (Puppeteer), and
// WebKitGTK through plain W3C WebDriver over HTTP, its MiniBrowser on an X display of its own (Xvfb).
// A page's driver: goto(address), reload(), close(), evaluate(work, argument), waitFor(work, argument,
// timeout), press(key) (keys named as Playwright names them), tap(name) (a button by its text),
// screenshot(file).
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import puppeteer from "puppeteer-core";
import { chromiumDriver, launchBrowser, until } from "./game_page.mjs";

// The visible button with this text, in the page.
function visibleButton(name) {
    return [...document.querySelectorAll("button")].find((button) => button.textContent === name && button.checkVisibility());
}

async function launchChromium(device) {
    const session = await launchBrowser(device);
    return { newPage: async () => chromiumDriver(await session.browser.newPage()), close: session.close };
}

// Firefox takes a touch screen from its preferences: touch points, and a coarse pointer without hover.
const firefoxTouchScreen = {
    "dom.maxtouchpoints.testing.value": 5,
    "ui.primaryPointerCapabilities": 1,
    "ui.allPointerCapabilities": 1,
};

async function launchFirefox(device) {
    const browser = await puppeteer.launch({
        browser: "firefox",
        executablePath: "/usr/bin/firefox-esr",
        protocol: "webDriverBiDi",
        headless: true,
        extraPrefsFirefox: device.hasTouch ? firefoxTouchScreen : {},
    });
    const newPage = async () => {
        const page = await browser.newPage();
        await page.setViewport({ ...device.viewport, isMobile: device.isMobile ?? false, hasTouch: device.hasTouch ?? false });
        return {
            goto: (address) => page.goto(address),
            reload: () => page.reload(),
            close: () => page.close(),
            evaluate: (work, argument) => page.evaluate(work, argument),
            waitFor: (work, argument, timeout) => page.waitForFunction(work, { timeout }, argument),
            press: (key) => page.keyboard.press(key === "Space" ? " " : key), // Puppeteer's BiDi name for it
            tap: async (name) => {
                const button = await page.evaluateHandle(visibleButton, name);
                await button.asElement().tap();
                await button.dispose();
            },
            screenshot: (file) => page.screenshot({ path: file, fullPage: true }),
        };
    };
    return { newPage, close: () => browser.close() };
}

// WebKitGTK's MiniBrowser, as Debian installs it.
const miniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const webdriverKeys = { Space: " ", Enter: "\uE007", Backspace: "\uE003" };

async function freePort() {
    const server = net.createServer().listen(0, "127.0.0.1");
    await new Promise((listening) => server.once("listening", listening));
    const { port } = server.address();
    await new Promise((closed) => server.close(closed));
    return port;
}

// A virtual X display of its own, its number chosen by Xvfb and told on descriptor 3.
function startXvfb() {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp"], {
        stdio: ["ignore", "ignore", "ignore", "pipe"],
    });
    return new Promise((resolve, reject) => {
        let said = "";
        xvfb.stdio[3].on("data", (chunk) => {
            said += chunk;
            if (said.endsWith("\n")) {
                resolve({ xvfb, display: `:${said.trim()}` });
            }
        });
        xvfb.on("exit", (code) => reject(new Error(`Xvfb ended (${code})`)));
    });
}

// The MiniBrowser's toolbar, drawn tiny, so that its window can be as narrow as a phone's screen (at its
// own size it keeps the window at least 447 pixels wide); the pages' own text is not the toolkit's.
const tinyToolbar = "* { font-size: 1px; padding: 0; margin: 0; min-width: 0; min-height: 0; -gtk-icon-transform: scale(0.1); }";

// WebKit's WebDriver on an X display of its own; each page is a session of its own: a MiniBrowser window
// with its own storage, its viewport of the device's size.
async function launchWebKit(device) {
    const { xvfb, display } = await startXvfb();
    const port = await freePort();
    const settings = fs.mkdtempSync(path.join(os.tmpdir(), "kestrava-webkit-"));
    fs.mkdirSync(path.join(settings, "gtk-3.0"));
    fs.writeFileSync(path.join(settings, "gtk-3.0/gtk.css"), tinyToolbar);
    const driver = spawn("WebKitWebDriver", [`--port=${port}`], {
        env: { ...process.env, DISPLAY: display, XDG_CONFIG_HOME: settings },
        stdio: "ignore",
    });
    const base = `http://127.0.0.1:${port}/session`;
    const call = async (method, path, body) => {
        const response = await fetch(`${base}${path}`, {
            method,
            headers: { "Content-Type": "application/json" },
            body: body && JSON.stringify(body),
        });
        const { value } = await response.json();
        if (!response.ok) {
            throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
        }
        return value;
    };
    for (let tries = 0; ; ++tries) {
        try {
            await fetch(`http://127.0.0.1:${port}/status`);
            break;
        } catch (error) {
            if (tries === 100) {
                throw error;
            }
            await sleep(50); // until the driver listens
        }
    }
    const capabilities = { "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation"] } };
    const newPage = async () => {
        const { sessionId } = await call("POST", "", { capabilities: { alwaysMatch: capabilities } });
        const session = (method, path, body) => call(method, `/${sessionId}${path}`, body);
        const evaluate = (work, argument) =>
            session("POST", "/execute/sync", { script: `return (${work}).call(null, arguments[0]);`, args: [argument] });
        // The window made larger than the viewport by its toolbar's height and width.
        await session("POST", "/window/rect", device.viewport);
        const [width, height] = await evaluate(() => [innerWidth, innerHeight]);
        await session("POST", "/window/rect", { width: 2 * device.viewport.width - width, height: 2 * device.viewport.height - height });
        const act = (actions) => session("POST", "/actions", { actions });
        return {
            goto: (address) => session("POST", "/url", { url: address }),
            reload: () => session("POST", "/refresh", {}),
            close: () => session("DELETE", ""),
            evaluate,
            waitFor: (work, argument, timeout) => until(evaluate, work, argument, timeout),
            press: async (key) => {
                const value = webdriverKeys[key] ?? key;
                await act([{ type: "key", id: "keyboard", actions: [{ type: "keyDown", value }, { type: "keyUp", value }] }]);
            },
            tap: async (name) => {
                const button = await evaluate(visibleButton, name);
                await session("POST", `/element/${Object.values(button)[0]}/click`, {});
            },
            screenshot: async (file) => {
                // once the page's last changes are painted
                await evaluate(() => new Promise((painted) => requestAnimationFrame(() => requestAnimationFrame(painted))));
                fs.writeFileSync(file, Buffer.from(await session("GET", "/screenshot"), "base64"));
            },
        };
    };
    return {
        newPage,
        close: async () => {
            await Promise.all([driver, xvfb].map((child) => new Promise((ended) => child.once("exit", ended).kill())));
            fs.rmSync(settings, { recursive: true, force: true });
        },
    };
}

export const engines = { chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit };
