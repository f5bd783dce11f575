// Asking the game's thread to draw the screen again (after a resize, or on coming back from Ctrl-Z) from
// a signal handler: a flag, and a pipe that waits watch beside the keyboard, so a request that comes
// just before a wait starts is not missed.
#pragma once

namespace kestrava::repaint {

// Safe in a signal handler.
void request() noexcept;
// Readable once a repaint was asked for; -1 where no pipe could be made (then a signal's interruption of
// the wait is the only wake-up).
int wakeUp();
// True once after a request: the screen must be drawn again.
bool takeRequest();

} // namespace kestrava::repaint
