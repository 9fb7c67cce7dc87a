// Entry point of glossmill.exe: process start and end around ProgramMain.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "window/ProgramMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CoInitialize(nullptr);
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    const int exitCode = ProgramMain();
    CoUninitialize();
    ExitProcess(static_cast<UINT>(exitCode));
}
