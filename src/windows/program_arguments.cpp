// The program's arguments read again from the command line as wide text: main's own come in the ANSI
// code page, where a Polish letter may have no place.
#include "console/platform.hpp"
#include "windows/wide_text.hpp"

#include <windows.h>

#include <shellapi.h>

namespace kestrava {

std::vector<std::string> programArguments(int argc, char* argv[]) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return {argv, argv + argc};
    }
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) {
        arguments.push_back(toUtf8(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

} // namespace kestrava
