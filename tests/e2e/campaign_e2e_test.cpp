// Whole campaigns on a real terminal, played by a player who reads the screen: from the first
// screen to the sign-off for every class, with wrong entries along the way.
#include "occurrences.hpp"
#include "support/campaign_script.hpp"
#include "support/game_process.hpp"
#include "support/game_screens.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <thread>

namespace kestrava::e2e {
namespace {

using testing::occurrences;

struct Campaign {
    std::string output;
    std::optional<GameExit> exit;
};

// The shared script's player, with wrong entries of its own along the way: the first attack and
// defence prompts and the first re-ask get refused entries, and the second attack prompt gets the
// defence's answer typed ahead on the same line.
Campaign playWholeCampaign(ScriptedPlayer player) {
    const auto script = readCampaignScript(KESTRAVA_CAMPAIGN_ANSWERS);
    std::vector<std::string_view> texts;
    for (const ScriptedEvent& event : script.events) {
        texts.push_back(event.text);
    }

    TerminalSession game(gameEnvironment({"TERM=xterm"})); // 8 colours: the console's own SGR colours
    Campaign campaign;
    playToClassPrompt(game);
    game.type(std::to_string(player.classNumber) + "\r");

    int attackPrompts = 0;
    int defencePrompts = 0;
    int attackReasks = 0;
    int pendingAnswers = 0; // numbers typed ahead on one line, answering prompts still to come
    const auto answer = [&](int number) {
        if (pendingAnswers > 0) {
            --pendingAnswers; // answered by what was typed ahead
        } else {
            game.type(std::to_string(number) + "\r");
        }
    };
    for (;;) {
        const auto index = game.expectFirstOf(texts, 30s);
        if (!index) {
            ADD_FAILURE() << "the player was left waiting:\n" << game.unmatchedOutput();
            break;
        }
        const ScriptedEvent& event = script.events[*index];
        if (player.noteReport(event.answer)) {
            continue;
        }
        const bool done = event.answer == "done";
        // Every wait and prompt reads keys itself: the terminal neither echoes nor edits lines.
        EXPECT_TRUE(done || !(game.modes().c_lflag & (ECHO | ICANON))) << "at " << event.text;
        if (done) {
            campaign.exit = game.waitForExit(5s);
            campaign.output = withoutCursorSwitches(game.output());
            expectTerminalGivenBack(game);
            return campaign;
        }
        if (event.answer == "any-key") {
            game.type(" ");
        } else if (event.name == "attack" && ++attackPrompts == 1) {
            game.type("0\r");
        } else if (event.name == "attack" && attackPrompts == 2 && pendingAnswers == 0) {
            game.type(std::to_string(player.number(script, "strike")) + " " +
                      std::to_string(player.number(script, "guard")) + "\r");
            pendingAnswers = 1;
        } else if (event.name == "attack-reask" && ++attackReasks == 1) {
            game.type("x\r");
        } else if (event.name == "defence" && ++defencePrompts == 1) {
            game.type("4\r");
        } else if (event.name == "path") {
            game.type(std::to_string(player.number(script, event.answer)) + "\r");
        } else {
            answer(player.number(script, event.answer));
        }
    }
    campaign.output = withoutCursorSwitches(game.output());
    return campaign;
}

// Whether an opponent ever gets through the player's guard rests on the calendar's second, which seeds
// every draw: a campaign in which every blow was parried is played again in a later second, so that the
// hurt lines are seen.
Campaign playUntilHurt(const ScriptedPlayer& player) {
    constexpr int campaigns = 3;
    Campaign campaign = playWholeCampaign(player);
    for (int played = 1; played < campaigns && occurrences(campaign.output, "Przeciwnik zadał Ci ") == 0;
         ++played) {
        std::this_thread::sleep_for(1s);
        campaign = playWholeCampaign(player);
    }
    return campaign;
}

// How many times `pattern` matches from an occurrence of `anchor` on, each tried on its line and
// `past` bytes of the next: linear in a campaign's output, which may run to megabytes, where a search
// through all of it is not.
std::size_t matchesFrom(std::string_view output, std::string_view anchor, const std::regex& pattern,
                        std::size_t past) {
    std::size_t count = 0;
    for (auto at = output.find(anchor); at != std::string_view::npos; at = output.find(anchor, at + 1)) {
        const auto lineEnd = output.find("\r\n", at);
        const auto end =
            lineEnd == std::string_view::npos ? output.size() : std::min(output.size(), lineEnd + 2 + past);
        if (std::regex_search(output.begin() + static_cast<std::ptrdiff_t>(at),
                              output.begin() + static_cast<std::ptrdiff_t>(end), pattern,
                              std::regex_constants::match_continuous)) {
            ++count;
        }
    }
    return count;
}

void expectColouredLinesOnly(const std::string& output) {
    // Each damage line, and only it, is green or red; the base colour follows its line end at once.
    const std::regex hit("\x1b\\[32;43mZadałeś przeciwnikowi [0-9.e+-]+ obrazeń, zostało mu: [0-9.e+-]+ "
                         "punktów życia\r\n\x1b\\[30;43m");
    const std::regex hurt("\x1b\\[31;43mPrzeciwnik zadał Ci [0-9.e+-]+ obrazeń, zostało Ci: [0-9.e+-]+ "
                          "punktów życia\r\n\x1b\\[30;43m");
    const std::string_view baseColour = "\x1b[30;43m";
    const auto hits = matchesFrom(output, "\x1b[32;43m", hit, baseColour.size());
    const auto hurts = matchesFrom(output, "\x1b[31;43m", hurt, baseColour.size());
    EXPECT_GT(occurrences(output, "Zadałeś przeciwnikowi "), 0u);
    EXPECT_GT(occurrences(output, "Przeciwnik zadał Ci "), 0u);
    EXPECT_EQ(hits, occurrences(output, "Zadałeś przeciwnikowi "));
    EXPECT_EQ(hurts, occurrences(output, "Przeciwnik zadał Ci "));
    EXPECT_EQ(hits, occurrences(output, "\x1b[32;43m"));
    EXPECT_EQ(hurts, occurrences(output, "\x1b[31;43m"));
}

class WholeCampaign : public ::testing::TestWithParam<ScriptedPlayer> {};

TEST_P(WholeCampaign, FromTheFirstScreenToTheSignOff) {
    const Campaign campaign = playUntilHurt(GetParam());
    const std::string& output = campaign.output;
    ASSERT_TRUE(campaign.exit) << "no sign-off, or no end after it";
    EXPECT_TRUE(campaign.exit->exited);
    EXPECT_EQ(campaign.exit->status, 0);

    // Wrong entries at the stance prompts: one re-ask each, the screen not cleared meanwhile.
    EXPECT_NE(output.find("Hakowanie): 0\r\n"
                          "Dokonaj poprawnego wyboru ataku: x\r\n"
                          "Dokonaj poprawnego wyboru ataku: "),
              std::string::npos);
    EXPECT_NE(output.find("Hakowanie): 4\r\nDokonaj poprawnego wyboru tarczy: "), std::string::npos);
    // Two answers on one line: the defence prompt that follows is answered without typing.
    EXPECT_GT(matchesFrom(output, "Hakowanie): ", std::regex("Hakowanie\\): [123] [123]\r\n\x1b\\[H"), 3),
              0u);

    // The screens of a strike and of a selection.
    EXPECT_GT(matchesFrom(output, "\x1b[2J", std::regex("\x1b\\[2J\\+{69}\r\nWybrałeś (atak|hakowanie)"),
                          std::string_view("Wybrałeś hakowanie").size()),
              0u);
    EXPECT_NE(output.find("Wybrano Ci przeciwnika... \r\n\r\n"
                          "==================================================\r\n"
                          "TWÓJ WRÓG TO: \r\n"
                          "==================================================\r\n"),
              std::string::npos);
    expectColouredLinesOnly(output);

    // Three stages with two level-ups between them, then the epilogue once.
    const auto levelTwo = output.find("Osiągnąłeś poziom: 2.");
    const auto levelThree = output.find("Osiągnąłeś poziom: 3.");
    const auto epilogue = output.find("GRATULACJE! Udało Ci się wyrwać!");
    ASSERT_NE(levelTwo, std::string::npos);
    EXPECT_NE(output.rfind(" / 300 punktów doświadczenia.", levelTwo), std::string::npos);
    EXPECT_LT(levelTwo, levelThree);
    EXPECT_NE(output.find(" / 800 punktów doświadczenia.", levelTwo), std::string::npos);
    EXPECT_LT(levelThree, epilogue);
    EXPECT_NE(output.find(" / 1300 punktów doświadczenia.", levelThree), std::string::npos);
    EXPECT_EQ(occurrences(output, "GRATULACJE! Udało Ci się wyrwać!"), 1u);
    // The ending's screen without its key prompt, then the last screen, once more on the shell's screen
    // in the terminal's own colours: the farewell stays in the player's history.
    const std::string signOff = "Dziękujemy za rozgrywkę. :)\r\n\r\n                    ~Quillmoor\r\n";
    const std::string givenBackForGoodSeen = withoutCursorSwitches(std::string(givenBackForGood));
    const auto givenBack = output.rfind(givenBackForGoodSeen);
    ASSERT_NE(givenBack, std::string::npos);
    const auto lastScreen = output.rfind(clearWindow, givenBack - 1) + clearWindow.size();
    const auto endingsKeyPrompt = output.rfind(keyPrompt, lastScreen);
    const auto endingScreen = output.rfind(clearWindow, endingsKeyPrompt) + clearWindow.size();
    const std::string farewell = output.substr(givenBack + givenBackForGoodSeen.size());
    EXPECT_EQ(farewell, output.substr(endingScreen, endingsKeyPrompt - endingScreen) +
                            output.substr(lastScreen, givenBack - lastScreen));
    EXPECT_TRUE(farewell.ends_with(signOff)) << farewell;
    EXPECT_EQ(farewell.find('\x1b'), std::string::npos) << "the farewell in the terminal's own colours";
}

std::string className(const ::testing::TestParamInfo<WholeCampaign::ParamType>& info) {
    constexpr const char* names[] = {"Punk", "Korpo", "Nomad"};
    return names[info.index];
}

// Each class with its strong attack kind, and an ending of its own.
INSTANTIATE_TEST_SUITE_P(EveryClass, WholeCampaign,
                         ::testing::Values(ScriptedPlayer{.classNumber = 1, .strongKind = 1, .path = 1},
                                           ScriptedPlayer{.classNumber = 2, .strongKind = 3, .path = 2},
                                           ScriptedPlayer{.classNumber = 3, .strongKind = 2, .path = 3}),
                         className);

} // namespace
} // namespace kestrava::e2e
