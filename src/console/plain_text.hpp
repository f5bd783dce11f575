// What every edition writes the same way, whatever its screen.
#pragma once

#include <string_view>

namespace kestrava {

// The press-any-key prompt, in the wording the game's original platform gives it in Polish.
inline constexpr std::string_view keyPrompt = "Aby kontynuować, naciśnij dowolny klawisz . . . ";
// A screen clear where output is plain text (a pipe, a file, a dumb terminal): keeps screens apart.
inline constexpr std::string_view formFeed = "\f";

} // namespace kestrava
