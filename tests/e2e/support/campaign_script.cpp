// The shared campaign script read line by line, and the player's reckoning of its answers.
#include "campaign_script.hpp"

#include <fstream>
#include <stdexcept>

namespace kestrava::e2e {

std::vector<ScriptedEvent> readCampaignScript(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot read the campaign script " + path);
    }
    std::vector<ScriptedEvent> events;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.starts_with('#')) {
            continue;
        }
        const auto firstTab = line.find('\t');
        const auto secondTab = line.find('\t', firstTab + 1);
        if (firstTab == std::string::npos || secondTab == std::string::npos ||
            line.find('\t', secondTab + 1) != std::string::npos) {
            throw std::runtime_error("not three fields in the campaign script: " + line);
        }
        events.push_back({line.substr(0, firstTab), line.substr(firstTab + 1, secondTab - firstTab - 1),
                          line.substr(secondTab + 1)});
    }
    return events;
}

bool ScriptedPlayer::noteReport(std::string_view answer) {
    constexpr std::string_view report = "kind=";
    if (!answer.starts_with(report)) {
        return false;
    }
    opponentKind = std::stoi(std::string(answer.substr(report.size())));
    return true;
}

int ScriptedPlayer::number(std::string_view answer) const {
    if (answer == "class") {
        return classNumber;
    }
    if (answer == "strike") {
        return opponentKind == strongKind ? strongKind % 3 + 1 : strongKind;
    }
    if (answer == "guard") {
        return opponentKind != 0 ? opponentKind : strongKind;
    }
    if (answer == "skill") {
        return strongKind + 3; // every point to the strong attack
    }
    if (answer == "path") {
        return path;
    }
    throw std::runtime_error("no number answers " + std::string(answer));
}

} // namespace kestrava::e2e
