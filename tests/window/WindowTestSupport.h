#pragma once
// Helpers for tests that build the real main window in this process.
#include <functional>
#include <string>
#include <vector>

#include <windows.h>

// Runs the steps one per timer tick (a thread timer, dispatched by whichever message loop
// is running), starting once a loop turns; after the last step no more ticks come, so a
// loop that fails to end by itself gets no message to end on. A watchdog thread closes
// the main window if the loop has not ended 20 seconds after scheduling.
void ScheduleSteps(std::vector<std::function<void()>> steps);

struct StepsOutcome {
    size_t stepsRun;
    bool watchdogFired;  // the loop did not end by itself
};

// Call once the loop has returned.
StepsOutcome FinishSteps();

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
