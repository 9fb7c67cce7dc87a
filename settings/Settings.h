#pragma once
// The settings file beside the program: the window's place and size, the font, the code
// file and the two switches, kept between runs.
#include <string_view>

// "get": reads every setting (a missing key gives its default), places and sizes the main
// window and fills AppState; creates nothing. "save": writes them back, the geometry only
// while the window is neither maximised nor minimised. Any other text does nothing.
void Settings(std::string_view action);
