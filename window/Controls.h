#pragma once
// The child windows of the main window: the toolbar and the two boxes.
#include <string_view>

// Creates the control with this id (IDC_TOOLBAR, IDC_CODE or IDC_WORDS) in the main
// window, with the given ANSI text, and gives it the dialog's font.
void AddControl(int id, std::string_view text);
