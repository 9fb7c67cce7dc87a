#pragma once
// The toolbar of the main window, with its pictures and buttons.

// Adds the toolbar to the main window, loads the ten pictures into its image list and
// appends the twelve buttons with their captions.
void BuildToolbar();

// Shows the two switches, AllowNumbers and CaseSensitive, as checked or unchecked buttons.
// Posted, not sent: the buttons change on the loop's next turn.
void UpdateToggleButtons();
