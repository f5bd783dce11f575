// The game's UTF-8 texts as the UTF-16 that Windows' wide-character calls take, and back.
#pragma once

#include <string>
#include <string_view>

namespace kestrava {

std::wstring toWide(std::string_view text);
std::string toUtf8(std::wstring_view text);

} // namespace kestrava
