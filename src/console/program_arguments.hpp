// The program's arguments as UTF-8 text, whatever form the system hands them to main in.
#pragma once

#include <string>
#include <vector>

namespace kestrava {

// The arguments, the program's name first. Each platform folder says where they come from: main's own
// where they are UTF-8 already, the command line's wide text on Windows.
std::vector<std::string> programArguments(int argc, char* argv[]);

} // namespace kestrava
