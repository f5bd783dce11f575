// Whole campaigns on a real terminal, played by a player who reads the screen: from the first
// screen to the sign-off for every class, with wrong entries along the way.
#include "occurrences.hpp"
#include "support/game_process.hpp"
#include "support/game_screens.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace kestrava::e2e {
namespace {

using testing::occurrences;

// What the player reacts to, in the order of the list below.
enum Event {
    KeyWait,
    AttackPrompt,
    DefencePrompt,
    AttackReask,
    ShieldReask,
    SkillPrompt,
    PathPrompt,
    SignOff
};
const std::vector<std::string_view> events = {
    keyPrompt,
    "Wybierz sposób ataku w następnej turze (1 - Wręcz, 2 - Dystans, 3 - Hakowanie): ",
    "Wybierz sposób obrony w następnej turze (1 - Wręcz, 2 - Dystans, 3 - Hakowanie): ",
    "Dokonaj poprawnego wyboru ataku: ",
    "Dokonaj poprawnego wyboru tarczy: ",
    "Wybierz umiejętność do której chcesz dodać punkt: ",
    "Czas wybrać: ",
    "                    ~Quillmoor\r\n",
    // The opponent's kind, reported after each of its draws: melee, ranged, hacking.
    "Przeciwnik zastosował obronę na atak w zwarciu.",
    "Przeciwnik zastosował obronę na atak z dystansu.",
    "Przeciwnik zastosował obronę przeciw hakowaniu.",
    "Przeciwnik atakuje wręcz.",
    "Przeciwnik atakuje na dystans.",
    "Przeciwnik użył hakowania.",
};
constexpr std::size_t firstKindReport = 8;

// Within one second every draw repeats, so the opponent keeps the kind it last showed: strike with
// another kind, defend with that one. `strongKind` is the hero's best attack bonus.
struct Player {
    int strongKind;
    int opponentKind = 0;
    int pendingAnswers = 0; // numbers typed ahead on one line, answering prompts still to come

    int attack() const { return opponentKind == strongKind ? strongKind % 3 + 1 : strongKind; }
    int defence() const { return opponentKind != 0 ? opponentKind : strongKind; }
};

struct Campaign {
    std::string output;
    std::optional<GameExit> exit;
};

Campaign playWholeCampaign(const char* classNumber, int strongKind, const char* path) {
    TerminalSession game(gameEnvironment({"TERM=xterm"})); // 8 colours: the console's own SGR colours
    Campaign campaign;
    playToClassPrompt(game);
    game.type(std::string(classNumber) + "\r");

    Player player{strongKind};
    int attackPrompts = 0;
    int defencePrompts = 0;
    int attackReasks = 0;
    const auto answer = [&](int number) {
        if (player.pendingAnswers > 0) {
            --player.pendingAnswers; // answered by what was typed ahead
        } else {
            game.type(std::to_string(number) + "\r");
        }
    };
    for (;;) {
        const auto event = game.expectFirstOf(events, 30s);
        if (!event) {
            ADD_FAILURE() << "the player was left waiting:\n" << game.unmatchedOutput();
            break;
        }
        if (*event >= firstKindReport) {
            player.opponentKind = static_cast<int>((*event - firstKindReport) % 3) + 1;
            continue;
        }
        // Every wait and prompt reads keys itself: the terminal neither echoes nor edits lines.
        EXPECT_TRUE(*event == SignOff || !(game.modes().c_lflag & (ECHO | ICANON)))
            << "at " << events[*event];
        switch (static_cast<Event>(*event)) {
        case KeyWait:
            game.type(" ");
            break;
        case AttackPrompt:
            // The first prompt meets wrong entries, one re-ask each; the second gets two answers on one line.
            if (++attackPrompts == 1) {
                game.type("0\r");
            } else if (attackPrompts == 2 && player.pendingAnswers == 0) {
                game.type(std::to_string(player.attack()) + " " + std::to_string(player.defence()) + "\r");
                player.pendingAnswers = 1;
            } else {
                answer(player.attack());
            }
            break;
        case AttackReask:
            if (++attackReasks == 1) {
                game.type("x\r");
            } else {
                answer(player.attack());
            }
            break;
        case DefencePrompt:
            if (++defencePrompts == 1) {
                game.type("4\r");
            } else {
                answer(player.defence());
            }
            break;
        case ShieldReask:
            answer(player.defence());
            break;
        case SkillPrompt:
            answer(player.strongKind + 3); // every point to the strong attack
            break;
        case PathPrompt:
            game.type(path + std::string("\r"));
            break;
        case SignOff:
            campaign.exit = game.waitForExit(5s);
            campaign.output = withoutCursorSwitches(game.output());
            expectTerminalGivenBack(game);
            return campaign;
        }
    }
    campaign.output = withoutCursorSwitches(game.output());
    return campaign;
}

void expectColouredLinesOnly(const std::string& output) {
    // Each damage line, and only it, is green or red; the base colour follows its line end at once.
    const std::regex hit("\x1b\\[32;43mZadałeś przeciwnikowi [0-9.e+-]+ obrazeń, zostało mu: [0-9.e+-]+ "
                         "punktów życia\r\n\x1b\\[30;43m");
    const std::regex hurt("\x1b\\[31;43mPrzeciwnik zadał Ci [0-9.e+-]+ obrazeń, zostało Ci: [0-9.e+-]+ "
                          "punktów życia\r\n\x1b\\[30;43m");
    const auto matches = [&](const std::regex& pattern) {
        return static_cast<std::size_t>(std::distance(
            std::sregex_iterator(output.begin(), output.end(), pattern), std::sregex_iterator()));
    };
    EXPECT_GT(occurrences(output, "Zadałeś przeciwnikowi "), 0u);
    EXPECT_GT(occurrences(output, "Przeciwnik zadał Ci "), 0u);
    EXPECT_EQ(matches(hit), occurrences(output, "Zadałeś przeciwnikowi "));
    EXPECT_EQ(matches(hurt), occurrences(output, "Przeciwnik zadał Ci "));
    EXPECT_EQ(matches(hit), occurrences(output, "\x1b[32;43m"));
    EXPECT_EQ(matches(hurt), occurrences(output, "\x1b[31;43m"));
}

class WholeCampaign : public ::testing::TestWithParam<std::tuple<const char*, int, const char*>> {};

TEST_P(WholeCampaign, FromTheFirstScreenToTheSignOff) {
    const auto [classNumber, strongKind, path] = GetParam();
    const Campaign campaign = playWholeCampaign(classNumber, strongKind, path);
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
    EXPECT_TRUE(std::regex_search(output, std::regex("Hakowanie\\): [123] [123]\r\n\x1b\\[H")));

    // The screens of a strike and of a selection.
    EXPECT_TRUE(std::regex_search(output, std::regex("\x1b\\[2J\\+{69}\r\nWybrałeś (atak|hakowanie)")));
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

INSTANTIATE_TEST_SUITE_P(EveryClass, WholeCampaign,
                         ::testing::Values(std::make_tuple("1", 1, "1"), std::make_tuple("2", 3, "2"),
                                           std::make_tuple("3", 2, "3")),
                         className);

} // namespace
} // namespace kestrava::e2e
