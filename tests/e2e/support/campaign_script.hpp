// The scripted campaign player's answers and their rules, read from tests/campaign_answers.tsv, which
// the campaign players of every edition share.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kestrava::e2e {

// One thing the player reacts to: the text on the screen that announces it, and how it answers.
struct ScriptedEvent {
    std::string
        name; // key, class, attack, defence, attack-reask, shield-reask, skill, path, sign-off, report
    std::string answer; // any-key, done, kind=N, or an answer that a rule reckons
    std::string text;
};

struct CampaignScript {
    std::vector<ScriptedEvent> events;                     // in the script's order
    std::map<std::string, std::string, std::less<>> rules; // an answer and its choices
};

// Throws when the file cannot be read or a line is not three fields.
CampaignScript readCampaignScript(const std::string& path);

// What the player knows: its class, its strong attack kind, the ending it takes, and the kind the
// opponent showed last (0 before it has shown one).
struct ScriptedPlayer {
    int classNumber;
    int strongKind;
    int path;
    int opponentKind = 0;

    // Takes note of a report ("kind=N"); false for any other answer.
    bool noteReport(std::string_view answer);
    // The number that the script's rule for `answer` gives; throws where it has none, or a rule names
    // what the player does not know.
    int number(const CampaignScript& script, std::string_view answer) const;

  private:
    int valueOf(std::string_view value) const;
    bool holds(std::string_view condition) const;
};

} // namespace kestrava::e2e
