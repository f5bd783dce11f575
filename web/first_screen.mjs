// Writes a new game's first screen into the page's HTML, so that it shows with the HTML alone, before any
// script runs: the page's own game is played here up to its first pause or key wait, and what it drew
// is written in as the page would draw it, with the page's styles. Usage: node first_screen.mjs <site>
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import vm from "node:vm";

const site = process.argv[2];
const require = createRequire(import.meta.url);
const firstScreen = require(path.join(site, "kestrava-first-screen.js"));
const screenMarkup = require(path.join(site, "kestrava-kept-screen.js"));

// The game's drawing up to the moment it first waits, whatever for.
function playUntilFirstWait() {
    return new Promise((resolve, reject) => {
        const writes = [];
        let title = "";
        const stop = (wait) => {
            resolve({ writes, title, wait });
            return new Promise(() => {}); // the game stays where it waits
        };
        globalThis.Module = {
            page: {
                write: (text, colour, picture) => writes.push([text, colour, picture]),
                clear: () => writes.splice(0),
                setTitle: (text) => {
                    title = text;
                },
                awaitKey: () => stop("key"),
                readLine: () => stop("line"),
                sleepUntil: () => stop("pause"),
                offerChoices: () => {},
                startMusic: () => {},
                end: () => stop("end"),
                replaying: () => false,
                takeRecordedAnswer: (kind) => (kind === "key" ? false : null),
                calendarSeconds: () => 0,
            },
            instantiateWasm(imports, receiveInstance) {
                WebAssembly.instantiate(fs.readFileSync(path.join(site, "kestrava.wasm")), imports)
                    .then(({ instance, module }) => receiveInstance(instance, module))
                    .catch(reject);
                return {};
            },
            print: (line) => reject(new Error(line)),
            printErr: (line) => reject(new Error(line)),
        };
        vm.runInThisContext(fs.readFileSync(path.join(site, "kestrava.js"), "utf8"), { filename: "kestrava.js" });
    });
}

const { writes, title, wait } = await playUntilFirstWait();
const blocks = firstScreen.fromWrites(writes);
const heard = screenMarkup.escaped(firstScreen.heardText(blocks, title));

// At a key wait, the button that goes on stands after the screen's last line, where the game puts it.
const page = path.join(site, "index.html");
let html = fs.readFileSync(page, "utf8");
const goOn = /<button type="button" id="go-on"[^>]*>[^<]*<\/button>\n/;
let shown = screenMarkup.markup(blocks);
if (wait === "key" && blocks.length > 0 && !blocks.at(-1)[0]) {
    shown = shown.replace(/<\/div>$/, `${html.match(goOn)[0].trimEnd()}</div>`);
    html = html.replace(goOn, "");
}
// The styles, and the script that draws a game brought back, come with the HTML, without a request of
// their own before the screen can be drawn; without their comments and indents either, as every byte
// comes before the first screen (neither has text that spans lines).
const styles = path.join(site, "kestrava-page.css");
const keptScreen = path.join(site, "kestrava-kept-screen.js");
const inlined = (file) => fs.readFileSync(file, "utf8").replace(/\/\*[^]*?\*\/\n?/g, "").replace(/^ +/gm, "");
const filled = html
    .replace('<link rel="stylesheet" href="kestrava-page.css">', () => `<style>${inlined(styles)}</style>`)
    .replace('<script src="kestrava-kept-screen.js"></script>', () => `<script>${inlined(keptScreen)}</script>`)
    .replace("<!--@KESTRAVA_FIRST_SCREEN_HEARD@-->", `<p>${heard}</p>`)
    .replace("<!--@KESTRAVA_FIRST_SCREEN@-->", shown);
if (["@KESTRAVA_FIRST_SCREEN", 'href="kestrava-page.css"', 'src="kestrava-kept-screen.js"'].some((left) => filled.includes(left))) {
    throw new Error("first_screen.mjs: the page has no place for its first screen, its styles or its first script");
}
fs.writeFileSync(page, filled);
fs.rmSync(styles);
fs.rmSync(keptScreen);
process.exit(0); // the game still waits
