#include "window/Settings.h"

#include <exception>
#include <string>

#include <windows.h>

#include "helpers/Paths.h"
#include "settings/SettingsFile.h"
#include "window/AppState.h"
#include "window/OnScreen.h"
#include "window/ProgramFile.h"

namespace {

void GetSettings(const std::wstring& path) {
    const StoredSettings stored = ReadSettingsFile(path);
    PlaceMainWindow(stored.geometry->left, stored.geometry->top, stored.geometry->width, stored.geometry->height);
    CopyCut(AppState.FontName, kPathUnits, stored.fontName);
    CopyCut(AppState.FileName, kPathUnits, stored.fileName);
    AppState.FontSize = stored.fontSize;
    AppState.FontAttr = stored.fontAttr;
    AppState.AllowNumbers = stored.allowNumbers;
    AppState.CaseSensitive = stored.caseSensitive;
}

void SaveSettings(const std::wstring& path) {
    StoredSettings stored;
    // A maximised or minimised window's rectangle is not the one to come back to.
    if (!IsZoomed(AppState.MainDialog) && !IsIconic(AppState.MainDialog)) {
        RECT outer = {};
        GetWindowRect(AppState.MainDialog, &outer);
        stored.geometry = WindowGeometry{outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
    }
    stored.fontName = AppState.FontName;
    stored.fileName = AppState.FileName;
    stored.fontSize = AppState.FontSize;
    stored.fontAttr = AppState.FontAttr;
    stored.allowNumbers = AppState.AllowNumbers;
    stored.caseSensitive = AppState.CaseSensitive;
    WriteSettingsFile(path, stored);
}

}  // namespace

void Settings(std::string_view action) {
    // Called from the window's messages: nothing may escape, and a failed allocation
    // just leaves the rest of the settings undone.
    try {
        const std::wstring path = SettingsFileOf(ProgramPath());
        if (action == "get") GetSettings(path);
        else if (action == "save") SaveSettings(path);
    } catch (const std::exception&) {
    }
}
