// The ask-again loop shared by the class menu and the path menu.
#include "campaign/menu_choice.hpp"

#include "console/operations.hpp"

namespace kestrava {

void readMenuChoice(std::int32_t& choice, std::int32_t first, std::int32_t last, std::string_view reaskText) {
    offerChoices(first, last);
    for (;;) {
        choice = readChoice();
        writeLineEnds();
        if (choice >= first && choice <= last) {
            return;
        }
        writeText(reaskText);
    }
}

} // namespace kestrava
