// Conversion between the game's UTF-8 and the locale's character set with iconv.
#include "posix/locale_characters.hpp"

#include "console/letter_width.hpp"
#include "console/terminal_mode.hpp"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <langinfo.h>

namespace kestrava {
namespace {

// Converts all of `input` it can, appending to `output`; returns what iconv said of the rest (0 when
// everything was converted).
int convert(iconv_t conversion, std::string_view& input, std::string& output) {
    char buffer[1024];
    for (;;) {
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result =
            ::iconv(conversion, input.empty() ? nullptr : &in, &inLeft, &out, &outLeft);
        output.append(buffer, sizeof buffer - outLeft);
        const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
        input.remove_prefix(input.size() - inLeft);
        if (error != E2BIG) {
            return error;
        }
    }
}

// The bytes of the UTF-8 letter at the start of `text` (at least one).
std::size_t letterLength(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && isContinuationByte(static_cast<unsigned char>(text[length]))) {
        ++length;
    }
    return length;
}

} // namespace

std::unique_ptr<LocaleCharacters> LocaleCharacters::forEnvironment() {
    const auto noConversion = reinterpret_cast<iconv_t>(-1); // what iconv_open returns for none
    if (localeKeepsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")) ||
        std::setlocale(LC_CTYPE, "") == nullptr) {
        return nullptr;
    }
    const std::string characterSet = ::nl_langinfo(CODESET);
    const iconv_t toLocale = ::iconv_open((characterSet + "//TRANSLIT").c_str(), "UTF-8");
    const iconv_t fromLocale = ::iconv_open("UTF-8", characterSet.c_str());
    if (characterSet == "UTF-8" || toLocale == noConversion || fromLocale == noConversion) {
        for (const iconv_t opened : {toLocale, fromLocale}) {
            if (opened != noConversion) {
                ::iconv_close(opened);
            }
        }
        std::setlocale(LC_CTYPE, "C");
        return nullptr;
    }
    return std::unique_ptr<LocaleCharacters>(new LocaleCharacters(toLocale, fromLocale));
}

LocaleCharacters::~LocaleCharacters() {
    ::iconv_close(toLocale_);
    ::iconv_close(fromLocale_);
}

std::string LocaleCharacters::toLocale(std::string_view utf8) {
    std::string converted;
    while (convert(toLocale_, utf8, converted) != 0) {
        converted += '?'; // not even transliterated
        utf8.remove_prefix(letterLength(utf8));
    }
    std::string_view none;
    convert(toLocale_, none, converted); // back to the character set's initial state, where it has states
    return converted;
}

std::string LocaleCharacters::fromLocale(std::string_view typed) {
    unfinished_.append(typed);
    std::string_view rest = unfinished_;
    std::string converted;
    while (convert(fromLocale_, rest, converted) == EILSEQ) {
        rest.remove_prefix(1);
    }
    unfinished_ = std::string(rest); // empty, or a letter's start (EINVAL)
    return converted;
}

std::size_t LocaleCharacters::readConverted(char* buffer, std::size_t size,
                                            const std::function<std::size_t(char*, std::size_t)>& readRaw) {
    while (converted_.empty()) {
        std::string typed(size, '\0');
        typed.resize(readRaw(typed.data(), typed.size()));
        if (typed.empty()) {
            return 0;
        }
        converted_ = fromLocale(typed);
    }
    const std::size_t given = std::min(size, converted_.size());
    converted_.copy(buffer, given);
    converted_.erase(0, given);
    return given;
}

} // namespace kestrava
