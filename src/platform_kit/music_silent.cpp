// The music backend for builds without a sound library: the game plays in silence.
#include "platform_kit/music.hpp"

namespace kestrava {

void startBackgroundMusic(std::string_view) {}

} // namespace kestrava
