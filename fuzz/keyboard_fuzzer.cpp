// Fuzzes the keyboard units with keys arriving in pieces of any size: key boundaries never depend on
// how the bytes were split, and the line editor never takes more than it was given, never lets a line
// grow past its limit, and on a window of any width always leaves on the screen what a fresh drawing
// of the line it holds shows, never touching the prompt.
#include "console/key_decoder.hpp"
#include "console/letter_width.hpp"
#include "console/line_editor.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kestrava::firstKeyLength;
using kestrava::LineEditor;

// A broken promise names itself before the fuzzer keeps the input that broke it.
void require(bool promise, const char* what) {
    if (!promise) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}
#define REQUIRE(promise) require(promise, #promise)

// A key's end is known from its own bytes and at most the two after it (an escape inside a terminal's
// string ends it before the escape unless the next byte makes its ST): more typed later moves it not.
void checkKeyBoundary(std::string_view typed) {
    const std::size_t length = firstKeyLength(typed, false);
    REQUIRE(length <= typed.size());
    REQUIRE(firstKeyLength(typed, true) == (length > 0 ? length : typed.size()));
    if (length > 0 && length < typed.size()) {
        const std::size_t oneMore = firstKeyLength(typed.substr(0, length + 1), false);
        REQUIRE(oneMore == length || oneMore == 0);
        if (length + 2 <= typed.size()) {
            REQUIRE(firstKeyLength(typed.substr(0, length + 2), false) == length);
        }
    }
}

// The window's cells from the prompt on, as an xterm-like terminal keeps them while the echo draws: a
// letter (with the marks drawn on it) in each cell, a wide letter's second cell held by it. Every move
// the echo makes must be one such a terminal makes as meant, and none may touch the prompt.
class EchoedScreen {
  public:
    explicit EchoedScreen(LineEditor::Placement placement)
        : width_(placement.windowColumns), promptEnd_(placement.promptColumn), cursor_{0, promptEnd_} {}

    void show(std::string_view echo) {
        while (!echo.empty()) {
            if (echo.starts_with("\x1b[")) {
                echo.remove_prefix(2);
                std::size_t count = 0;
                for (; !echo.empty() && echo.front() >= '0' && echo.front() <= '9'; echo.remove_prefix(1)) {
                    count = count * 10 + static_cast<std::size_t>(echo.front() - '0');
                }
                REQUIRE(!echo.empty());
                control(echo.front(), count);
                echo.remove_prefix(1);
            } else if (echo.front() == '\b') {
                // From a full row's end "\b" lands two columns back on an xterm: never asked for.
                REQUIRE(cursor_.column > 0 && (width_ == 0 || cursor_.column < width_));
                --cursor_.column;
                echo.remove_prefix(1);
            } else if (echo.front() == '\r') {
                cursor_.column = 0;
                echo.remove_prefix(1);
            } else {
                const auto letter = kestrava::decodeLetter(echo);
                REQUIRE(letter && letter->code >= 0x20 && (letter->code < 0x7f || letter->code > 0x9f));
                put(echo.substr(0, letter->length), kestrava::letterColumns(letter->code));
                echo.remove_prefix(letter->length);
            }
        }
    }

    // The same cells, and the cursor in the same place (the end of a full row being the next one's start).
    bool operator==(const EchoedScreen& other) const {
        return trimmed() == other.trimmed() && nextLetterSpot() == other.nextLetterSpot();
    }

  private:
    static constexpr const char* heldByWideLetter = "\x01";

    void control(char final, std::size_t count) {
        REQUIRE(width_ > 0);
        if (final == 'J') { // erases from the cursor on
            REQUIRE(count == 0 && cursor_.column < width_ && !inPrompt(cursor_));
            rows_.resize(std::min(rows_.size(), cursor_.row + 1));
            if (cursor_.row < rows_.size() && rows_[cursor_.row].size() > cursor_.column) {
                rows_[cursor_.row].resize(cursor_.column);
            }
            return;
        }
        REQUIRE(count > 0 && (final == 'A' || final == 'C'));
        if (final == 'A') {
            REQUIRE(cursor_.row >= count);
            cursor_.row -= count;
        } else {
            cursor_.column = std::min(cursor_.column + count, width_ - 1);
        }
    }

    void put(std::string_view letter, int columns) {
        if (columns == 0) {
            kestrava::WindowSpot base = cursor_;
            do {
                REQUIRE(base.column > 0 || base.row > 0);
                base = base.column > 0 ? kestrava::WindowSpot{base.row, base.column - 1}
                                       : kestrava::WindowSpot{base.row - 1, width_ - 1};
            } while (cell(base) == heldByWideLetter);
            REQUIRE(!inPrompt(base));
            cell(base) += letter;
            return;
        }
        cursor_ = kestrava::letterStart(cursor_, columns, width_);
        for (int column = 0; column < columns; ++column) {
            const kestrava::WindowSpot spot{cursor_.row, cursor_.column + static_cast<std::size_t>(column)};
            REQUIRE(!inPrompt(spot));
            cell(spot) = column == 0 ? std::string(letter) : heldByWideLetter;
        }
        cursor_.column += static_cast<std::size_t>(columns);
    }

    bool inPrompt(kestrava::WindowSpot spot) const { return spot.row == 0 && spot.column < promptEnd_; }

    std::string& cell(kestrava::WindowSpot spot) {
        if (rows_.size() <= spot.row) {
            rows_.resize(spot.row + 1);
        }
        auto& row = rows_[spot.row];
        if (row.size() <= spot.column) {
            row.resize(spot.column + 1);
        }
        return row[spot.column];
    }

    std::vector<std::vector<std::string>> trimmed() const {
        auto rows = rows_;
        for (auto& row : rows) {
            for (auto& letter : row) {
                letter = letter == " " ? "" : letter; // a blank drawn or a cell never drawn
            }
            while (!row.empty() && row.back().empty()) {
                row.pop_back();
            }
        }
        while (!rows.empty() && rows.back().empty()) {
            rows.pop_back();
        }
        return rows;
    }

    kestrava::WindowSpot nextLetterSpot() const { return kestrava::letterStart(cursor_, 1, width_); }

    std::size_t width_;
    std::size_t promptEnd_;
    kestrava::WindowSpot cursor_;
    std::vector<std::vector<std::string>> rows_;
};

// The letters of a line but its blanks, which a tab's blanks stand for on the screen.
std::string withoutBlanks(std::string_view text) {
    std::string letters;
    for (const char c : text) {
        if (c != ' ' && c != '\t') {
            letters += c;
        }
    }
    return letters;
}

// What came of a run of keys, for comparing two ways of typing them.
struct Outcome {
    std::string echo;
    std::vector<std::string> lines;
    bool ended = false;

    bool operator==(const Outcome&) const = default;
};

// One prompt after another takes the keys typed ahead, as the terminal's reader does; `complete` says
// whether the bytes so far are all there is for now.
class Prompts {
  public:
    explicit Prompts(LineEditor::Placement placement) : placement_(placement), echoed_(placement) {
        editor_.place(placement);
    }

    void type(std::string_view keys, bool complete) {
        typedAhead_ += keys;
        checkKeyBoundary(typedAhead_);
        while (!outcome_.ended && !typedAhead_.empty()) {
            const LineEditor::Step step = editor_.edit(typedAhead_, complete);
            REQUIRE(step.consumed <= typedAhead_.size());
            REQUIRE(!(step.line && step.inputEnded));
            const bool entered = step.line && step.line->ends_with('\n');
            REQUIRE(!entered || step.echo.ends_with('\n'));
            echoed_.show(std::string_view(step.echo).substr(0, step.echo.size() - (entered ? 1 : 0)));
            outcome_.echo += step.echo;
            REQUIRE(editor_.pending().size() <= LineEditor::longestLine);
            if (step.line) {
                REQUIRE(step.line->size() - (entered ? 1 : 0) <= LineEditor::longestLine);
                REQUIRE(step.shownLine.ends_with('\n') == entered);
                expectShown(step.shownLine.substr(0, step.shownLine.size() - (entered ? 1 : 0)), *step.line);
                REQUIRE(editor_.pending().empty());
                outcome_.lines.push_back(*step.line);
                // The next prompt, in the same place.
                echoed_ = EchoedScreen(placement_);
                editor_.place(placement_);
            } else if (step.inputEnded) {
                REQUIRE(editor_.pending().empty()); // Ctrl-D on an empty line
                expectShown("", "");
                outcome_.ended = true;
            } else {
                expectShown(editor_.shownLine(), editor_.pending());
                // Stopped short only for a key still on its way.
                const std::string_view rest = std::string_view(typedAhead_).substr(step.consumed);
                REQUIRE(complete ? rest.empty() : firstKeyLength(rest, false) == 0);
            }
            typedAhead_.erase(0, step.consumed);
            if (!step.line && !step.inputEnded) {
                return;
            }
        }
    }
    const Outcome& outcome() const { return outcome_; }

  private:
    // The screen shows what a fresh drawing of the line shows, and that drawing holds the line's letters.
    void expectShown(std::string_view shown, std::string_view line) {
        EchoedScreen fresh(placement_);
        fresh.show(shown);
        REQUIRE(echoed_ == fresh);
        REQUIRE(withoutBlanks(shown) ==
                withoutBlanks(line.substr(0, line.size() - (line.ends_with('\n') ? 1 : 0))));
    }

    LineEditor::Placement placement_;
    LineEditor editor_;
    EchoedScreen echoed_;
    std::string typedAhead_;
    Outcome outcome_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    // A window not known, or 2 to 100 columns wide, the prompt anywhere on its row.
    const auto width = provider.ConsumeIntegralInRange<std::size_t>(1, 100);
    const LineEditor::Placement placement{width == 1 ? 0 : width,
                                          provider.ConsumeIntegralInRange<std::size_t>(0, width)};
    struct Piece {
        std::string keys;
        bool nothingMoreForNow;
    };
    std::vector<Piece> pieces;
    std::string all;
    while (provider.remaining_bytes() > 0) {
        const auto length = provider.ConsumeIntegralInRange<std::size_t>(1, 64);
        // Now and then a long paste, so lines reach their limit without slowing every run.
        const std::size_t repeats = provider.ConsumeIntegral<std::uint8_t>() >= 248 ? 128 : 1;
        const bool pause = provider.ConsumeBool();
        const std::string keys = provider.ConsumeBytesAsString(length);
        Piece piece{{}, pause};
        for (std::size_t i = 0; i < repeats; ++i) {
            piece.keys += keys;
        }
        all += piece.keys;
        pieces.push_back(std::move(piece));
    }

    // Pieces with the reader's waits for the rest of a key running out here and there.
    Prompts paused(placement);
    for (const Piece& piece : pieces) {
        paused.type(piece.keys, piece.nothingMoreForNow);
    }
    paused.type("", true);

    // Without such waits, how the bytes were split changes nothing.
    Prompts split(placement);
    for (const Piece& piece : pieces) {
        split.type(piece.keys, false);
    }
    split.type("", true);
    Prompts whole(placement);
    whole.type(all, false);
    whole.type("", true);
    REQUIRE(split.outcome() == whole.outcome());
    return 0;
}
