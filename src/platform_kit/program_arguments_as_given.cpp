// The program's arguments as main has them: where the system hands them over as the typed bytes.
#include "console/platform.hpp"

namespace kestrava {

std::vector<std::string> programArguments(int argc, char* argv[]) {
    return {argv, argv + argc};
}

} // namespace kestrava
