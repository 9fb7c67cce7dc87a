#include "window/Help.h"

#include <windows.h>
#include <shellapi.h>

#include "app/AppState.h"
#include "wintext/WideText.h"

#ifndef GLOSSMILL_HELP_HOST
#define GLOSSMILL_HELP_HOST ""
#endif

namespace {

constexpr std::string_view kPagePath = "/sw/glossmill.htm";
constexpr std::string_view kPageFile = "glossmill.htm";

// The program file's path up to and including its last backslash.
std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH + 4] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH + 4);
    const std::wstring_view full(path, length);
    const std::size_t slash = full.rfind(L'\\');
    return std::wstring(slash == std::wstring_view::npos ? std::wstring_view{} : full.substr(0, slash + 1));
}

}  // namespace

std::string_view HelpHost() {
    return GLOSSMILL_HELP_HOST;
}

std::wstring HelpAddress(std::string_view host) {
    if (host.empty()) return ProgramFolder() + AnsiToWide(kPageFile);
    return AnsiToWide("https://") + AnsiToWide(host) + AnsiToWide(kPagePath);
}

void OpenHelp() {
    const std::wstring address = HelpAddress(HelpHost());
    ShellExecuteW(AppState.MainDialog, L"Open", address.c_str(), L"", L"", SW_SHOWNORMAL);
}
