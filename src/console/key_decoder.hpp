// Where one key press ends in the bytes a keyboard sends.
#pragma once

#include "console/clock.hpp"

#include <cstddef>
#include <string_view>

namespace kestrava {

// How long the rest of one key may take to arrive after its first byte.
inline constexpr int restOfKeyMilliseconds = 30;
// A terminal's string comes from the terminal, over links that may be slow: it goes on while each of its
// bytes comes within this long of the one before (pieces of a reply 60 ms apart over a remote link), up
// to longestStringBytes.
inline constexpr int restOfStringMilliseconds = 100;
inline constexpr std::size_t longestStringBytes = 256 * 1024;
// The same two spans on the game's clock.
inline constexpr Instant restOfKey = Instant{restOfKeyMilliseconds} * nanosecondsPerMillisecond;
inline constexpr Instant restOfString = Instant{restOfStringMilliseconds} * nanosecondsPerMillisecond;

// How many bytes make the first key of `typed`: one byte; a whole escape sequence (CSI "ESC [" and SS3
// "ESC O", each with its parameters and final byte; the Linux console's F-keys "ESC [ [ x"; Alt+key
// "ESC x" with a whole letter; Alt with a function key "ESC ESC [ A"; a terminal's string, OSC "ESC ]",
// DCS "ESC P", SOS "ESC X", PM "ESC ^" and APC "ESC _", up to its BEL or ST "ESC \"; an X10 mouse
// report "ESC [ M" with its three bytes); or one UTF-8 letter (whether it is a well-formed one is for
// the reader to judge). 0 when `typed` is empty, or when it ends inside a
// key and `complete` is false: more bytes of the same key may still come, so wait
// restOfKeyMilliseconds and ask again with `complete`, which takes what is there as one key.
std::size_t firstKeyLength(std::string_view typed, bool complete);

// Whether `typed` begins with a terminal's string: its escape and introducer.
bool beginsString(std::string_view typed);

// Whether `key`, one key as firstKeyLength cuts it, is no key press but something the terminal reports
// on its own: a string (a reply to another program's question), a mouse report, focus in or out, the
// terminal's attributes, the cursor's position, or a bracketed paste's start or end marker.
bool isTerminalReport(std::string_view key);

} // namespace kestrava
