// A console of its own for kestrava.exe under test: sized as a player's would be, written to as cmd does
// before the game, typed into as the keyboard does, and read back cell by cell from the buffer the console
// shows. Driven line by line on its standard input, it answers on its standard output; both stay pipes,
// while the game gets the console.
#include "windows/wide_text.hpp"

#include <windows.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using kestrava::toUtf8;
using kestrava::toWide;

HANDLE consoleInput = INVALID_HANDLE_VALUE;
HANDLE consoleOutput = INVALID_HANDLE_VALUE;
PROCESS_INFORMATION game{};

// Inherited, so that the game gets them as its standard handles.
HANDLE openConsole(const wchar_t* name) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                       OPEN_EXISTING, 0, nullptr);
}

void openConsoleHandles() {
    consoleInput = openConsole(L"CONIN$");
    consoleOutput = openConsole(L"CONOUT$");
}

// Each request reads and sizes the buffer shown at the time, the game's own one included.
void openShownBuffer() {
    CloseHandle(consoleOutput);
    consoleOutput = openConsole(L"CONOUT$");
}

CONSOLE_SCREEN_BUFFER_INFO bufferInfo() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(consoleOutput, &info);
    return info;
}

// "size COLUMNS ROWS BUFFER_ROWS": a window of COLUMNS x ROWS over a buffer as wide, BUFFER_ROWS high.
std::string setSize(SHORT columns, SHORT rows, SHORT bufferRows) {
    const SMALL_RECT tiny{0, 0, 0, 0};
    SetConsoleWindowInfo(consoleOutput, TRUE, &tiny);
    const bool buffer = SetConsoleScreenBufferSize(consoleOutput, COORD{columns, bufferRows}) != 0;
    const SMALL_RECT window{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
    const bool shown = SetConsoleWindowInfo(consoleOutput, TRUE, &window) != 0;
    return buffer && shown ? "ok" : "refused";
}

std::string describe() {
    const CONSOLE_SCREEN_BUFFER_INFO info = bufferInfo();
    DWORD inputMode = 0;
    DWORD outputMode = 0;
    GetConsoleMode(consoleInput, &inputMode);
    GetConsoleMode(consoleOutput, &outputMode);
    std::wstring title(1024, L'\0');
    title.resize(GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size())));
    CONSOLE_SCREEN_BUFFER_INFOEX colours{};
    colours.cbSize = sizeof colours;
    GetConsoleScreenBufferInfoEx(consoleOutput, &colours);
    std::ostringstream out;
    out << "cursor " << info.dwCursorPosition.X << "," << info.dwCursorPosition.Y << " buffer "
        << info.dwSize.X << "x" << info.dwSize.Y << " window " << info.srWindow.Left << ","
        << info.srWindow.Top << "," << info.srWindow.Right << "," << info.srWindow.Bottom << " attribute "
        << info.wAttributes << " largest " << GetLargestConsoleWindowSize(consoleOutput).X << " input-mode "
        << inputMode << " output-mode " << outputMode << " palette";
    for (const int index : {0, 2, 4, 6}) {
        out << (index == 0 ? " " : ",") << colours.ColorTable[index];
    }
    out << " title " << toUtf8(title);
    return out.str();
}

// The rows of the buffer from `top`, `count` of them, as UTF-8 text and as attributes in hex.
std::string rows(SHORT top, SHORT count, bool attributes) {
    const CONSOLE_SCREEN_BUFFER_INFO info = bufferInfo();
    std::ostringstream out;
    for (SHORT row = top; row < top + count && row < info.dwSize.Y; ++row) {
        const auto width = static_cast<DWORD>(info.dwSize.X);
        DWORD read = 0;
        if (attributes) {
            std::vector<WORD> cells(width);
            ReadConsoleOutputAttribute(consoleOutput, cells.data(), width, COORD{0, row}, &read);
            for (DWORD i = 0; i < read; ++i) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", cells[i] & 0xff);
                out << hex;
            }
        } else {
            std::wstring cells(width, L' ');
            ReadConsoleOutputCharacterW(consoleOutput, cells.data(), width, COORD{0, row}, &read);
            out << toUtf8(cells.substr(0, read));
        }
        out << "\n";
    }
    return out.str();
}

KEY_EVENT_RECORD keyEvent(bool down, WORD virtualKey, wchar_t unit, DWORD controls) {
    KEY_EVENT_RECORD key{};
    key.bKeyDown = down;
    key.wRepeatCount = 1;
    key.wVirtualKeyCode = virtualKey;
    key.uChar.UnicodeChar = unit;
    key.dwControlKeyState = controls;
    return key;
}

// A line as cmd writes it, at the cursor.
std::string print(const std::string& line) {
    const std::wstring text = toWide(line) + L"\r\n";
    DWORD written = 0;
    return WriteConsoleW(consoleOutput, text.data(), static_cast<DWORD>(text.size()), &written, nullptr)
               ? "ok"
               : "failed";
}

// Each letter as its key's down and up; "\r" is Enter, "\x1a" Ctrl-Z, "\x03" Ctrl+C, "\x1b" Escape,
// "\b" Backspace.
void type(const std::wstring& keys) {
    std::vector<INPUT_RECORD> events;
    for (const wchar_t letter : keys) {
        WORD virtualKey = 0;
        DWORD controls = 0;
        switch (letter) {
        case L'\r':
            virtualKey = VK_RETURN;
            break;
        case 0x1a:
            virtualKey = 'Z';
            controls = LEFT_CTRL_PRESSED;
            break;
        case 0x03:
            virtualKey = 'C';
            controls = LEFT_CTRL_PRESSED;
            break;
        case 0x1b:
            virtualKey = VK_ESCAPE;
            break;
        case L'\b':
            virtualKey = VK_BACK;
            break;
        default:
            virtualKey = static_cast<WORD>(LOBYTE(VkKeyScanW(letter)));
        }
        for (const bool down : {true, false}) {
            INPUT_RECORD record{};
            record.EventType = KEY_EVENT;
            record.Event.KeyEvent = keyEvent(down, virtualKey, letter, controls);
            events.push_back(record);
        }
    }
    DWORD written = 0;
    WriteConsoleInputW(consoleInput, events.data(), static_cast<DWORD>(events.size()), &written);
}

std::string start(const std::string& commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = consoleInput;
    startup.hStdOutput = consoleOutput;
    startup.hStdError = consoleOutput;
    std::wstring line = toWide(commandLine);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &game)) {
        return "failed " + std::to_string(GetLastError());
    }
    return "ok";
}

std::string waitForExit(DWORD milliseconds) {
    if (WaitForSingleObject(game.hProcess, milliseconds) != WAIT_OBJECT_0) {
        return "running";
    }
    DWORD status = 0;
    GetExitCodeProcess(game.hProcess, &status);
    return "exited " + std::to_string(status);
}

std::string processCount() {
    DWORD processes[8];
    return std::to_string(GetConsoleProcessList(processes, 8));
}

std::string answer(const std::string& line) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::string rest;
    std::getline(words >> std::ws, rest);
    if (command == "size" || command == "info" || command == "text" || command == "attributes" ||
        command == "print") {
        openShownBuffer();
    }
    if (command == "size") {
        int columns = 0, windowRows = 0, bufferRows = 0;
        std::istringstream(rest) >> columns >> windowRows >> bufferRows;
        return setSize(static_cast<SHORT>(columns), static_cast<SHORT>(windowRows),
                       static_cast<SHORT>(bufferRows));
    }
    if (command == "info") {
        return describe();
    }
    if (command == "text" || command == "attributes") {
        int top = 0, count = 0;
        std::istringstream(rest) >> top >> count;
        return rows(static_cast<SHORT>(top), static_cast<SHORT>(count), command == "attributes") + ".";
    }
    if (command == "type" || command == "type-detach") {
        // The keys' UTF-8 bytes in hex, so that Enter and Ctrl-Z travel in one line.
        std::string keys;
        for (std::size_t i = 0; i + 1 < rest.size(); i += 2) {
            keys += static_cast<char>(std::stoi(rest.substr(i, 2), nullptr, 16));
        }
        type(toWide(keys));
        // Letting go of the console right after the keys, before the game has read them.
        return command == "type" || FreeConsole() ? "ok" : "failed";
    }
    if (command == "print") {
        return print(rest);
    }
    if (command == "start") {
        return start(rest);
    }
    if (command == "exit") {
        return waitForExit(static_cast<DWORD>(std::stoul(rest)));
    }
    if (command == "processes") {
        return processCount();
    }
    if (command == "detach") {
        return FreeConsole() ? "ok" : "failed";
    }
    if (command == "attach") {
        if (!AttachConsole(game.dwProcessId)) {
            return "failed";
        }
        openConsoleHandles();
        return "ok";
    }
    return "unknown command";
}

} // namespace

// Ctrl+C typed for the game reaches every process of the console: the holder stays.
BOOL WINAPI keepHolding(DWORD /*event*/) {
    return TRUE;
}

int main() {
    // The pipes to the test stay; the console is a new one, a window of its own where there is a screen.
    const HANDLE requests = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE answers = GetStdHandle(STD_OUTPUT_HANDLE);
    FreeConsole();
    if (!AllocConsole()) {
        return 1;
    }
    openConsoleHandles();
    SetConsoleCtrlHandler(keepHolding, TRUE);
    std::string pending;
    for (;;) {
        char byte = 0;
        DWORD read = 0;
        if (!ReadFile(requests, &byte, 1, &read, nullptr) || read == 0) {
            break;
        }
        if (byte != '\n') {
            pending += byte;
            continue;
        }
        const std::string reply = answer(pending) + "\n";
        pending.clear();
        DWORD written = 0;
        WriteFile(answers, reply.data(), static_cast<DWORD>(reply.size()), &written, nullptr);
    }
    if (game.hProcess != nullptr) {
        TerminateProcess(game.hProcess, 1);
    }
    return 0;
}
