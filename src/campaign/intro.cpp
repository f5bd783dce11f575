// The intro's texts and pacing.
#include "campaign/intro.hpp"

#include "campaign/paced_text.hpp"
#include "console/operations.hpp"

namespace kestrava {
namespace {

// The last line's three line ends leave space under the screen before the key wait.
constexpr PacedLine arenaCall[] = {
    {"Witaj Samuraju!", 2, 1500},
    {"Czip Vesper który masz w głowie od czasów wydarzeń w Kelvora Tower jest tykającą bombą.", 1, 3000},
    {"Nie wiesz kiedy Twój marny żywot się skończy.", 1, 3000},
    {"Nie możesz czekać, musisz wziąć sprawy w swoje ręce.", 1, 3000},
    {"Czas zmierzyć się na arenie, aby zdobyć szanse na uratowanie swojego życia...", 3, 3000},
};

// The first line's pause is 4 seconds and the rest 3 each, 19 seconds in all.
constexpr PacedLine enemies[] = {
    {"Walka odbywać się będzie w turach, w każdej turze oko w oko, sam na sam, Ty ze swoim wrogiem...", 1,
     4000},
    {"A tutaj wrogiem jest każdy, nieważne czy Punk, Nomad czy Korpo szczur... KAŻDY!", 2, 3000},
    {"Jednak nie powinno być dla Ciebie obojętne z kim walczysz:", 1, 3000},
    {"- PUNK jest niezwykle silny podczas walki w zwarciu, w końcu wychowała go ulica,", 1, 3000},
    {"- NOMADZI to urodzeni myśliwi, skrytobójcy, unikaj z nimi walki na dystans,", 1, 3000},
    {"- KORPO to tęgie głowy do hakowania, z łatwością mogą wypalić Ci synapsy.", 2, 3000},
};

// Four 1.5-second pauses for the short list lines and four 3-second ones for the rules, 18 seconds
// in all.
constexpr PacedLine combatRules[] = {
    {"Zadawanie obrażeń odbywa się na trzech płaszczyznach:", 1, 1500},
    {"- walka wręcz,", 1, 1500},
    {"- walka na dystans,", 1, 1500},
    {"- hakowanie.", 2, 1500},
    {"Sparować atak możesz tylko wtedy, kiedy w danej turze przygotujesz obronę adekwatną do ataku wroga.", 1,
     3000},
    {"Aby wróg nie zadał Ci obrażeń twoje punkty obrony w danym obszarze muszą być większe od punktów obrony "
     "ataku przeciwnika.",
     1, 3000},
    {"Jednak skuteczność obrony i ataku jest, zarówno dla Ciebie jak i dla przeciwników, zmienna w pewnym "
     "zakresie,  w końcu nikt nie jest robotem...",
     2, 3000},
    {"...w całości robotem.", 2, 3000},
};

// The last screen before the greetings; the key wait and clear come from the loop below.
constexpr PacedLine farewell[] = {
    {"Wiesz już chyba wszystko o tym przykrym świecie.", 1, 1500},
    {"Czas brać sprawy  w swoje ręce i wyrwać się ze szponów śmierci.", 2, 2000},
    {"DO DZIEŁA SAMURAJU!", 2, 1500},
};

// Each greeting replaces the one before; the last one stays.
constexpr PacedLine greetings[] = {
    {"Goooog mooornig Vietnam...", 1, 1500},
    {"Sory, nie ten scenariusz...", 1, 1500},
    {"Dzień dobry DUSKPORT!", 2, 1500},
};

} // namespace

void playIntro() {
    using Screen = std::span<const PacedLine>;
    // Each of these four screens is written, then waits for a key, then is cleared; the greetings
    // are handled apart because they are never cleared at the end.
    for (const Screen screen : {Screen{arenaCall}, Screen{enemies}, Screen{combatRules}, Screen{farewell}}) {
        writePaced(screen);
        waitForKey();
        clearScreen();
    }
    // The greetings are written one line at a time so a clear can fall between them.
    const Screen lastScreen{greetings};
    for (std::size_t i = 0; i < lastScreen.size(); ++i) {
        // Clearing only before the second and third greeting leaves the third on screen: at i = 0
        // the first is written, at i = 1 it is cleared and the second written, and so on.
        if (i > 0) {
            clearScreen();
        }
        // A one-line subspan, so writePaced gives just this greeting its line ends and its
        // 1.5-second pause.
        writePaced(lastScreen.subspan(i, 1));
    }
}

} // namespace kestrava
