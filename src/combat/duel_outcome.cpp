// Experience after a won or a lost duel.
#include "combat/duel_outcome.hpp"

#include "combat/game_random.hpp"
#include "combat/stage_threshold.hpp"
#include "console/operations.hpp"

namespace kestrava {
namespace {

// Shows the hero's experience against the threshold of the current stage, e.g. "35 / 100".
void writeStanding(const Character& hero) {
    writeText("Posiadasz obecnie ");
    writeNumber(hero.experience);
    writeText(" / ");
    writeNumber(stageThreshold(hero.level));
    writeLine(" punktów doświadczenia.", 2);
}

} // namespace

void settleWin(Character& hero, std::int32_t worth) {
    writeLine("Wygrałeś to starcie...", 2);
    // With a non-negative draw the gain runs from worth + 1 to 2 × worth; for worth 20 that is 21
    // to 40.
    const std::int32_t gain = worth + nextRandom() % worth + 1;
    hero.experience += gain;
    writeText("Otrzymałeś ");
    writeNumber(gain);
    writeText(" punktów doświadczenia. ");
    writeStanding(hero);
}

void settleLoss(Character& hero, std::int32_t worth) {
    writeLine("Przegrałeś to starcie...", 2);
    // Integer halving: worth 20 gives half 10, so with a non-negative draw the loss runs from 11
    // to 20.
    const std::int32_t half = worth / 2;
    const std::int32_t loss = half + nextRandom() % half + 1;
    const std::int32_t remaining = hero.experience - loss;
    // When the loss exceeds the hero's experience, the experience is set to 0 instead of going
    // negative.
    if (remaining < 0) {
        // Clamped: the line leaves out how much was lost.
        hero.experience = 0;
    } else {
        hero.experience = remaining;
        writeText("Straciłeś ");
        writeNumber(loss);
        writeText(" punktów doświadczenia. ");
    }
    writeStanding(hero);
}

} // namespace kestrava
