// Refused: the layers below the platforms call no operating system function.
#include <unistd.h>

namespace kestrava {

long layerGuardProbe() {
    return static_cast<long>(::write(1, "x", 1));
}

} // namespace kestrava
