// The shared campaign script read line by line, and the player's reckoning of its answers.
#include "campaign_script.hpp"

#include <fstream>
#include <stdexcept>
#include <utility>

namespace kestrava::e2e {

// Skips blank lines and lines starting with '#', and demands exactly two tabs. A line named "rule"
// is stored under its answer field, with its text as the choices, and a later rule for the same
// answer replaces an earlier one; every other line becomes an event, kept in file order.
CampaignScript readCampaignScript(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read the campaign script " + path);
    }
    CampaignScript script;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const auto firstTab = line.find('\t');
        // When there is no first tab, `firstTab + 1` wraps around to 0, but the check below
        // rejects the line anyway.
        const auto secondTab = line.find('\t', firstTab + 1);
        if (firstTab == std::string::npos || secondTab == std::string::npos ||
            line.find('\t', secondTab + 1) != std::string::npos) {
            throw std::runtime_error("not three fields in the campaign script: " + line);
        }
        ScriptedEvent event{line.substr(0, firstTab), line.substr(firstTab + 1, secondTab - firstTab - 1),
                            line.substr(secondTab + 1)};
        if (event.name == "rule") {
            script.rules[event.answer] = event.text;
        } else {
            script.events.push_back(std::move(event));
        }
    }
    return script;
}

// For example, "kind=3" sets `opponentKind` to 3; std::stoi throws when no number follows the
// prefix.
bool ScriptedPlayer::noteReport(std::string_view answer) {
    constexpr std::string_view report = "kind=";
    if (!answer.starts_with(report)) {
        return false;
    }
    opponentKind = std::stoi(std::string(answer.substr(report.size())));
    return true;
}

// Choices are separated by ", ", and each is either a bare value or "value if condition". For
// example, with `opponentKind` 0, "next if opponent, strong" skips its first choice and gives
// `strongKind`.
int ScriptedPlayer::number(const CampaignScript& script, std::string_view answer) const {
    const auto rule = script.rules.find(answer);
    if (rule == script.rules.end()) {
        throw std::runtime_error("no rule answers " + std::string(answer));
    }
    // The first choice whose condition holds.
    for (std::string_view choices = rule->second;;) {
        const auto comma = choices.find(", ");
        const auto choice = choices.substr(0, comma);
        const auto condition = choice.find(" if ");
        // With no " if ", `condition` is npos and `substr(0, npos)` takes the whole choice as the
        // value.
        if (condition == std::string_view::npos || holds(choice.substr(condition + 4))) {
            return valueOf(choice.substr(0, condition));
        }
        if (comma == std::string_view::npos) {
            throw std::runtime_error("no choice holds for " + std::string(answer));
        }
        choices.remove_prefix(comma + 2);
    }
}

// A value is a known name with an optional "+N"; for example, "class+1" gives 3 for class 2.
// "next" cycles the strong kind, so 1 gives 2, 2 gives 3 and 3 gives 1.
int ScriptedPlayer::valueOf(std::string_view value) const {
    const auto plus = value.find('+');
    const auto name = value.substr(0, plus);
    const int added = plus == std::string_view::npos ? 0 : std::stoi(std::string(value.substr(plus + 1)));
    const std::pair<std::string_view, int> known[] = {{"class", classNumber},
                                                      {"path", path},
                                                      {"strong", strongKind},
                                                      {"next", strongKind % 3 + 1},
                                                      {"opponent", opponentKind}};
    for (const auto& [knownName, number] : known) {
        if (knownName == name) {
            return number + added;
        }
    }
    throw std::runtime_error("the player knows no " + std::string(name));
}

// "a=b" compares the values of both sides, so each side must be a known name, as in
// "opponent=next"; a bare name holds when its value is non-zero.
bool ScriptedPlayer::holds(std::string_view condition) const {
    const auto equals = condition.find('=');
    return equals == std::string_view::npos
               ? valueOf(condition) != 0
               : valueOf(condition.substr(0, equals)) == valueOf(condition.substr(equals + 1));
}

} // namespace kestrava::e2e
