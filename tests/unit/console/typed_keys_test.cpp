// Typed keys against a scripted keyboard: what each key wait and prompt takes, and how long it waits.
#include "console/typed_keys.hpp"
#include "scripted_keyboard.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrava {
namespace {

constexpr Instant ms = nanosecondsPerMillisecond;

struct Typist {
    Typist() { keyboard.attach(keys); }
    ScriptedKeyboard keyboard;
    TypedKeys keys{keyboard};
};

TEST(TypedKeys, ALoneEscapeWaitsForItsRestThenIsOneKey) {
    Typist player;
    player.keyboard.willType({{0, "\x1b"}, {500 * ms, "2"}});
    ASSERT_TRUE(player.keys.takeKey());
    EXPECT_EQ(player.keyboard.waits, (std::vector<Instant>{-1, 30 * ms})) << "the rest of a key: 30 ms";
    ASSERT_TRUE(player.keys.takeKey()) << "the 2 is a key of its own";
    EXPECT_EQ(player.keyboard.waits.size(), 3U);
    EXPECT_FALSE(player.keys.takeKey()) << "then the keyboard is gone";
}

TEST(TypedKeys, ALoneEscapeAtAPromptIsSwallowedAndTheLineGoesOn) {
    Typist player;
    player.keyboard.willType({{0, "\x1b"}, {200 * ms, "2"}, {300 * ms, "\r"}});
    EXPECT_EQ(player.keys.readLine(), "2\n");
    EXPECT_EQ(player.keyboard.echoed, "2\n|");
}

TEST(TypedKeys, AnEscapeTypedDuringAPauseDoesNotEatTheNextKey) {
    Typist player;
    // Both arrived while the game paused, half a second apart; the prompt comes later.
    player.keyboard.typedBefore(900 * ms, {{0, "\x1b"}, {500 * ms, "2"}});
    player.keyboard.willType({{1000 * ms, "\r"}});
    EXPECT_EQ(player.keys.readLine(), "2\n");
    EXPECT_EQ(player.keyboard.echoed, "2\n|");
    EXPECT_EQ(player.keyboard.waits, (std::vector<Instant>{-1})) << "nothing waited for the Escape's rest";
}

TEST(TypedKeys, AKeySentInPiecesIsOneKey) {
    Typist player;
    player.keyboard.willType({{0, "\x1b"}, {10 * ms, "[1;"}, {25 * ms, "5C"}, {40 * ms, "1\r"}});
    EXPECT_EQ(player.keys.readLine(), "1\n") << "Ctrl+Right swallowed whole";
    EXPECT_EQ(player.keyboard.waits, (std::vector<Instant>{-1, 30 * ms, 20 * ms, -1}))
        << "each wait for the rest ends 30 ms after the key's first byte";
}

TEST(TypedKeys, BytesThatArrivedMoreThan30MsApartAreNeverOneKey) {
    Typist player;
    player.keyboard.typedBefore(100 * ms,
                                {{0, "\x1b"}, {31 * ms, "[A"}, {40 * ms, "\xc4"}, {90 * ms, "\x85\r"}});
    // The Escape alone, then "[A" as letters; the letter cut in two is no letter.
    EXPECT_EQ(player.keys.readLine(), "[A\n");
    EXPECT_TRUE(player.keyboard.waits.empty());
}

TEST(TypedKeys, AKeyWaitTakesOneKeyAndLeavesTheRestTypedAhead) {
    Typist player;
    player.keyboard.typedBefore(0, {{0, "a\x1b[B12\r"}});
    ASSERT_TRUE(player.keys.takeKey());
    ASSERT_TRUE(player.keys.takeKey()) << "the arrow, whole";
    EXPECT_EQ(player.keys.readLine(), "12\n");
    EXPECT_TRUE(player.keyboard.waits.empty());
}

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
    player.keyboard.typedBefore(0, {{0, "12\x04\x04"}});
    EXPECT_EQ(player.keys.readLine(), "12");
    EXPECT_EQ(player.keys.readLine(), std::nullopt);
    EXPECT_EQ(player.keyboard.echoed, "12|");
}

TEST(TypedKeys, TheLineTypedSoFarIsThereForARepaint) {
    class RepaintingKeyboard : public ScriptedKeyboard {
      public:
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
    EXPECT_EQ(keys.lineTyped(), "");
}

} // namespace
} // namespace kestrava
