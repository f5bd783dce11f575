// Line editing by keys: letters, Backspace, Ctrl-U, Ctrl-W, Enter and Ctrl-D; everything else is
// swallowed whole so that an arrow or an F-key never lands in the number the player types.
#include "console/line_editor.hpp"

#include "console/key_decoder.hpp"

#include <algorithm>

namespace kestrava {
namespace {

constexpr char ctrlD = 0x04;
constexpr char ctrlH = 0x08;
constexpr char ctrlU = 0x15;
constexpr char ctrlW = 0x17;
constexpr char erase = 0x7f;                 // what Backspace sends on most terminals
constexpr std::string_view rubOut = "\b \b"; // one column back, blanked

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A key that goes into the line as it is: a printable character, or a whole UTF-8 letter.
bool isText(std::string_view key) {
    const auto first = static_cast<unsigned char>(key.front());
    if (key.size() == 1) {
        return first >= 0x20 && first < 0x7f;
    }
    return first >= 0xc2 && first <= 0xf4 && std::all_of(key.begin() + 1, key.end(), isContinuationByte) &&
           key.size() == (first >= 0xf0   ? 4U
                          : first >= 0xe0 ? 3U
                                          : 2U);
}

} // namespace

void LineEditor::eraseLastLetter(std::string& echo) {
    if (line_.empty()) {
        return;
    }
    std::size_t start = line_.size() - 1;
    while (start > 0 && isContinuationByte(line_[start])) {
        --start;
    }
    line_.erase(start);
    echo += rubOut;
}

void LineEditor::eraseLastWord(std::string& echo) {
    while (!line_.empty() && isBlank(line_.back())) {
        eraseLastLetter(echo);
    }
    while (!line_.empty() && !isBlank(line_.back())) {
        eraseLastLetter(echo);
    }
}

void LineEditor::eraseLine(std::string& echo) {
    while (!line_.empty()) {
        eraseLastLetter(echo);
    }
}

std::string LineEditor::finishLine() {
    std::string finished = std::move(line_);
    line_.clear();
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
        switch (key.front()) {
        case '\r':
        case '\n':
            step.echo += '\n';
            step.line = finishLine() + '\n';
            return step;
        case ctrlD:
            if (line_.empty()) {
                step.inputEnded = true;
            } else {
                step.line = finishLine();
            }
            return step;
        case erase:
        case ctrlH:
            eraseLastLetter(step.echo);
            break;
        case ctrlU:
            eraseLine(step.echo);
            break;
        case ctrlW:
            eraseLastWord(step.echo);
            break;
        default:
            if (isText(key) && line_.size() + key.size() <= longestLine) {
                line_ += key;
                step.echo += key;
            }
        }
    }
    return step;
}

} // namespace kestrava
