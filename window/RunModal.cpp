// The main window's modal loop.
#include "window/DialogFrame.h"

#include <windows.h>

namespace {

void HandleMessage(HWND window, MSG& message) {
    // Shortcut keys first, so that they work while a box has the focus.
    if (DialogFrame.Accelerators &&
        TranslateAcceleratorW(window, DialogFrame.Accelerators, &message)) {
        return;
    }
    if (IsDialogMessageW(window, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

void RunModal(HWND window, DialogCallback callback) {
    SetForegroundWindow(window);

    // Initialise and lay out before the window is first shown; the results do not matter.
    CallCallback(callback, window, WM_INITDIALOG, reinterpret_cast<WPARAM>(window), 0);
    RECT client{};
    GetClientRect(window, &client);
    CallCallback(callback, window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));

    DialogFrame.Callback = callback;
    ShowWindow(window, DialogFrame.ShowCommand);

    // Polling rather than GetMessage: WM_QUIT has no meaning here, only the window's end.
    for (;;) {
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            Sleep(1);
            continue;
        }
        if (!IsWindow(window)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            return;
        }
        HandleMessage(window, message);
        if (!IsWindow(window)) return;
    }
}
