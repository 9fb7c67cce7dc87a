#pragma once
// Helpers for tests that build the real main window in this process.
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

// Runs the steps one per timer tick (a thread timer, dispatched by whichever message loop
// is running), starting once a loop turns. If the main window still exists a few seconds
// after the last step, it is destroyed and the test fails, so a loop that does not end
// cannot hang the run. Returns a counter of the steps run so far.
const size_t& ScheduleSteps(std::vector<std::function<void()>> steps);

// Removes every waiting message of this thread.
void DrainMessages();

std::wstring ClassOf(HWND window);
std::wstring TextOf(HWND window);  // by WM_GETTEXT

// Position and size of a control in its parent's client coordinates.
RECT PlaceOf(HWND control);

// What one CreateWindowEx call asked for, as a CBT hook sees it before the window exists.
struct Creation {
    std::wstring windowClass;
    std::wstring text;
    DWORD style;
    DWORD exStyle;
    int x, y, width, height;
    HWND parent;
    INT_PTR id;  // the menu argument, which is the id of a child
};

// Runs build and returns every window creation of this thread during it, in order.
std::vector<Creation> RecordCreations(const std::function<void()>& build);
