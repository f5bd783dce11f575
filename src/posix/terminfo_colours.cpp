// The terminal's colours from its terminfo entry.
#include "posix/terminfo_colours.hpp"

#include <unistd.h>

// Last: it defines each capability's name as a macro.
#include <term.h>

namespace kestrava {

std::optional<TerminfoColours> terminfoColours(const char* term) {
    int found = 0;
    if (term == nullptr || ::setupterm(term, STDOUT_FILENO, &found) != 0) { // 0: the entry was read
        return std::nullopt;
    }
    const TerminfoColours colours{::tigetnum("colors"), ::tigetflag("RGB") > 0};
    ::del_curterm(cur_term);
    return colours;
}

} // namespace kestrava
