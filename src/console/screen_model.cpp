// The screen's text and colours since the last clear, and how to draw them again.
#include "console/screen_model.hpp"

#include "console/terminal_sequences.hpp"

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

} // namespace kestrava
