#pragma once
// The fixed start of the main window's caption: the title and the version text.
#include <string_view>

inline constexpr std::string_view kCaptionTitle = "Glossmill  v";
inline constexpr std::string_view kVersionText = "1.0";
