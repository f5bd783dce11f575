// Conversion between the game's UTF-8 and the locale's character set with iconv.
#include "posix/locale_characters.hpp"

#include "console/key_decoder.hpp"
#include "console/letter_width.hpp"
#include "console/terminal_mode.hpp"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <utility>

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

constexpr char escape = '\x1b';

// Whether a control character comes in `bytes`: none continues a letter in the C library's multibyte
// character sets, so Enter after a stray lead byte is Enter.
bool holdsControl(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7f; });
}

// Whether the escape at the front of `typed` begins a control sequence, whose bytes are the terminal's
// and not letters: CSI, SS3 or a string, or Alt with one (an escape before another escape). An escape
// before a letter is Alt with that letter, converted as typed.
bool beginsControlSequence(std::string_view typed) {
    return typed.size() < 2 || typed[1] == '[' || typed[1] == 'O' || typed[1] == escape ||
           beginsString(typed);
}

// When the rest of `sequence`, whose latest bytes came at `at`, is due at the latest: as the typed keys
// take it, from its latest byte for a string, from its first for any other.
Instant restDue(std::string_view sequence, Instant at, Instant firstDue) {
    return beginsString(sequence) ? at + restOfString : firstDue;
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

std::string LocaleCharacters::fromLocale(std::string_view typed, Instant at) {
    std::string converted;
    typed.remove_prefix(continueSequence(typed, at, converted));
    while (!typed.empty()) {
        const std::size_t escapeAt = std::min(typed.find(escape), typed.size());
        if (convertTyped(typed.substr(0, escapeAt), escapeAt < typed.size(), converted)) {
            letterBegun_ = at;
        }
        typed.remove_prefix(escapeAt);
        if (typed.empty()) {
            break;
        }
        if (!beginsControlSequence(typed)) {
            converted += escape; // Alt with the letter after it
            typed.remove_prefix(1);
            continue;
        }
        std::size_t length = firstKeyLength(typed, false);
        if (length == 0) { // its rest comes in a later read
            sequence_ = std::string(typed);
            sequenceDue_ = restDue(typed, at, at + restOfKey);
            length = typed.size();
        }
        converted.append(typed.substr(0, length));
        typed.remove_prefix(length);
    }
    return converted;
}

std::size_t LocaleCharacters::continueSequence(std::string_view typed, Instant at, std::string& converted) {
    std::string begun = std::exchange(sequence_, {});
    if (begun.empty() || at > sequenceDue_) {
        return 0; // none begun, or the keys have taken it as it was
    }
    std::string joined = begun + std::string(typed);
    // What was passed on may end the sequence and begin another (a string ended by the next's escape).
    std::size_t length = firstKeyLength(joined, false);
    while (length != 0 && length < begun.size()) {
        joined.erase(0, length);
        begun.erase(0, length);
        length = firstKeyLength(joined, false);
    }
    if (!beginsControlSequence(joined)) {
        return 0; // an escape before a letter: Alt with it
    }
    if (length == 0 && joined.size() < longestStringBytes) {
        sequence_ = std::move(joined);
        sequenceDue_ = restDue(sequence_, at, sequenceDue_);
        converted.append(typed);
        return typed.size();
    }
    const std::size_t taken = length == 0 ? typed.size() : length - begun.size();
    converted.append(typed.substr(0, taken));
    return taken;
}

bool LocaleCharacters::convertTyped(std::string_view text, bool ended, std::string& converted) {
    const std::size_t held = unfinished_.size();
    unfinished_.append(text);
    std::string_view rest = unfinished_;
    for (;;) {
        const int error = convert(fromLocale_, rest, converted);
        if (error == 0 || (error == EINVAL && !ended && !holdsControl(rest.substr(1)))) {
            break; // all converted, or a letter's start whose rest may still come
        }
        rest.remove_prefix(1); // no letter starts with it and what follows
    }
    const bool begun = !rest.empty() && unfinished_.size() - rest.size() >= held;
    unfinished_ = std::string(rest);
    return begun;
}

Instant LocaleCharacters::letterDue() const {
    return unfinished_.empty() ? noDeadline : letterBegun_ + restOfKey;
}

std::string LocaleCharacters::giveUpLetter(Instant now) {
    const std::string held = std::exchange(unfinished_, {});
    std::string converted;
    if (convertTyped(std::string_view(held).substr(std::min<std::size_t>(1, held.size())), false,
                     converted)) {
        letterBegun_ = now;
    }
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
        convertTyped(typed, false, converted_);
    }
    const std::size_t given = std::min(size, converted_.size());
    converted_.copy(buffer, given);
    converted_.erase(0, given);
    return given;
}

} // namespace kestrava
