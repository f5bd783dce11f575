// Standard input, output and error, open whatever the game was started with.
#pragma once

namespace kestrava {

// Opens /dev/null as each of descriptors 0, 1 and 2 that is closed, so no file opened later (a library,
// the music) takes a standard descriptor's number and is read as the player's answers or written over.
// Must run before anything else opens a file.
void keepStandardDescriptorsOpen();

} // namespace kestrava
