#pragma once
// The main window as a dialog: its creation from an in-memory template, the dialog
// procedure that supplies the default handling, and the modal loop that runs it.
#include <cstdint>

#include <windows.h>

// The main window's callback. 0 means "not handled" and lets the default handling run;
// any other result ends the message with that result.
using DialogCallback = std::int32_t (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

struct DialogFrameRecord {
    DialogCallback Callback = nullptr;  // attached by RunModal
    HACCEL Accelerators = nullptr;      // translated by the loop; destroyed on close
    int ShowCommand = SW_SHOW;
    HFONT DialogFont = nullptr;         // the template's font, given to every control
};

extern DialogFrameRecord DialogFrame;

// Creates the hidden main window with a client area of 505 x 230 at (300, 300) and its
// first caption, stores it in AppState.MainDialog and fills DialogFrame. Returns the
// window, or nullptr if it could not be made.
HWND CreateMainDialog();

// Every call of the callback goes through here: an exception must not unwind through the
// system's dispatch, so one that escapes the callback ends the message with 0.
std::int32_t CallCallback(DialogCallback callback, HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam);

INT_PTR CALLBACK DialogFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Initialises the window through the callback, shows it, and runs the message loop until
// the window no longer exists. WM_QUIT does not end it.
void RunModal(HWND window, DialogCallback callback);
