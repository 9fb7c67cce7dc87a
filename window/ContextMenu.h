#pragma once
// The popup menu of both boxes.

// Makes the popup menu and stores it in AppState.ContextMenu. Its items send their
// commands as WM_COMMAND to the menu's owner window.
void BuildContextMenu();
