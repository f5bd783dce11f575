// The screen's text and colours since the last clear, and how to draw them again.
#include "console/screen_model.hpp"

#include "console/letter_width.hpp"
#include "console/plain_text.hpp"
#include "console/terminal_sequences.hpp"
#include "console/window_rows.hpp"

#include <algorithm>

namespace kestrava {

void ScreenModel::write(std::string_view text) {
    if (text.empty()) {
        return;
    }
    if (stretches_.empty() || stretches_.back().colour != colour_ || stretches_.back().rowsCut != rowsCut_) {
        stretches_.push_back({colour_, rowsCut_, {}});
    }
    stretches_.back().text += text;
}

void ScreenModel::clear() {
    previousText_ = text();
    stretches_.clear();
}

void ScreenModel::setColour(ColourAttribute attribute) {
    colour_ = attribute;
}

void ScreenModel::setLongRowsCut(bool cut) {
    rowsCut_ = cut;
}

std::string ScreenModel::repaint(std::optional<ColourDepth> colours, std::string_view typedLine) const {
    std::string bytes;
    bool cut = false; // the window's own setting after a clear
    ColourAttribute colour = baseColour;
    const auto select = [&](ColourAttribute attribute, bool rowsCut) {
        if (colours && attribute != colour) {
            bytes += sequences::colourOf(attribute, *colours);
            colour = attribute;
        }
        if (rowsCut != cut) {
            bytes += rowsCut ? sequences::cutLongRows : sequences::wrapLongRows;
            cut = rowsCut;
        }
    };
    // The erase takes the colour in force, so the window's colours come first.
    if (colours) {
        bytes += sequences::colourOf(baseColour, *colours);
    }
    bytes += sequences::wrapLongRows;
    bytes += sequences::clearWindow;
    for (const auto& stretch : stretches_) {
        select(stretch.colour, stretch.rowsCut);
        bytes += stretch.text;
    }
    select(colour_, rowsCut_);
    bytes += typedLine;
    return bytes;
}

std::string ScreenModel::text() const {
    std::string all;
    for (const auto& stretch : stretches_) {
        all += stretch.text;
    }
    return all;
}

std::string ScreenModel::farewell() const {
    const std::string closingKeyPrompt = std::string(keyPrompt) + '\n';
    std::string before = previousText_;
    if (before.ends_with(closingKeyPrompt)) {
        before.resize(before.size() - closingKeyPrompt.size());
    }
    return before + text();
}

std::size_t ScreenModel::cursorColumn(std::size_t windowColumns) const {
    // Only the last row counts: from the last line end on, or from the clear.
    auto stretch = stretches_.end();
    std::size_t rowStart = 0;
    while (stretch != stretches_.begin()) {
        --stretch;
        if (const std::size_t lineEnd = stretch->text.rfind('\n'); lineEnd != std::string::npos) {
            rowStart = lineEnd + 1;
            break;
        }
    }
    WindowSpot cursor;
    for (; stretch != stretches_.end(); ++stretch, rowStart = 0) {
        const std::string_view text = std::string_view(stretch->text).substr(rowStart);
        for (std::size_t at = 0; at < text.size();) {
            const auto letter = decodeLetter(text.substr(at));
            const int columns = letter ? letterColumns(letter->code) : 1;
            at += letter ? letter->length : 1;
            cursor = afterLetter(cursor, columns, windowColumns);
            if (stretch->rowsCut && windowColumns > 0) {
                // A cut row keeps the cursor in its last column, whatever is written past it.
                cursor = {0, std::min(cursor.column, windowColumns - 1)};
            }
        }
    }
    return cursor.column;
}

} // namespace kestrava
