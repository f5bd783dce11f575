// The command line's answers: the usage, the version and the refusal of anything else.
#include "campaign/command_line.hpp"

#include <string>
#include <string_view>

namespace kestrava {
namespace {

constexpr int answeredStatus = 0;
constexpr int notWrittenStatus = 1;
constexpr int badArgumentStatus = 2;

constexpr std::string_view usage =
    "Użycie: kestrava [--help | --version]\n"
    "Usage:  kestrava [--help | --version]\n"
    "\n"
    "Turowa gra areny w terminalu. Bez argumentów zaczyna się gra.\n"
    "A turn-based arena game for the terminal. Without arguments the game starts.\n"
    "\n"
    "  --help     pokazuje ten opis / shows this usage\n"
    "  --version  pokazuje wersję / shows the version\n"
    "\n"
    "Więcej / more: ";

// A typed argument may hold anything: control characters are shown as '?' so the error stays one line
// and cannot drive the terminal.
std::string printable(std::string_view argument) {
    std::string shown(argument);
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
            c = '?';
        }
    }
    return shown;
}

int answer(std::string_view text, const MessageWriter& out, const MessageWriter& err) {
    if (!out(text)) {
        err("kestrava: nie udało się wypisać odpowiedzi (could not write the answer)\n");
        return notWrittenStatus;
    }
    return answeredStatus;
}

} // namespace

std::optional<int> answerCommandLine(int argc, const char* const argv[], const MessageWriter& out,
                                     const MessageWriter& err, std::string_view furtherReading) {
    if (argc <= 1) {
        return std::nullopt;
    }
    const std::string_view first = argv[1];
    if (argc == 2 && first == "--help") {
        return answer(std::string(usage) + std::string(furtherReading) + "\n", out, err);
    }
    if (argc == 2 && first == "--version") {
        return answer("kestrava " KESTRAVA_VERSION "\n", out, err);
    }
    // The first argument that cannot stand where it is: an unknown one, or one after a known one.
    const bool firstKnown = first == "--help" || first == "--version";
    const std::string_view unexpected = firstKnown ? argv[2] : first;
    err("kestrava: nieoczekiwany argument „" + printable(unexpected) +
        "” (unexpected argument); zobacz / see: kestrava --help\n");
    return badArgumentStatus;
}

} // namespace kestrava
