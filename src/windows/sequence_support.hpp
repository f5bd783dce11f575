// Whether the console interprets output sequences (24-bit colours among them) rather than showing them.
#pragma once

namespace kestrava {

// Tried on a spare buffer of its own, never shown, where a console that does not would leave the
// sequence as text and move the cursor.
bool consoleInterpretsSequences();

} // namespace kestrava
