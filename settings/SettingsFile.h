#pragma once
// The settings file beside the program: section "All", ten keys, read and written with
// the system's profile functions. It knows nothing of windows: window/ applies what it
// reads and hands it what to write.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct WindowGeometry {
    std::int32_t left = 0;  // outer rectangle, screen pixels
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

struct StoredSettings {
    std::optional<WindowGeometry> geometry;  // always read; written only when present
    std::wstring fontName;
    std::wstring fileName;
    std::int32_t fontSize = 0;
    std::int32_t fontAttr = 0;
    std::int32_t allowNumbers = 0;
    std::int32_t caseSensitive = 0;
};

// The settings file of the program file at `programPath`: beside it and named after it.
std::wstring SettingsFileOf(std::wstring_view programPath);

// Every key in the order Left, Top, Width, Height, FontName, FileName, FontSize,
// FontAttr, AllowNumbers, CaseSensitive; a missing key gives its default, a present but
// empty one empty text or 0; texts are cut to 259 units. Creates nothing.
StoredSettings ReadSettingsFile(const std::wstring& path);

// Writes every key in the same order, the four of the geometry only when it is present;
// the file is created as needed. The outcome is not examined.
void WriteSettingsFile(const std::wstring& path, const StoredSettings& settings);
