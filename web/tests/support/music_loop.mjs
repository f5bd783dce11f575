// The music's loop as the page plays it, checked against the game's wave file in any browser: the loop
// starts on the wave's first sample and ends after its last, to the sample.
import assert from "node:assert/strict";
import path from "node:path";
import { buildDir, readWave } from "./game_page.mjs";

const windowFrames = 4096; // samples compared at each end of the loop
const searched = 2000; // how far either way the wave is searched for them

// The playing music's rate, and the samples at each end of its loop (as the browser plays a
// loop: the whole buffer where loopEnd is 0 or not after loopStart).
function playingLoop(frames) {
    const { context, source } = kestrava.music;
    const { buffer, loopStart, loopEnd } = source;
    const samples = buffer.getChannelData(0);
    const start = Math.round(loopStart * buffer.sampleRate);
    const endAsked = Math.round(loopEnd * buffer.sampleRate);
    const end = endAsked > start && endAsked <= buffer.length ? endAsked : buffer.length;
    return {
        rate: context.sampleRate,
        loop: source.loop,
        loopFrames: end - start,
        head: Array.from(samples.subarray(start, start + frames)),
        tail: Array.from(samples.subarray(end - frames, end)),
    };
}

// Where in the wave `samples` (which should stand at `expected`) match best, and how well: the squared
// difference there and one sample either side. Samples past the wave's ends count as far off.
function bestMatch(wave, samples, expected) {
    const difference = (at) => {
        let sum = 0;
        samples.forEach((sample, index) => {
            const frame = at + index;
            sum += frame >= 0 && frame < wave.frames ? (sample - wave.sample(frame)) ** 2 : 1;
        });
        return sum;
    };
    let best = expected;
    for (let at = expected - searched; at <= expected + searched; ++at) {
        if (difference(at) < difference(best)) {
            best = at;
        }
    }
    return { at: best, aligned: difference(best), neighbours: [difference(best - 1), difference(best + 1)] };
}

// `evaluate(function, argument)`: runs a function in the page with the music started (whether the browser
// has a sound device to play it on is the system's matter: a headless Firefox has none).
export async function checkMusicLoop(evaluate) {
    const wave = readWave(path.join(buildDir, "muzyka.wav"));
    const playing = await evaluate(playingLoop, windowFrames);
    assert.deepEqual({ rate: playing.rate, loop: playing.loop }, { rate: wave.sampleRate, loop: true });
    const head = bestMatch(wave, playing.head, 0);
    const tail = bestMatch(wave, playing.tail, wave.frames - windowFrames);
    assert.deepEqual(
        { start: head.at, end: tail.at + windowFrames, frames: playing.loopFrames },
        { start: 0, end: wave.frames, frames: wave.frames },
        "the loop's first and last samples in the wave",
    );
    // In place the samples differ from the wave by far less than the music, and a sample off, clearly more.
    for (const [{ aligned, neighbours }, samples] of [[head, playing.head], [tail, playing.tail]]) {
        const loudness = samples.reduce((sum, sample) => sum + sample ** 2, 0);
        assert.ok(aligned < loudness / 20, `off the wave by ${aligned} against ${loudness}`);
        neighbours.forEach((shifted) => assert.ok(shifted > 1.5 * aligned, `a sample off: ${shifted} against ${aligned}`));
    }
}
