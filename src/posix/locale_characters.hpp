// The game's text in the character set of the player's locale where that is not UTF-8, and typed
// letters read back from it, through the C library's own conversion.
#pragma once

#include "console/clock.hpp"

#include <functional>
#include <iconv.h>
#include <memory>
#include <string>
#include <string_view>

namespace kestrava {

class LocaleCharacters {
  public:
    // The conversion for the locale the environment names; null where the game's text stays UTF-8 (a
    // UTF-8 locale, none, C or POSIX, or one the system does not have). Sets only the locale's character
    // handling, which transliteration needs: numbers and messages keep the C locale.
    static std::unique_ptr<LocaleCharacters> forEnvironment();
    ~LocaleCharacters();
    LocaleCharacters(const LocaleCharacters&) = delete;
    LocaleCharacters& operator=(const LocaleCharacters&) = delete;

    // UTF-8 text in the locale's character set: a letter it cannot show transliterated, or "?".
    std::string toLocale(std::string_view utf8);
    // Keys typed at `at`, in UTF-8. The terminal's control sequences (CSI, SS3, strings) pass as they
    // came, since a report's bytes are not letters (a mouse report's coordinates are any bytes), even
    // where a sequence begun in one read goes on in the next; the typed text between them is converted.
    std::string fromLocale(std::string_view typed, Instant at);
    // When the start of a typed letter still waiting for its rest is to be given up (noDeadline: none
    // waits): its rest is given as long as any key's.
    Instant letterDue() const;
    // Gives up, at `now`, the letter's start whose rest did not come: its first byte is dropped, the
    // bytes typed after it returned in UTF-8.
    std::string giveUpLetter(Instant now);
    // Like readRaw (at most `size` bytes, 0 at the end of input), but in UTF-8: what does not fit waits
    // for the next call.
    std::size_t readConverted(char* buffer, std::size_t size,
                              const std::function<std::size_t(char*, std::size_t)>& readRaw);

  private:
    LocaleCharacters(iconv_t toLocale, iconv_t fromLocale) : toLocale_(toLocale), fromLocale_(fromLocale) {}

    // Appends typed text in UTF-8 to `converted`. A letter cut off at the end waits for the next call
    // unless `ended` (what follows cannot continue it); a byte that starts no letter with what follows
    // is dropped. Says whether a letter begun in `text` now waits.
    bool convertTyped(std::string_view text, bool ended, std::string& converted);
    // Passes on the rest of a control sequence begun in an earlier read; returns the bytes it took.
    std::size_t continueSequence(std::string_view typed, Instant at, std::string& converted);

    iconv_t toLocale_;
    iconv_t fromLocale_;
    std::string unfinished_;  // the start of a typed letter whose rest has not come yet
    Instant letterBegun_ = 0; // when unfinished_ began
    std::string converted_;   // typed letters converted but not read yet
    std::string sequence_;    // a control sequence passed on whose end has not come yet
    Instant sequenceDue_ = 0; // when the rest of sequence_ is due at the latest
};

} // namespace kestrava
