// Fuzzes the keyboard units with keys arriving in pieces of any size: key boundaries never depend on
// how the bytes were split, and the line editor never takes more than it was given, never lets a line
// grow past its limit, and always leaves on the screen exactly the line it holds.
#include "console/key_decoder.hpp"
#include "console/line_editor.hpp"

#include <fuzzer/FuzzedDataProvider.h>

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

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// A key's end is known from its own bytes and at most the one after it: more typed later moves it not.
void checkKeyBoundary(std::string_view typed) {
    const std::size_t length = firstKeyLength(typed, false);
    REQUIRE(length <= typed.size());
    REQUIRE(firstKeyLength(typed, true) == (length > 0 ? length : typed.size()));
    if (length > 0 && length < typed.size()) {
        REQUIRE(firstKeyLength(typed.substr(0, length + 1), false) == length);
    }
}

// The row of the screen the editor's echo draws: "\b \b" takes back one letter, a line end starts anew.
class EchoedRow {
  public:
    void show(std::string_view echo) {
        constexpr std::string_view rubOut = "\b \b";
        while (!echo.empty()) {
            if (echo.starts_with(rubOut)) {
                REQUIRE(!row_.empty());
                std::size_t start = row_.size() - 1;
                while (start > 0 && isContinuationByte(row_[start])) {
                    --start;
                }
                row_.erase(start);
                echo.remove_prefix(rubOut.size());
            } else if (echo.front() == '\n') {
                finished_ = row_ + '\n';
                row_.clear();
                echo.remove_prefix(1);
            } else {
                REQUIRE(static_cast<unsigned char>(echo.front()) >= 0x20 && echo.front() != 0x7f);
                row_ += echo.front();
                echo.remove_prefix(1);
            }
        }
    }
    const std::string& row() const { return row_; }
    // The row as it stood when the last line end was echoed.
    const std::string& finished() const { return finished_; }
    // Ctrl-D hands over a line without a line end; the next prompt starts a row of its own.
    void handOver() { row_.clear(); }

  private:
    std::string row_;
    std::string finished_;
};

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
    void type(std::string_view keys, bool complete) {
        typedAhead_ += keys;
        checkKeyBoundary(typedAhead_);
        while (!outcome_.ended && !typedAhead_.empty()) {
            const LineEditor::Step step = editor_.edit(typedAhead_, complete);
            REQUIRE(step.consumed <= typedAhead_.size());
            REQUIRE(!(step.line && step.inputEnded));
            echoed_.show(step.echo);
            outcome_.echo += step.echo;
            REQUIRE(editor_.pending().size() <= LineEditor::longestLine);
            if (step.line) {
                const bool entered = step.line->ends_with('\n');
                REQUIRE(step.line->size() - (entered ? 1 : 0) <= LineEditor::longestLine);
                REQUIRE(entered ? *step.line == echoed_.finished() : *step.line == echoed_.row());
                REQUIRE(editor_.pending().empty());
                echoed_.handOver();
                outcome_.lines.push_back(*step.line);
            } else if (step.inputEnded) {
                REQUIRE(echoed_.row().empty() && editor_.pending().empty()); // Ctrl-D on an empty line
                outcome_.ended = true;
            } else {
                REQUIRE(editor_.pending() == echoed_.row());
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
    LineEditor editor_;
    EchoedRow echoed_;
    std::string typedAhead_;
    Outcome outcome_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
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
    Prompts paused;
    for (const Piece& piece : pieces) {
        paused.type(piece.keys, piece.nothingMoreForNow);
    }
    paused.type("", true);

    // Without such waits, how the bytes were split changes nothing.
    Prompts split;
    for (const Piece& piece : pieces) {
        split.type(piece.keys, false);
    }
    split.type("", true);
    Prompts whole;
    whole.type(all, false);
    whole.type("", true);
    REQUIRE(split.outcome() == whole.outcome());
    return 0;
}
