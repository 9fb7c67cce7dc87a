// Entry point of glossmill.exe: process start and end around ProgramMain.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "window/ProgramMain.h"
#include "window/WindowEngine.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CoInitialize(nullptr);
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    WindowEngine();  // the code page's case mappings and the cores, read once for the whole run
    const int exitCode = ProgramMain();
    CoUninitialize();
    ExitProcess(static_cast<UINT>(exitCode));
}
