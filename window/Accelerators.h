#pragma once
// The shortcut keys of the main window.

// Makes the table of shortcut keys and attaches it to the main window, replacing any
// earlier table; from the loop's next turn on the keys send their commands.
void BuildAccelerators();
