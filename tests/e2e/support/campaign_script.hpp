// The scripted campaign player's answers, read from tests/campaign_answers.tsv, which the campaign
// players of every edition share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrava::e2e {

// One thing the player reacts to: the text on the screen that announces it, and how it answers.
struct ScriptedEvent {
    std::string
        name; // key, class, attack, defence, attack-reask, shield-reask, skill, path, sign-off, report
    std::string answer; // any-key, class, strike, guard, skill, path, done or kind=N
    std::string text;
};

// Every event of the script in its order; throws when the file cannot be read or a line is not three
// fields.
std::vector<ScriptedEvent> readCampaignScript(const std::string& path);

// What the player knows: its class, its strong attack kind, the ending it takes, and the kind the
// opponent showed last (0 before it has shown one). Within one second every draw repeats, so the
// opponent keeps that kind: strike with another, defend with that one.
struct ScriptedPlayer {
    int classNumber;
    int strongKind;
    int path;
    int opponentKind = 0;

    // Takes note of a report ("kind=N"); false for any other answer.
    bool noteReport(std::string_view answer);
    // The number that answers a prompt: class, strike, guard, skill or path; throws for any other answer.
    int number(std::string_view answer) const;
};

} // namespace kestrava::e2e
