// What the program answers on the command line, before any of the game starts.
#include "campaign/command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrava {
namespace {

// A writer that keeps what it is given, as a terminal would show it.
MessageWriter keptIn(std::string& kept) {
    // The lambda captures kept by reference, so the string must outlive the writer. Returning true
    // reports every write as done.
    return [&kept](std::string_view text) {
        kept += text;
        return true;
    };
}

// A status of nullopt means the game should start. Any other value is the exit status.
struct Answer {
    std::optional<int> status;
    std::string out;
    std::string err;
};

Answer answerFor(std::vector<const char*> arguments) {
    // This prepends argv[0] because answerCommandLine takes a full argv. The last argument, "man
    // kestrava", is the pointer printed at the end of the help text.
    arguments.insert(arguments.begin(), "kestrava");
    Answer answer;
    answer.status = answerCommandLine(static_cast<int>(arguments.size()), arguments.data(),
                                      keptIn(answer.out), keptIn(answer.err), "man kestrava");
    return answer;
}

std::string refusal(std::string_view shown) {
    // The expected error line names the refused argument between „ and ” quotes, in Polish and
    // then in English.
    return "kestrava: nieoczekiwany argument „" + std::string(shown) +
           "” (unexpected argument); zobacz / see: kestrava --help\n";
}

TEST(CommandLine, NoArgumentsStartTheGameWithoutAWord) {
    EXPECT_EQ(answerFor({}).status, std::nullopt);
    EXPECT_EQ(answerFor({}).out + answerFor({}).err, "");

    std::string written;
    // An argc of 0 with a null argv is treated like no arguments: no output and nullopt.
    EXPECT_EQ(answerCommandLine(0, nullptr, keptIn(written), keptIn(written), "man kestrava"), std::nullopt)
        << "started with an empty argv";
    EXPECT_EQ(written, "");
}

TEST(CommandLine, HelpIsTheBilingualUsage) {
    const Answer help = answerFor({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("Użycie: kestrava [--help | --version]\n"
                                     "Usage:  kestrava [--help | --version]\n"))
        << help.out;
    EXPECT_TRUE(help.out.ends_with("Więcej / more: man kestrava\n")) << help.out;
}

TEST(CommandLine, VersionIsTheProjectVersion) {
    EXPECT_EQ(answerFor({"--version"}).status, 0);
    EXPECT_EQ(answerFor({"--version"}).out, "kestrava " KESTRAVA_VERSION "\n");
    EXPECT_EQ(answerFor({"--version"}).err, "");
}

TEST(CommandLine, AnythingElseIsRefusedOnOneLineWithStatus2) {
    // The shown value is what should appear in the refusal. Only the first argument that cannot be
    // answered is named. In the escaped case, the newline, ESC and DEL each become '?', so
    // "a\nb\x1b[2Jc\x7f" is shown as "a?b?[2Jc?".
    const struct {
        std::vector<const char*> arguments;
        std::string_view shown;
    } cases[] = {
        {{"-h"}, "-h"},
        {{"--Help"}, "--Help"},
        {{"--version=1"}, "--version=1"},
        {{"help"}, "help"},
        {{""}, ""},
        {{"--"}, "--"},
        {{"--help", "--version"}, "--version"}, // one answer at a time
        {{"--version", "x"}, "x"},
        {{"-x", "--help"}, "-x"},
        {{"a\nb\x1b[2Jc\x7f"}, "a?b?[2Jc?"}, // stays one line and cannot clear the screen
        {{"żółw"}, "żółw"},
    };
    for (const auto& c : cases) {
        const Answer refused = answerFor(c.arguments);
        EXPECT_EQ(refused.status, 2) << c.shown;
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, refusal(c.shown));
    }
}

TEST(CommandLine, AnAnswerThatCannotBeWrittenIsAFailure) {
    // A writer that returns false must turn an otherwise successful answer into status 1, with the
    // failure reported on err.
    const MessageWriter fullDisk = [](std::string_view) { return false; }; // or a closed pipe
    std::string err;
    const char* const argv[] = {"kestrava", "--version"};
    EXPECT_EQ(answerCommandLine(2, argv, fullDisk, keptIn(err), "man kestrava"), 1);
    EXPECT_EQ(err, "kestrava: nie udało się wypisać odpowiedzi (could not write the answer)\n");
}

} // namespace
} // namespace kestrava
