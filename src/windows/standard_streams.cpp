// The program's messages through the game's own output path, and the README, which the game comes with.
#include "console/standard_streams.hpp"
#include "windows/console_output.hpp"

#include <windows.h>

#include <streambuf>

namespace kestrava {
namespace {

// Unbuffered: every piece goes out at once, so a message and the game's text never change places.
class HandleBuffer : public std::streambuf {
  public:
    explicit HandleBuffer(DWORD standardHandle) : standardHandle_(standardHandle) {}

  protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        const std::string_view piece(text, static_cast<std::size_t>(count));
        return writeToHandle(GetStdHandle(standardHandle_), piece) ? count : 0;
    }

    int_type overflow(int_type letter) override {
        if (traits_type::eq_int_type(letter, traits_type::eof())) {
            return traits_type::not_eof(letter);
        }
        const char byte = traits_type::to_char_type(letter);
        return xsputn(&byte, 1) == 1 ? letter : traits_type::eof();
    }

  private:
    DWORD standardHandle_;
};

} // namespace

std::ostream& standardOutput() {
    static HandleBuffer buffer(STD_OUTPUT_HANDLE);
    static std::ostream stream(&buffer);
    return stream;
}

std::ostream& standardError() {
    static HandleBuffer buffer(STD_ERROR_HANDLE);
    static std::ostream stream(&buffer);
    return stream;
}

const std::string_view furtherReading = "README.md";

} // namespace kestrava
