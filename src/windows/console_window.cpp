// The window's blanking, palette and closing, through the console's own calls.
#include "windows/console_window.hpp"

#include "console/terminal_sequences.hpp"

#include <algorithm>
#include <string>

namespace kestrava {
namespace {

constexpr COLORREF colourOf(sequences::Shade shade) {
    return RGB(shade.red, shade.green, shade.blue);
}

} // namespace

const std::array<change_record::PaletteEntry, 4> gameShades = {{
    {0, colourOf(sequences::blackShade)},
    {2, colourOf(sequences::darkGreenShade)},
    {4, colourOf(sequences::darkRedShade)},
    {6, colourOf(sequences::darkYellowShade)},
}};

bool windowClosesWithGame() {
    // Two slots tell one process from several. The call returns the full count even when it does
    // not fit, so 1 means the game is alone.
    std::array<DWORD, 2> processes{};
    const HWND window = GetConsoleWindow();
    return GetConsoleProcessList(processes.data(), static_cast<DWORD>(processes.size())) == 1 &&
           window != nullptr && IsWindowVisible(window);
}

void blankWindow(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(output, &info)) {
        return;
    }
    // Width times height covers the whole buffer, its scrollback included, and not just the
    // visible window.
    const auto cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD filled = 0;
    FillConsoleOutputCharacterW(output, L' ', cells, COORD{0, 0}, &filled);
    // The cells take the buffer's current attribute, so the blank keeps the colours in force.
    FillConsoleOutputAttribute(output, info.wAttributes, cells, COORD{0, 0}, &filled);
    SetConsoleCursorPosition(output, COORD{0, 0});
}

std::wstring cutToRows(std::wstring_view text, SHORT cursorColumn, SHORT columns) {
    std::wstring cut;
    // The count starts with the cells left on the cursor's row; it stays at zero if the cursor is
    // at or beyond the width. For example, with 80 columns and the cursor at 75, five units are
    // kept, then 80 after each line end. It counts UTF-16 units.
    auto left = static_cast<std::size_t>(std::max(columns - cursorColumn, 0));
    for (const wchar_t unit : text) {
        if (unit == L'\n') {
            cut += unit;
            left = static_cast<std::size_t>(columns);
        } else if (left > 0) {
            cut += unit;
            --left;
        }
    }
    return cut;
}

} // namespace kestrava
