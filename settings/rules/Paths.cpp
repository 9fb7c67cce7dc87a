#include "settings/rules/SettingsRules.h"

#include <algorithm>

std::wstring FolderOf(std::wstring_view programPath) {
    const std::size_t slash = programPath.rfind(L'\\');
    return std::wstring(slash == std::wstring_view::npos ? std::wstring_view() : programPath.substr(0, slash + 1));
}

std::wstring SettingsPathFor(std::wstring_view programPath) {
    const std::wstring folder = FolderOf(programPath);
    const std::wstring_view name = programPath.substr(folder.size());
    const std::wstring_view base = name.substr(0, std::min(name.rfind(L'.'), name.size()));
    std::wstring path = folder;
    path.append(base).append(L".ini");
    if (path.size() > kPathUnits - 1) path.resize(kPathUnits - 1);
    return path;
}

bool MayNameFile(std::wstring_view path) {
    return !path.empty() && path.find_first_of(L"*?") == std::wstring_view::npos && path.back() != L':';
}

void CopyCut(wchar_t* buffer, std::size_t units, std::wstring_view text) {
    if (units == 0) return;
    const std::size_t length = std::min(text.size(), units - 1);
    std::copy_n(text.data(), length, buffer);
    buffer[length] = L'\0';
}
