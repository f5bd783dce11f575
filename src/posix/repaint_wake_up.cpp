// The repaint request and its wake-up pipe.
#include "posix/repaint_wake_up.hpp"

#include "posix/system_calls.hpp"

#include <csignal>
#include <unistd.h>

namespace kestrava::repaint {
namespace {

volatile std::sig_atomic_t requested = 0;
int pipeEnds[2] = {-1, -1};

} // namespace

void request() noexcept {
    requested = 1;
    if (pipeEnds[1] >= 0) {
        (void)!::write(pipeEnds[1], "", 1); // a full pipe already wakes the game
    }
}

int wakeUp() {
    if (pipeEnds[0] < 0 && !system_calls::openWakeUpPipe(pipeEnds)) {
        pipeEnds[0] = pipeEnds[1] = -1;
    }
    return pipeEnds[0];
}

bool takeRequest() {
    char drained[64];
    while (pipeEnds[0] >= 0 && ::read(pipeEnds[0], drained, sizeof drained) > 0) {
    }
    if (requested == 0) {
        return false;
    }
    requested = 0;
    return true;
}

} // namespace kestrava::repaint
