// The game's text in the character set of the player's locale, and typed letters read back from it;
// UTF-8 where the locale names none.
#include "support/game_process.hpp"
#include "support/game_screens.hpp"
#include "support/temporary_directory.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace kestrava::e2e {
namespace {

// Locales made for the tests from the C library's own definitions, so none needs installing.
class LocaleCharacterSet : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        locales_ = new TemporaryDirectory;
        for (const char* made : {"pl_PL ISO-8859-2 pl_PL.ISO-8859-2", "en_US ISO-8859-1 en_US.ISO-8859-1",
                                 "zh_CN GB18030 zh_CN.GB18030"}) {
            std::string definition(made);
            const auto input = definition.substr(0, definition.find(' '));
            const auto rest = definition.substr(input.size() + 1);
            const auto charmap = rest.substr(0, rest.find(' '));
            const auto name = rest.substr(charmap.size() + 1);
            const std::string command = "localedef -i " + input + " -f " + charmap + " " +
                                        (locales_->path() / name).string() + " >/dev/null 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
    }
    static void TearDownTestSuite() { delete locales_; }

    static std::vector<std::string> inLocale(const std::string& lang) {
        return gameEnvironment({"LANG=" + lang, "LOCPATH=" + locales_->path().string()});
    }

  private:
    static inline TemporaryDirectory* locales_ = nullptr;
};

TEST_F(LocaleCharacterSet, TextIsWrittenInTheLocalesCharacterSet) {
    const struct {
        const char* lang;
        const char* firstLine; // "Zalecanmy ustawienie konsoli na pełny ekran."
        const char* keyPrompt; // "Aby kontynuować, naciśnij ..."
    } cases[] = {
        {"pl_PL.ISO-8859-2", "pe\xb3ny ekran.", "kontynuowa\xe6, naci\xb6nij"},
        {"en_US.ISO-8859-1", "pelny ekran.", "kontynuowac, nacisnij"}, // no ł, ć or ś: transliterated
        {"C.UTF-8", "pełny ekran.", "kontynuować, naciśnij"},
        {"C", "pełny ekran.", "kontynuować, naciśnij"}, // no character set named: UTF-8, as most are
        {"POSIX", "pełny ekran.", "kontynuować, naciśnij"},
        {"", "pełny ekran.", "kontynuować, naciśnij"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LANG=") + c.lang);
        TerminalSession game(inLocale(c.lang));
        EXPECT_TRUE(game.expect(c.firstLine)) << game.output();
        EXPECT_TRUE(game.expect(c.keyPrompt)) << game.output();
        const PipedRun piped = runPiped("3\n", inLocale(c.lang));
        EXPECT_NE(piped.output.find(c.firstLine), std::string::npos) << piped.output.substr(0, 100);
        EXPECT_EQ(piped.exit.status, 0);
    }
}

// Passes the key waits up to the class prompt, whose text reads the same in both character sets up to
// its ę.
void reachClassPrompt(TerminalSession& game) {
    for (int keyWait = 0; keyWait < 6; ++keyWait) {
        ASSERT_TRUE(game.expect("dowolny klawisz")) << game.output();
        game.type(" ");
    }
    ASSERT_TRUE(game.expect("Wybierz klas")) << game.output();
}

TEST_F(LocaleCharacterSet, TypedLettersAreReadBackFromIt) {
    // 2ą: the ą echoed as the letter it is, then erased as one letter; in GB18030 its four bytes in two
    // reads.
    const struct {
        const char* lang;
        std::vector<std::string> pieces;
        const char* echo;
    } cases[] = {
        {"pl_PL.ISO-8859-2", {"2\xb1"}, "2\xb1"},
        {"zh_CN.GB18030", {"2\x81\x30", "\x8c\x32"}, "2\x81\x30\x8c\x32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        TerminalSession game(inLocale(c.lang));
        reachClassPrompt(game);
        for (const std::string& piece : c.pieces) {
            game.type(piece);
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_TRUE(game.expect(c.echo)) << "the typed ą not read as a letter: " << game.unmatchedOutput();
        game.type("\x7f\r");
        ASSERT_TRUE(game.expect("Korpo (poziom 1.)")) << game.unmatchedOutput();
    }
}

TEST_F(LocaleCharacterSet, AReportIsSwallowedWholeWhateverItsBytesMeanInTheLocale) {
    // Mouse clicks past column 95, whose coordinate bytes are letters in ISO-8859-2, whole or split
    // across reads; and a DCS reply in pieces 60 ms apart.
    const struct {
        std::vector<std::string> pieces;
        std::chrono::milliseconds apart;
    } reports[] = {
        {{"\x1b[M \xa0"
          "1"},
         0ms},
        {{"\x1b[M \xff\xfe"}, 0ms},
        {{"\x1b[M", " \xa0"
                    "1"},
         5ms},
        {{"\x1bP1$", "r0m\x1b\\"}, 60ms},
    };
    for (const auto& report : reports) {
        SCOPED_TRACE(report.pieces.back());
        TerminalSession game(inLocale("pl_PL.ISO-8859-2"));
        reachClassPrompt(game);
        for (const std::string& piece : report.pieces) {
            game.type(piece);
            std::this_thread::sleep_for(report.apart);
        }
        game.readFor(100ms);
        game.type("2\r");
        EXPECT_TRUE(game.expect("Korpo (poziom 1.)")) << game.unmatchedOutput();
    }
}

TEST_F(LocaleCharacterSet, AByteThatStartsNoLetterWithWhatFollowsIsDropped) {
    TerminalSession game(inLocale("zh_CN.GB18030"));
    reachClassPrompt(game);
    game.type("\x81"); // a stray lead byte of a two- or four-byte letter
    game.readFor(100ms);
    game.type("2");
    EXPECT_TRUE(game.expect("Nomad): \x1b[?25h2", 1s)) << "the 2 held: " << game.unmatchedOutput();
    game.type("\x81");
    game.readFor(100ms);
    game.type("\r");
    EXPECT_TRUE(game.expect("Korpo (poziom 1.)")) << "Enter held: " << game.unmatchedOutput();
}

} // namespace
} // namespace kestrava::e2e
