// Text to a standard handle the way Windows shows it: UTF-16 to a console, whatever its code page, and
// the UTF-8 bytes themselves to a file or pipe, with line ends left as they are.
#pragma once

#include <windows.h>

#include <string_view>

namespace kestrava {

bool writeToConsole(HANDLE output, std::wstring_view text);
bool writeToFile(HANDLE output, std::string_view text);
// Either of the above, as the handle is a console or not. Each says whether the whole text was written.
bool writeToHandle(HANDLE output, std::string_view text);

} // namespace kestrava
