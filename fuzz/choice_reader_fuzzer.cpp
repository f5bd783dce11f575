// Fuzzes the number reader against the C++ input stream it imitates: typed input arrives in pieces of any
// size, and every read must give the stream's number, end where the stream ends, and ask for no more
// input than the stream needed to see.
#include "console/backend.hpp"
#include "console/choice_reader.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Typed input handed out one piece at a time, counting how often the reader asked for more.
class PiecesOfInput : public kestrava::ConsoleBackend {
  public:
    explicit PiecesOfInput(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}

    std::string whole() const {
        std::string whole;
        for (const auto& piece : pieces_) {
            whole += piece;
        }
        return whole;
    }
    std::size_t askedFor() const { return asked_; }
    // How many asks it takes to see the character at `position`: up to its piece, or past the end.
    std::size_t asksNeededToSee(std::size_t position) const {
        std::size_t start = 0;
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            start += pieces_[i].size();
            if (position < start) {
                return i + 1;
            }
        }
        return pieces_.size() + 1;
    }

    std::optional<std::string> readInput() override {
        ++asked_;
        if (asked_ > pieces_.size()) {
            return std::nullopt;
        }
        return pieces_[asked_ - 1];
    }
    void write(std::string_view) override {}
    void clearScreen() override {}
    bool waitForKey() override { return true; }
    void pauseFor(std::uint32_t) override {}
    void setTextColour(kestrava::ColourAttribute) override {}
    void setWindowTitle(std::string_view) override {}
    void applyWindowColours() override {}
    void startMusic(std::string_view) override {}

  private:
    std::vector<std::string> pieces_;
    std::size_t asked_ = 0;
};

// One read as the stream does it: a bad entry leaves the stream failed, and the next read first clears
// it and throws the rest of that line away.
struct StreamModel {
    explicit StreamModel(const std::string& typed) : stream(typed) { stream.imbue(std::locale::classic()); }

    struct Read {
        bool ended = false;
        std::int32_t number = 0;
        std::size_t nextUnread = 0; // where the next read starts: the first character the stream did not take
    };

    Read read() {
        if (lastFailed) {
            stream.clear();
            stream.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        }
        Read result;
        stream >> std::ws;
        if (stream.peek() == std::char_traits<char>::eof()) {
            result.ended = true;
        } else {
            int number = 0;
            stream >> number;
            result.number = number;
        }
        lastFailed = stream.fail();
        stream.clear(); // where it stopped can only be asked of a stream in good order
        result.nextUnread = static_cast<std::size_t>(stream.tellg());
        return result;
    }

    std::istringstream stream;
    bool lastFailed = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    std::vector<std::string> pieces;
    while (provider.remaining_bytes() > 0) {
        const auto length = provider.ConsumeIntegralInRange<std::size_t>(1, 24);
        std::string piece = provider.ConsumeBytesAsString(length);
        if (!piece.empty()) {
            pieces.push_back(std::move(piece));
        }
    }
    PiecesOfInput input(std::move(pieces));
    StreamModel model(input.whole());
    kestrava::ChoiceReader reader;
    for (;;) {
        const StreamModel::Read expected = model.read();
        bool ended = false;
        std::int32_t number = 0;
        try {
            number = reader.read(input);
        } catch (const kestrava::InputEnded&) {
            ended = true;
        }
        if (ended != expected.ended || (!ended && number != expected.number)) {
            std::abort();
        }
        // Asking for a piece the stream did not need would wait for the player in vain.
        if (input.askedFor() != input.asksNeededToSee(expected.nextUnread)) {
            std::abort();
        }
        if (ended) {
            return 0;
        }
    }
}
