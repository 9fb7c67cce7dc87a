#include "wintext/WideText.h"

#include <algorithm>
#include <climits>

#include <windows.h>

void AppendAnsiAsWide(std::wstring& wide, std::string_view text) {
    // The calls take int lengths; a longer text goes in slices.
    while (!text.empty()) {
        const int bytes = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX / 2));
        const int units = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text.data(), bytes, nullptr, 0);
        const std::size_t old = wide.size();
        wide.resize(old + static_cast<std::size_t>(units));
        MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text.data(), bytes, wide.data() + old, units);
        text.remove_prefix(static_cast<std::size_t>(bytes));
    }
}

std::wstring AnsiToWide(std::string_view text) {
    std::wstring wide;
    AppendAnsiAsWide(wide, text);
    return wide;
}

std::string WideToAnsi(std::wstring_view text) {
    std::string bytes;
    while (!text.empty()) {
        int units = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX / 4));
        // Keep a surrogate pair together across slices.
        if (units < static_cast<int>(text.size()) && IS_HIGH_SURROGATE(text[units - 1])) --units;
        const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
        const std::size_t old = bytes.size();
        bytes.resize(old + static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_ACP, 0, text.data(), units, bytes.data() + old, size, nullptr, nullptr);
        text.remove_prefix(static_cast<std::size_t>(units));
    }
    return bytes;
}

std::wstring ThroughAnsi(std::wstring_view text) {
    return AnsiToWide(WideToAnsi(text));
}
