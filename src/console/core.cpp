// The console operations every platform shares, on one platform's primitives.
#include "console/core.hpp"

#include "console/plain_text.hpp"
#include "console/terminal_sequences.hpp"

namespace kestrava {
namespace {

// This is the size of each single read where the game does not edit lines; longer input arrives
// over several reads.
constexpr std::size_t wholeReadSize = 4096;

TerminalMode decideMode(const Platform::Surroundings& around) {
    TerminalMode mode =
        decideTerminalMode(around.outputIsScreen, around.inputIsKeyboard, around.term, around.noColor);
    // Where the platform delivers key events, line editing depends only on the input being a
    // keyboard, overriding what was decided from the output.
    if (around.keyEvents) {
        mode.lineEditing = around.inputIsKeyboard; // key events come one by one, whatever the output
    }
    mode.depth = decideColourDepth(around.term, around.colorTerm, around.terminfoColours);
    return mode;
}

} // namespace

// Members initialise in declaration order: surroundings_ needs platform_ and mode_ needs
// surroundings_, so their order in the class must stay.
ConsoleCore::ConsoleCore(std::unique_ptr<Platform> platform, double pauseScale)
    : platform_(std::move(platform)), surroundings_(platform_->surroundings()),
      mode_(decideMode(surroundings_)), pauses_(pauseScale) {
    platform_->take(mode_);
    if (mode_.lineEditing) {
        platform_->keyMode(true); // from now to the end
    }
}

void ConsoleCore::write(std::string_view text) {
    // The screen model records text only where escape sequences are used; plain output goes
    // straight to the platform.
    if (mode_.escapeSequences) {
        screen_.write(text);
    }
    writeRaw(text);
}

void ConsoleCore::writeRaw(std::string_view bytes) {
    platform_->write(bytes, screen_.colour(), screen_.longRowsCut());
}

void ConsoleCore::clearScreen() {
    if (mode_.escapeSequences) {
        screen_.clear();
        platform_->clear();
    } else {
        write(formFeed);
    }
}

bool ConsoleCore::waitForKey() {
    pauses_.breakOff();
    // Without key waits this returns true without reading, so the end of input is not noticed
    // here.
    if (!mode_.keyWaits) {
        write(keyPrompt);
        write("\n");
        return true;
    }
    // Key mode before the prompt where the game does not keep it throughout: a key pressed as the prompt
    // appears is not echoed.
    const bool keyModeAround = !mode_.lineEditing;
    if (keyModeAround) {
        platform_->keyMode(true);
    }
    // keyWaiting_ is handed to the platform's awaitTyping while the key is awaited.
    keyWaiting_ = true;
    write(keyPrompt);
    showCursor(true);
    const bool pressed = keys_.takeKey();
    showCursor(false);
    keyWaiting_ = false;
    if (keyModeAround) {
        platform_->keyMode(false);
    }
    // When the keyboard is gone, no line end follows the prompt.
    if (pressed) {
        write("\n");
    }
    return pressed;
}

void ConsoleCore::pauseFor(std::uint32_t milliseconds) {
    const Instant end = pauses_.deadlineOf(milliseconds, platform_->now());
    // An end of 0 skips the wait entirely.
    if (end != 0) {
        // Typing and repaint wake-ups are handled and the sleep resumes toward the same end, which
        // only the deadline reaches.
        while (take(platform_->sleepUntil(end), keys_) != Platform::Woken::Why::deadline) {
        }
    }
}

Platform::Woken::Why ConsoleCore::take(const Platform::Woken& woken, TypedKeys& keys) {
    if (woken.why == Platform::Woken::Why::typing) {
        keys.arrive(woken.typed, woken.at, woken.wholeKey);
    } else if (woken.why == Platform::Woken::Why::repaint) {
        repaint();
    }
    return woken.why;
}

std::optional<std::string> ConsoleCore::readInput() {
    pauses_.breakOff();
    // Once input has ended, every later call returns nothing without touching the platform.
    if (inputEnded_) {
        return std::nullopt;
    }
    std::optional<std::string> input;
    if (!mode_.lineEditing) {
        std::string buffer(wholeReadSize, '\0');
        // The buffer shrinks to what was read, and zero bytes counts as end of input.
        buffer.resize(platform_->readWhole(buffer.data(), buffer.size()));
        if (!buffer.empty()) {
            input = std::move(buffer);
        }
    } else {
        showCursor(true);
        input = keys_.readLine();
        showCursor(false);
    }
    // A missing result from either path latches the end of input.
    inputEnded_ = !input;
    return input;
}

void ConsoleCore::setTextColour(ColourAttribute attribute) {
    // Without colours the attribute is ignored in the model too, so repaints stay uncoloured.
    if (mode_.colours) {
        screen_.setColour(attribute);
        platform_->setColour(attribute);
    }
}

void ConsoleCore::setWindowTitle(std::string_view title) {
    if (mode_.escapeSequences) {
        platform_->setTitle(title);
    }
}

void ConsoleCore::applyWindowColours() {
    if (mode_.escapeSequences) {
        platform_->takeWindow(mode_.colours);
        windowTaken_ = true;
        // Taking the window leaves the cursor counted as hidden, and showCursor acts only from
        // here on.
        cursorShown_ = false;
        if (mode_.colours) {
            // The model's colour is set to baseColour to match the default just applied to the
            // window.
            screen_.setColour(baseColour);
        }
    }
}

void ConsoleCore::setLongRowsCut(bool cut) {
    if (mode_.escapeSequences) {
        screen_.setLongRowsCut(cut);
        platform_->cutLongRows(cut);
    }
}

void ConsoleCore::offerChoices(std::int32_t first, std::int32_t last) {
    platform_->offerChoices(first, last);
}

void ConsoleCore::startMusic(std::string_view fileName) {
    platform_->startMusic(fileName);
}

void ConsoleCore::leaveLastScreen() {
    // The farewell comes from the screen model only where it tracked text; elsewhere it is an
    // empty string.
    platform_->leaveLastScreen(mode_.escapeSequences ? screen_.farewell() : std::string{});
}

void ConsoleCore::showCursor(bool shown) {
    // The platform is called only on a change, and never before the window is taken.
    if (windowTaken_ && cursorShown_ != shown) {
        cursorShown_ = shown;
        platform_->showCursor(shown);
    }
}

void ConsoleCore::repaint() {
    // Drawn with the cursor hidden, so it does not flicker across the window.
    std::string bytes(sequences::hideCursor);
    // The colour depth is passed only where colours are on, and the line being edited is drawn
    // again with the rest.
    bytes += screen_.repaint(mode_.colours ? std::optional{mode_.depth} : std::nullopt, keys_.redrawLine());
    if (cursorShown_) {
        bytes += sequences::showCursor;
    }
    writeRaw(bytes);
}

Instant ConsoleCore::PlatformKeyboard::now() {
    return console_.platform_->now();
}

Keyboard::Typing ConsoleCore::PlatformKeyboard::awaitTyping(Instant deadline, TypedKeys& keys) {
    for (;;) {
        const Platform::Woken woken = console_.platform_->awaitTyping(deadline, {console_.keyWaiting_});
        switch (console_.take(woken, keys)) {
        case Platform::Woken::Why::typing:
            return Typing::came;
        case Platform::Woken::Why::deadline:
            return Typing::none;
        case Platform::Woken::Why::gone:
            return Typing::gone;
        // Repaint and early wake-ups keep waiting toward the same deadline.
        case Platform::Woken::Why::repaint:
        case Platform::Woken::Why::early:
            break;
        }
    }
}

void ConsoleCore::PlatformKeyboard::echo(const LineEditor::Step& step) {
    // The game writes the echo only where output is a screen that does not show typed lines
    // itself.
    if (console_.surroundings_.outputIsScreen && !console_.surroundings_.showsTypedLines &&
        !step.echo.empty()) {
        console_.writeRaw(step.echo);
    }
    if (step.line) {
        // A finished line goes into the screen model, so a later repaint includes it.
        console_.screen_.write(step.shownLine);
    }
}

LineEditor::Placement ConsoleCore::PlatformKeyboard::linePlacement() {
    const auto columns = console_.platform_->windowColumns();
    // An unknown window width gives the default placement.
    if (!columns) {
        return {};
    }
    return {*columns, console_.screen_.cursorColumn(*columns)};
}

} // namespace kestrava
