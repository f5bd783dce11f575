// What the game changes on the player's terminal, each change recorded with its inverse at the moment it
// is made, in a fixed-size record that signal handlers may read: giving the terminal back undoes the
// changes in reverse order, and coming back after Ctrl-Z makes them again in order.
#pragma once

#include <string_view>

namespace kestrava::change_record {

enum class Change : unsigned char {
    keyMode,   // the keyboard in key mode; undone: the modes found
    title,     // the window's title, the shell's pushed; undone: the shell's popped
    palette,   // the Linux console's palette set to the game's shades; undone: the console's own
    ownScreen, // the alternate screen; undone: emptied in the terminal's colours, the shell's screen back
    // Settings of the screen, taken over with the game's own screen: given back last, to the shell's
    // screen once it is back, as some terminals keep them for each screen and others for both.
    colour,   // undone: the terminal's colours
    cursor,   // undone: shown
    longRows, // undone: wrapped
    kinds     // not a change: how many kinds there are
};

// Whose the terminal is.
enum class Holder {
    game,        // the game's changes are in force
    shellForNow, // given back while the game is stopped or waits to come back to the foreground
    shellForGood // given back at the end: nothing takes it again
};

// Makes a change and records its inverse. `again` is what makes it (nothing for key mode), written now
// unless `now` says what to write instead; a change of a kind already recorded keeps its place in the
// record and takes the new `again`. While the shell holds the terminal the change is only recorded, to
// be made on coming back. A sequence too long for the record is written but not made again.
void make(Change what, std::string_view again = {}, std::string_view now = {});
// Records a setting of the screen as the game's without changing it: it is given back all the same.
void takeOver(Change what);
// The game's own undoing of a change (key mode after a key wait): undone now and recorded no more.
void undo(Change what);
bool isMade(Change what);

Holder holder() noexcept;
// Undoes every change in reverse order (settings of the screen last) and hands the terminal to the
// shell: for now, or for good. Does nothing once the shell holds it for good. Safe in a signal handler
// and from the game's thread alike; gives up writing after a short while when the terminal takes no
// output.
void giveBack(bool forGood) noexcept;
// Where the shell holds the terminal for now, makes every change again in the order it was made and
// hands it back to the game; true if it did. Safe in a signal handler.
bool takeAgain() noexcept;

} // namespace kestrava::change_record
