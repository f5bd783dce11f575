// Stages, level advancement and the epilogue, in the campaign's fixed order.
#include "campaign/campaign.hpp"

#include "campaign/epilogue.hpp"
#include "campaign/level_up.hpp"
#include "combat/duel.hpp"
#include "combat/opponent_selection.hpp"
#include "combat/stage_threshold.hpp"

namespace kestrava {
namespace {

// Duels until the hero's experience reaches the stage's threshold; every stage has at least one.
void playStage(ClassCharacters& classes, const Character& hero) {
    do {
        selectOpponent(hero);
        fightDuel(classes.punk, classes.korpo, classes.nomad);
    } while (hero.experience < stageThreshold(hero.level));
}

} // namespace

void playCampaign(ClassCharacters& classes) {
    Character& hero = heroOf(classes);
    playStage(classes, hero);
    for (const std::int32_t nextLevel : {2, 3}) {
        hero.level = nextLevel;
        levelUp(hero);
        playStage(classes, hero);
    }
    playEpilogue();
}

} // namespace kestrava
