// Typed keys against a scripted keyboard: what each key wait and prompt takes, and how long it waits.
#include "console/typed_keys.hpp"
#include "scripted_keyboard.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrava {
namespace {

// Instant counts nanoseconds, so 30 * ms is 30 milliseconds.
constexpr Instant ms = nanosecondsPerMillisecond;

// keyboard is declared before keys, so it exists when keys{keyboard} is built. The constructor
// then attaches keys back to the keyboard it reads from.
struct Typist {
    Typist() { keyboard.attach(keys); }
    ScriptedKeyboard keyboard;
    TypedKeys keys{keyboard};
};

TEST(TypedKeys, ALoneEscapeWaitsForItsRestThenIsOneKey) {
    Typist player;
    player.keyboard.willType({{0, "\x1b"}, {500 * ms, "2"}});
    ASSERT_TRUE(player.keys.takeKey());
    // The first wait is unbounded (-1). After the Escape the next wait gives its rest 30 ms, and
    // the 2 arriving at 500 ms misses it.
    EXPECT_EQ(player.keyboard.waits, (std::vector<Instant>{-1, 30 * ms})) << "the rest of a key: 30 ms";
    ASSERT_TRUE(player.keys.takeKey()) << "the 2 is a key of its own";
    // Reading the 2 took one more unbounded wait.
    EXPECT_EQ(player.keyboard.waits.size(), 3U);
    EXPECT_FALSE(player.keys.takeKey()) << "then the keyboard is gone";
}

// At a prompt a lone Escape is dropped rather than ending or editing the line; only the 2 and the
// line end are echoed.
TEST(TypedKeys, ALoneEscapeAtAPromptIsSwallowedAndTheLineGoesOn) {
    Typist player;
    player.keyboard.willType({{0, "\x1b"}, {200 * ms, "2"}, {300 * ms, "\r"}});
    EXPECT_EQ(player.keys.readLine(), "2\n");
    EXPECT_EQ(player.keyboard.echoed, "2\n|");
}

// typedBefore delivers presses that had all arrived by 900 ms. Their gaps are judged by their own
// arrival times, so the Escape is already known to stand alone and needs no wait.
TEST(TypedKeys, AnEscapeTypedDuringAPauseDoesNotEatTheNextKey) {
    Typist player;
    // Both arrived while the game paused, half a second apart; the prompt comes later.
    player.keyboard.typedBefore(900 * ms, {{0, "\x1b"}, {500 * ms, "2"}});
    player.keyboard.willType({{1000 * ms, "\r"}});
    EXPECT_EQ(player.keys.readLine(), "2\n");
    EXPECT_EQ(player.keyboard.echoed, "2\n|");
    EXPECT_EQ(player.keyboard.waits, (std::vector<Instant>{-1})) << "nothing waited for the Escape's rest";
}

// Ctrl+Right arrives in three pieces. The waits after the first and second pieces are 30 ms and 20
// ms, both ending 30 ms after the Escape, and an unbounded wait follows once the key is whole.
TEST(TypedKeys, AKeySentInPiecesIsOneKey) {
    Typist player;
    player.keyboard.willType({{0, "\x1b"}, {10 * ms, "[1;"}, {25 * ms, "5C"}, {40 * ms, "1\r"}});
    EXPECT_EQ(player.keys.readLine(), "1\n") << "Ctrl+Right swallowed whole";
    EXPECT_EQ(player.keyboard.waits, (std::vector<Instant>{-1, 30 * ms, 20 * ms, -1}))
        << "each wait for the rest ends 30 ms after the key's first byte";
}

// The [A comes 31 ms after the Escape and so does not join it. The two halves of a UTF-8 letter
// are 50 ms apart and are dropped. Everything had arrived already, so there are no waits.
TEST(TypedKeys, BytesThatArrivedMoreThan30MsApartAreNeverOneKey) {
    Typist player;
    player.keyboard.typedBefore(100 * ms,
                                {{0, "\x1b"}, {31 * ms, "[A"}, {40 * ms, "\xc4"}, {90 * ms, "\x85\r"}});
    // The Escape alone, then "[A" as letters; the letter cut in two is no letter.
    EXPECT_EQ(player.keys.readLine(), "[A\n");
    EXPECT_TRUE(player.keyboard.waits.empty());
}

// The first key wait takes "a" and the second takes the whole down-arrow sequence, leaving "12\r"
// for the prompt.
TEST(TypedKeys, AKeyWaitTakesOneKeyAndLeavesTheRestTypedAhead) {
    Typist player;
    player.keyboard.typedBefore(0, {{0, "a\x1b[B12\r"}});
    ASSERT_TRUE(player.keys.takeKey());
    ASSERT_TRUE(player.keys.takeKey()) << "the arrow, whole";
    EXPECT_EQ(player.keys.readLine(), "12\n");
    EXPECT_TRUE(player.keyboard.waits.empty());
}

// Terminal replies, mouse reports, focus changes and a lone paste end are not key presses. The
// wait swallows them and "a" answers it, leaving "7". Real keys answer the wait themselves, so the
// prompt then reads "a7". This includes Ctrl+F3, which has the shape of a cursor report on row 1,
// and a paste, whose content counts as typing.
TEST(TypedKeys, OnlyAKeyPressEndsAKeyWait) {
    struct Case {
        const char* name;
        std::string first; // typed before the key wait, then "a" and "7\r"
        std::string line;  // what the prompt after the key wait then reads
    };
    const std::vector<Case> cases = {
        {"an OSC colour reply", "\x1b]11;rgb:0000/0000/0000\x1b\\", "7\n"},
        {"a DCS reply", "\x1bP1$r0m\x1b\\", "7\n"},
        {"an APC reply", "\x1b_Gi=1;OK\x1b\\", "7\n"},
        {"an X10 mouse click", "\x1b[M !!", "7\n"},
        {"a mouse click in SGR form, pressed and let go", "\x1b[<0;9;5M\x1b[<0;9;5m", "7\n"},
        {"focus in and out", "\x1b[I\x1b[O", "7\n"},
        {"the terminal's attributes", "\x1b[?64;1c\x1b[>1;10;0c", "7\n"},
        {"the cursor's position", "\x1b[12;5R", "7\n"},
        {"a bracketed paste's end marker", "\x1b[201~", "7\n"},
        {"a paste, whose content is typing", "\x1b[200~1\x1b[201~", "a7\n"},
        {"an arrow", "\x1b[A", "a7\n"},
        {"Ctrl+F3, which looks like a position on the first row", "\x1b[1;5R", "a7\n"},
        {"F5", "\x1b[15~", "a7\n"},
        {"Alt+P", "\x1bP", "a7\n"},
        {"Escape", "\x1b", "a7\n"},
    };
    for (const Case& c : cases) {
        Typist player;
        // Each arrival 150 ms after the one before, so none waits for another to join it (a string's
        // next byte is given 100 ms).
        player.keyboard.typedBefore(450 * ms, {{0, c.first}, {150 * ms, "a"}, {300 * ms, "7\r"}});
        ASSERT_TRUE(player.keys.takeKey()) << c.name;
        EXPECT_EQ(player.keys.readLine(), c.line) << c.name;
    }
}

TEST(TypedKeys, ATerminalsStringSplitAcrossReadsIsWholeAndOneWithoutItsEndLastsTillItsRestIsDue) {
    Typist player;
    player.keyboard.willType({{0, "\x1b]11;rgb:00"},
                              {5 * ms, "00/0000/0000\x1b"},
                              {8 * ms, "\\"},
                              {500 * ms, "\x1bP1$r0m"},
                              {520 * ms, "1"},
                              {900 * ms, "2"}});
    ASSERT_TRUE(player.keys.takeKey());
    EXPECT_EQ(player.keyboard.waits,
              (std::vector<Instant>{-1, 100 * ms, 100 * ms, -1, 100 * ms, 100 * ms, -1}))
        << "each wait for a string's rest lasts 100 ms from its latest byte: the first string whole, then "
           "the "
           "one without its end and the 1 typed within 100 ms of it; the 2 typed later ended the wait";
    player.keyboard.willType({{1000 * ms, "\x1b]11;rgb:0"}, {1400 * ms, "3\r"}});
    EXPECT_EQ(player.keys.readLine(), "3\n")
        << "at a prompt, typing after a string without its end is the line's";
}

// A slow link splits a reply anyhow: byte by byte, in pieces apart, or streamed over seconds.
TEST(TypedKeys, ATerminalsStringArrivingSlowlyIsWholeWhileItsBytesKeepComing) {
    // Spreads the bytes one per step, starting at 0.
    const auto byteEvery = [](Instant step, std::string_view bytes) {
        std::vector<ScriptedKeyboard::Press> presses;
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            presses.push_back({static_cast<Instant>(at) * step, std::string(1, bytes[at])});
        }
        return presses;
    };
    // The clipboard reply opens with this OSC prefix, then 80 bytes arrive every 20 ms up to 2000
    // ms, and a BEL ends it at 2010 ms.
    std::vector<ScriptedKeyboard::Press> clipboard = {{0, "\x1b]52;c;"}};
    for (Instant at = 20 * ms; at <= 2000 * ms; at += 20 * ms) {
        clipboard.push_back({at, std::string(80, 'Q')});
    }
    clipboard.push_back({2010 * ms, "\a"});
    const struct {
        const char* name;
        std::vector<ScriptedKeyboard::Press> reply;
    } cases[] = {
        {"an OSC colour reply, a byte every 3 ms", byteEvery(3 * ms, "\x1b]11;rgb:0000/0000/0000\x1b\\")},
        {"a DCS reply in two pieces 60 ms apart", {{0, "\x1bP1$"}, {60 * ms, "r0m\x1b\\"}}},
        {"a clipboard reply streamed over 2 s", clipboard},
    };
    for (const auto& c : cases) {
        Typist player;
        player.keyboard.willType(c.reply);
        player.keyboard.willType({{3000 * ms, "2\r"}});
        // Only the 2 reaches the line, so each reply was swallowed whole however slowly it came.
        EXPECT_EQ(player.keys.readLine(), "2\n") << c.name;
        EXPECT_EQ(player.keyboard.echoed, "2\n|") << c.name;
    }
}

// Four hundred 1024-byte pieces arrive 1 ms apart. The string is cut once it passes its longest
// allowed length, and the bytes after that count as typing that answers the key wait.
TEST(TypedKeys, AStringThatNeverEndsIsCutAtItsLongest) {
    Typist player;
    std::vector<ScriptedKeyboard::Press> endless = {{0, "\x1b]52;c;"}};
    for (Instant at = 1; at <= 400; ++at) {
        endless.push_back({at * ms, std::string(1024, 'Q')});
    }
    player.keyboard.willType(endless);
    ASSERT_TRUE(player.keys.takeKey()) << "what comes past the longest string is typing again";
    EXPECT_LT(player.keyboard.waits.size(), 300U) << "the key wait ended before the stream did";
}

// The third field marks each press as a key event. The empty-text events stand for keys without
// text, such as an arrow, and every event is whole, so no wait is ever bounded.
TEST(TypedKeys, KeyEventsAreWholeKeysAndAKeyWithoutTextAnswersAKeyWait) {
    Typist player;
    player.keyboard.willType({{0, "", true},
                              {1 * ms, "\x1b", true},
                              {2 * ms, "", true},
                              {3 * ms, "7", true},
                              {4 * ms, "\r", true}});
    ASSERT_TRUE(player.keys.takeKey()) << "an arrow press";
    ASSERT_TRUE(player.keys.takeKey()) << "a whole Escape waits for nothing more";
    EXPECT_EQ(player.keys.readLine(), "7\n") << "a key without text edits nothing";
    EXPECT_EQ(player.keyboard.waits, (std::vector<Instant>{-1, -1, -1, -1, -1}));
}

// The keyboard going mid-line gives no line at all, unlike Ctrl+D below. The lone lead byte 0xC4
// is still a key for a key wait.
TEST(TypedKeys, EndOfInputIsSaidOnceTheTypingIsUsedUp) {
    Typist player;
    player.keyboard.willType({{0, "4\x1b["}});
    EXPECT_EQ(player.keys.readLine(), std::nullopt) << "the keyboard went with the line half typed";
    EXPECT_FALSE(player.keys.takeKey());

    Typist another;
    another.keyboard.willType({{0, "\xc4"}});
    EXPECT_TRUE(another.keys.takeKey()) << "what was typed before the keyboard went is still a key";
    EXPECT_FALSE(another.keys.takeKey());
    EXPECT_EQ(another.keyboard.waits.size(), 3U) << "no wait once the keyboard is gone";
}

TEST(TypedKeys, CtrlDOnAnEmptyLineEndsInputAndOnAHalfTypedOneHandsItOver) {
    Typist player;
    // 0x04 is Ctrl+D. The first one hands over "12" without a newline, and the second, on an empty
    // line, ends input.
    player.keyboard.typedBefore(0, {{0, "12\x04\x04"}});
    EXPECT_EQ(player.keys.readLine(), "12");
    EXPECT_EQ(player.keys.readLine(), std::nullopt);
    EXPECT_EQ(player.keyboard.echoed, "12|");
}

TEST(TypedKeys, TheLineTypedSoFarIsThereForARepaint) {
    class RepaintingKeyboard : public ScriptedKeyboard {
      public:
        // Records the line typed so far just before each wait, as a repaint would draw it.
        Typing awaitTyping(Instant deadline, TypedKeys& keys) override {
            shown.push_back(keys.lineTyped());
            return ScriptedKeyboard::awaitTyping(deadline, keys);
        }
        std::vector<std::string> shown;
    } keyboard;
    TypedKeys keys(keyboard);
    keyboard.willType({{0, "1"}, {5 * ms, "ą"}, {9 * ms, "\r"}});
    EXPECT_EQ(keys.readLine(), "1ą\n");
    EXPECT_EQ(keyboard.shown, (std::vector<std::string>{"", "1", "1ą"}));
    // Once a line is read, the line typed so far is empty again.
    EXPECT_EQ(keys.lineTyped(), "");
}

} // namespace
} // namespace kestrava
