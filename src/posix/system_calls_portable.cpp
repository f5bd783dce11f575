// The portable POSIX forms, for the BSDs, macOS and any other POSIX system: poll's limit and an absolute
// sleep, a pipe made non-blocking after it is made, and the program found from the name it was started
// by, through the dynamic linker (which every one of them offers, though POSIX does not ask it).
#include "posix/system_calls.hpp"

#include "posix/monotonic_wait.hpp"

#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrava::system_calls {
namespace {

bool setFlags(int fd) {
    return ::fcntl(fd, F_SETFD, FD_CLOEXEC) == 0 &&
           ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK) == 0;
}

// The program as the shell found it: a name with a slash is a path; a bare name was looked for in PATH.
std::string programPath(const std::string& startedAs) {
    if (startedAs.find('/') != std::string::npos) {
        return startedAs;
    }
    const char* searched = std::getenv("PATH");
    for (std::string_view folders = searched != nullptr ? searched : ""; !folders.empty();) {
        const auto colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        const std::string candidate = std::string(folder.empty() ? "." : folder) + "/" + startedAs;
        struct stat found {};
        if (::stat(candidate.c_str(), &found) == 0 && S_ISREG(found.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        folders = colon == std::string_view::npos ? std::string_view{} : folders.substr(colon + 1);
    }
    return {};
}

} // namespace

DeadlineWait::DeadlineWait() = default;

DeadlineWait::~DeadlineWait() = default;

int DeadlineWait::poll(pollfd* watched, nfds_t count, Instant deadline) {
    return pollUntil(watched, count, deadline);
}

bool openWakeUpPipe(int ends[2]) {
    if (::pipe(ends) != 0) {
        return false;
    }
    if (setFlags(ends[0]) && setFlags(ends[1])) {
        return true;
    }
    ::close(ends[0]);
    ::close(ends[1]);
    return false;
}

std::string programDirectory() {
    // The dynamic linker names the program as it was started: its first argument.
    Dl_info program{};
    if (::dladdr(reinterpret_cast<void*>(&programDirectory), &program) == 0 || program.dli_fname == nullptr) {
        return {};
    }
    const std::string path = programPath(program.dli_fname);
    char resolved[PATH_MAX];
    if (path.empty() || ::realpath(path.c_str(), resolved) == nullptr) {
        return {};
    }
    const std::string_view found(resolved);
    return std::string(found.substr(0, found.rfind('/') + 1));
}

} // namespace kestrava::system_calls
