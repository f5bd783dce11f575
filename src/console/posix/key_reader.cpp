// Typed bytes gathered from the terminal and cut into whole keys.
#include "console/posix/key_reader.hpp"

#include "console/key_decoder.hpp"
#include "console/posix/descriptor_io.hpp"

#include <cerrno>
#include <chrono>
#include <poll.h>

namespace kestrava {

KeyReader::KeyReader(int fd, std::size_t readSize, int wakeUpFd, std::function<void()> onWakeUp)
    : fd_(fd), readSize_(readSize), wakeUpFd_(wakeUpFd), onWakeUp_(std::move(onWakeUp)) {}

bool KeyReader::takeKey() {
    for (;;) {
        if (const std::size_t length = firstKeyLength(typed_, false); length > 0) {
            drop(length);
            return true;
        }
        if (typed_.empty()) {
            if (waitForMore(-1) == Wait::terminalGone) {
                return false;
            }
        } else if (waitForMore(restOfKeyMilliseconds) != Wait::arrived) {
            drop(firstKeyLength(typed_, true)); // the rest of the key is not coming
            return true;
        }
    }
}

KeyReader::Wait KeyReader::waitForMore(int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        int timeout = -1;
        if (milliseconds >= 0) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            timeout = left > 0 ? static_cast<int>(left) : 0;
        }
        pollfd readable[2] = {{fd_, POLLIN, 0}, {wakeUpFd_, POLLIN, 0}};
        const int ready = ::poll(readable, 2, timeout);
        if ((ready < 0 && errno == EINTR) || (ready > 0 && readable[1].revents != 0)) {
            onWakeUp_();
            continue;
        }
        if (ready == 0) {
            return Wait::nothingCame;
        }
        if (ready < 0) {
            return Wait::terminalGone;
        }
        const std::size_t before = typed_.size();
        typed_.resize(before + readSize_);
        const std::size_t n = readSome(fd_, typed_.data() + before, readSize_);
        typed_.resize(before + n);
        return n > 0 ? Wait::arrived : Wait::terminalGone;
    }
}

} // namespace kestrava
