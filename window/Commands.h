#pragma once
// The commands of the toolbar, the shortcut keys and the context menu, by id.
#include <windows.h>

// Carries out the command `id` (IDM_...); any other id does nothing. A command that runs
// out of memory on a huge text stops there and leaves both boxes as they were.
void RunCommand(unsigned id);

// The box that CopyAll and Clear act on: the code box if it has the keyboard focus,
// otherwise the word box, also when the toolbar or no window of ours has it.
HWND FocusedBox();
