// Inside the record of changes: how each change is undone, and what the record keeps for it. Shared by the
// record itself and the changes that add to it; nothing else includes it.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

namespace kestrava::change_record {

constexpr std::size_t longestTitle = 1024; // characters, as the console keeps them
constexpr std::size_t longestSequence = 16;

// How to undo one change: what it was made on and what was there before it.
struct Inverse {
    enum class Kind { mode, title, attribute, fill, bufferSize, window, palette, sequence, ownBuffer } kind;
    HANDLE handle = nullptr;
    DWORD mode = 0;
    WORD attribute = 0;
    COORD size{};
    SMALL_RECT window{};
    std::array<COLORREF, 16> palette{};
};

// Records an inverse unless one of its kind is there already (the earliest one gives back the original) or
// it goes with the game's own buffer.
bool push(const Inverse& inverse);
bool recorded(Inverse::Kind kind, HANDLE handle);

// Every cell of the buffer in this attribute, its text kept.
void fillAttribute(HANDLE output, WORD attribute);
bool readPalette(HANDLE output, CONSOLE_SCREEN_BUFFER_INFOEX& info);
bool writePalette(HANDLE output, CONSOLE_SCREEN_BUFFER_INFOEX info, const std::array<COLORREF, 16>& palette);

// What undoing needs besides the inverses, kept as the changes are made.
extern std::array<wchar_t, longestTitle> originalTitle;
extern std::array<wchar_t, longestSequence> resetSequence;
extern bool haveOutput;
extern DWORD outputMode; // the game's own mode for the output, kept while wrapping is switched
// The screen buffer the game plays on, shown in place of the player's; null without one.
extern HANDLE ownBuffer;

} // namespace kestrava::change_record
