#include "settings/SettingsFile.h"

#include <windows.h>

#include "helpers/Paths.h"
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

void WriteText(const std::wstring& path, const wchar_t* key, const std::wstring& value) {
    // An empty value is written as such: nullptr would remove the key.
    WritePrivateProfileStringW(kSection, key, value.c_str(), path.c_str());
}

void WriteInteger(const std::wstring& path, const wchar_t* key, std::int32_t value) {
    WriteText(path, key, NumberText(value));
}

}  // namespace

std::wstring SettingsFileOf(std::wstring_view programPath) { return SettingsPathFor(programPath); }

StoredSettings ReadSettingsFile(const std::wstring& path) {
    StoredSettings settings;
    WindowGeometry geometry;
    geometry.left = ReadInteger(path, L"Left", L"100");
    geometry.top = ReadInteger(path, L"Top", L"100");
    geometry.width = ReadInteger(path, L"Width", L"500");
    geometry.height = ReadInteger(path, L"Height", L"300");
    settings.geometry = geometry;
    settings.fontName = ReadText(path, L"FontName", L"Tahoma");
    settings.fileName = ReadText(path, L"FileName", nullptr);
    settings.fontSize = ReadInteger(path, L"FontSize", L"10");
    settings.fontAttr = ReadInteger(path, L"FontAttr", L"0");
    settings.allowNumbers = ReadInteger(path, L"AllowNumbers", L"0");
    settings.caseSensitive = ReadInteger(path, L"CaseSensitive", L"0");
    return settings;
}

void WriteSettingsFile(const std::wstring& path, const StoredSettings& settings) {
    if (settings.geometry) {
        WriteInteger(path, L"Left", settings.geometry->left);
        WriteInteger(path, L"Top", settings.geometry->top);
        WriteInteger(path, L"Width", settings.geometry->width);
        WriteInteger(path, L"Height", settings.geometry->height);
    }
    WriteText(path, L"FontName", settings.fontName);
    WriteText(path, L"FileName", settings.fileName);
    WriteInteger(path, L"FontSize", settings.fontSize);
    WriteInteger(path, L"FontAttr", settings.fontAttr);
    WriteInteger(path, L"AllowNumbers", settings.allowNumbers);
    WriteInteger(path, L"CaseSensitive", settings.caseSensitive);
}
