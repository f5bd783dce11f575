// The game's text in the character set of the player's locale where that is not UTF-8, and typed
// letters read back from it, through the C library's own conversion.
#pragma once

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
    // Typed bytes in UTF-8; a letter cut off at the end waits for the next call, a byte the character
    // set does not know is dropped.
    std::string fromLocale(std::string_view typed);
    // Like readRaw (at most `size` bytes, 0 at the end of input), but in UTF-8: what does not fit waits
    // for the next call.
    std::size_t readConverted(char* buffer, std::size_t size,
                              const std::function<std::size_t(char*, std::size_t)>& readRaw);

  private:
    LocaleCharacters(iconv_t toLocale, iconv_t fromLocale) : toLocale_(toLocale), fromLocale_(fromLocale) {}

    iconv_t toLocale_;
    iconv_t fromLocale_;
    std::string unfinished_; // the start of a typed letter whose rest has not come yet
    std::string converted_;  // typed letters converted but not read yet
};

} // namespace kestrava
