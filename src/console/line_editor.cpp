// Line editing by keys: letters and tabs, Backspace, Ctrl-U, Ctrl-W, Enter and Ctrl-D, and Ctrl-Z where the
// mode says; everything else is swallowed whole so that an arrow or an F-key never lands in the number the
// player types. The echo follows the window's rows and each letter's width, so the screen always shows the
// line held.
#include "console/line_editor.hpp"

#include "console/key_decoder.hpp"
#include "console/letter_width.hpp"

#include <algorithm>

namespace kestrava {
namespace {

constexpr char ctrlD = 0x04;
constexpr char ctrlH = 0x08;
constexpr char tab = '\t';
constexpr char ctrlU = 0x15;
constexpr char ctrlW = 0x17;
constexpr char ctrlZ = 0x1a;
constexpr std::string_view ctrlZShown = "^Z";
constexpr char erase = 0x7f;                 // what Backspace sends on most terminals
constexpr std::string_view rubOut = "\b \b"; // one column back, blanked
constexpr std::size_t tabStop = 8;

bool isBlank(char c) {
    return c == ' ' || c == tab;
}

// A key that goes into the line as it is: a tab, or one well-formed letter that is not a control.
bool isText(std::string_view key) {
    if (key == std::string_view(&tab, 1)) {
        return true;
    }
    const auto letter = decodeLetter(key);
    return letter && letter->length == key.size() && letter->code >= 0x20 &&
           (letter->code < 0x7f || letter->code > 0x9f);
}

// The bytes of the line's letter that starts at `at`: the line holds only tabs and whole letters.
std::size_t letterLength(std::string_view line, std::size_t at) {
    return line[at] == tab ? 1 : decodeLetter(line.substr(at))->length;
}

std::size_t previousLetterStart(std::string_view line, std::size_t at) {
    do {
        --at;
    } while (at > 0 && isContinuationByte(static_cast<unsigned char>(line[at])));
    return at;
}

std::string cursorSequence(std::size_t count, char command) {
    return "\x1b[" + std::to_string(count) + command;
}

} // namespace

void LineEditor::place(Placement where) {
    placement_ = where;
    cursor_ = draw(0, line_.size(), lineStart(), nullptr);
}

std::string LineEditor::shownLine() const {
    std::string drawing;
    draw(0, line_.size(), lineStart(), &drawing);
    return drawing + ctrlZShown_;
}

WindowSpot LineEditor::draw(std::size_t from, std::size_t to, WindowSpot at, std::string* drawing) const {
    const std::size_t width = placement_.windowColumns;
    while (from < to) {
        const std::size_t length = letterLength(line_, from);
        std::string bytes = line_.substr(from, length);
        int columns = 0;
        if (bytes.front() == tab) {
            at = letterStart(at, 1, width);
            const std::size_t toStop = tabStop - at.column % tabStop;
            columns = static_cast<int>(width > 0 ? std::min(toStop, width - at.column) : toStop);
            bytes.assign(static_cast<std::size_t>(columns), ' ');
        } else {
            columns = *columnsAt(from);
            if (columns == 0 && from == 0) {
                columns = 1; // nothing of the line to be drawn on: a blank of its own, never the prompt
                bytes.insert(0, 1, ' ');
            }
        }
        at = afterLetter(at, columns, width);
        if (drawing != nullptr) {
            *drawing += bytes;
        }
        from += length;
    }
    return at;
}

std::optional<int> LineEditor::columnsAt(std::size_t at) const {
    if (line_[at] == tab) {
        return std::nullopt;
    }
    return letterColumns(decodeLetter(std::string_view(line_).substr(at))->code);
}

void LineEditor::eraseFrom(std::size_t keep, std::string& echo) {
    if (keep >= line_.size()) {
        return;
    }
    const std::size_t width = placement_.windowColumns;
    // A mark erased from a letter takes the letter back to be drawn again without it.
    std::size_t redrawFrom = keep;
    if (columnsAt(keep) == 0) {
        while (redrawFrom > 0) {
            redrawFrom = previousLetterStart(line_, redrawFrom);
            if (columnsAt(redrawFrom) != 0) {
                break;
            }
        }
    }
    std::size_t letters = 0;
    bool oneColumnEach = redrawFrom == keep;
    for (std::size_t at = keep; at < line_.size() && oneColumnEach;
         at += letterLength(line_, at), ++letters) {
        oneColumnEach = columnsAt(at) == 1;
    }
    // Letters one column wide each, all on the cursor's row, go back one column at a time; not from a
    // full row's end, where "\b" would miss a column.
    const std::size_t rowStart = cursor_.row == 0 ? placement_.promptColumn : 0;
    if (oneColumnEach && (width == 0 || (cursor_.column < width && cursor_.column >= rowStart + letters))) {
        for (std::size_t i = 0; i < letters; ++i) {
            echo += rubOut;
        }
        cursor_.column -= letters;
        line_.erase(keep);
        return;
    }

    WindowSpot from = draw(0, redrawFrom, lineStart(), nullptr);
    if (width > 0) {
        from = letterStart(from, 1, width); // a full row goes on at the next row's start
    }
    const WindowSpot erased = cursor_;
    if (width > 0) {
        if (cursor_.row > from.row) {
            echo += cursorSequence(cursor_.row - from.row, 'A');
        }
        echo += '\r';
        if (from.column > 0) {
            echo += cursorSequence(from.column, 'C');
        }
        echo += "\x1b[J"; // the rest of the window: nothing follows the line being typed
    } else {
        echo.append(erased.column - from.column, '\b');
    }
    line_.erase(keep);
    cursor_ = draw(redrawFrom, line_.size(), from, &echo);
    if (width == 0 && erased.column > cursor_.column) {
        const std::size_t left = erased.column - cursor_.column;
        echo.append(left, ' ');
        echo.append(left, '\b');
    }
}

std::string LineEditor::finishLine() {
    std::string finished = std::move(line_);
    line_.clear();
    ctrlZShown_.clear();
    cursor_ = lineStart();
    return finished;
}

LineEditor::Step LineEditor::edit(std::string_view typed, bool complete) {
    Step step;
    while (step.consumed < typed.size()) {
        const std::string_view rest = typed.substr(step.consumed);
        const std::size_t length = firstKeyLength(rest, complete);
        if (length == 0) {
            break; // the rest of this key is still on its way
        }
        const std::string_view key = rest.substr(0, length);
        step.consumed += length;
        if (mode_.ctrlZEndsText && key.front() == ctrlZ) {
            if (ctrlZShown_.empty()) {
                ctrlZBeganLine_ = line_.empty();
            }
            ctrlZShown_ += ctrlZShown;
            step.echo += ctrlZShown;
            continue;
        }
        if (!ctrlZShown_.empty() && key.front() != '\r') {
            continue; // only Enter (a carriage return) counts after it, as in a console's line mode
        }
        switch (key.front()) {
        case '\r':
        case '\n':
            step.echo += '\n';
            if (!ctrlZShown_.empty() && ctrlZBeganLine_) {
                finishLine();
                step.inputEnded = true;
                return step;
            }
            step.shownLine = shownLine() + '\n';
            step.line = finishLine() + '\n';
            return step;
        case ctrlD:
            if (line_.empty()) {
                step.inputEnded = true;
            } else {
                step.shownLine = shownLine();
                step.line = finishLine();
            }
            return step;
        case erase:
        case ctrlH:
            if (!line_.empty()) {
                eraseFrom(previousLetterStart(line_, line_.size()), step.echo);
            }
            break;
        case ctrlU:
            eraseFrom(0, step.echo);
            break;
        case ctrlW: {
            std::size_t keep = line_.size();
            while (keep > 0 && isBlank(line_[keep - 1])) {
                --keep;
            }
            while (keep > 0 && !isBlank(line_[keep - 1])) {
                --keep;
            }
            eraseFrom(keep, step.echo);
            break;
        }
        default:
            if (isText(key) && line_.size() + key.size() <= longestLine) {
                line_ += key;
                cursor_ = draw(line_.size() - key.size(), line_.size(), cursor_, &step.echo);
            }
        }
    }
    return step;
}

} // namespace kestrava
