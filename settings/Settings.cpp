#include "settings/Settings.h"

#include <exception>
#include <string>

#include <windows.h>

#include "app/AppState.h"
#include "app/ProgramFile.h"
#include "settings/rules/SettingsRules.h"
#include "wintext/WideText.h"

namespace {

constexpr wchar_t kSection[] = L"All";

// The stored value, cut to 259 units; `byDefault` when the file, the section or the key
// is missing. nullptr as default is empty text.
std::wstring ReadText(const std::wstring& path, const wchar_t* key, const wchar_t* byDefault) {
    wchar_t value[kPathUnits] = {};
    GetPrivateProfileStringW(kSection, key, byDefault, value, kPathUnits, path.c_str());
    return value;
}

std::int32_t ReadInteger(const std::wstring& path, const wchar_t* key, const wchar_t* byDefault) {
    return ReadNumber(WideToAnsi(ReadText(path, key, byDefault)));
}

void WriteText(const std::wstring& path, const wchar_t* key, const wchar_t* value) {
    // An empty value is written as such: nullptr would remove the key.
    WritePrivateProfileStringW(kSection, key, value, path.c_str());
}

void WriteInteger(const std::wstring& path, const wchar_t* key, std::int32_t value) {
    WriteText(path, key, NumberText(value).c_str());
}

void GetSettings(const std::wstring& path) {
    const int left = ReadInteger(path, L"Left", L"100");
    const int top = ReadInteger(path, L"Top", L"100");
    SetWindowPos(AppState.MainDialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const int width = ReadInteger(path, L"Width", L"500");
    const int height = ReadInteger(path, L"Height", L"300");
    SetWindowPos(AppState.MainDialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);

    CopyCut(AppState.FontName, kPathUnits, ReadText(path, L"FontName", L"Tahoma"));
    CopyCut(AppState.FileName, kPathUnits, ReadText(path, L"FileName", nullptr));
    AppState.FontSize = ReadInteger(path, L"FontSize", L"10");
    AppState.FontAttr = ReadInteger(path, L"FontAttr", L"0");
    AppState.AllowNumbers = ReadInteger(path, L"AllowNumbers", L"0");
    AppState.CaseSensitive = ReadInteger(path, L"CaseSensitive", L"0");
}

void SaveSettings(const std::wstring& path) {
    // A maximised or minimised window's rectangle is not the one to come back to.
    if (!IsZoomed(AppState.MainDialog) && !IsIconic(AppState.MainDialog)) {
        RECT outer = {};
        GetWindowRect(AppState.MainDialog, &outer);
        WriteInteger(path, L"Left", outer.left);
        WriteInteger(path, L"Top", outer.top);
        WriteInteger(path, L"Width", outer.right - outer.left);
        WriteInteger(path, L"Height", outer.bottom - outer.top);
    }
    WriteText(path, L"FontName", AppState.FontName);
    WriteText(path, L"FileName", AppState.FileName);
    WriteInteger(path, L"FontSize", AppState.FontSize);
    WriteInteger(path, L"FontAttr", AppState.FontAttr);
    WriteInteger(path, L"AllowNumbers", AppState.AllowNumbers);
    WriteInteger(path, L"CaseSensitive", AppState.CaseSensitive);
}

}  // namespace

void Settings(std::string_view action) {
    // Called from the window's messages: nothing may escape, and a failed allocation
    // just leaves the rest of the settings undone.
    try {
        const std::wstring path = SettingsPathFor(ProgramPath());
        if (action == "get") GetSettings(path);
        else if (action == "save") SaveSettings(path);
    } catch (const std::exception&) {
    }
}
