// glossmill_probe STEP...: looks at and drives a running glossmill.exe from another
// process, for the end-to-end test. Steps run in order; the first that fails ends the
// run with exit code 1 and a message on stderr.
//
//   wait SECONDS      until glossmill.exe shows its main window
//   active SECONDS    until that window is the active (foreground) window, so that keys
//                     sent through the X server reach it
//   save ID FILE      write the text of control ID (0: the caption) to FILE as UTF-8;
//                     read with WM_GETTEXT, which the system copies across processes
//   command ID        send WM_COMMAND with ID, as a toolbar button does
//   close             post the close command, as the close box does
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <windows.h>

namespace {

constexpr std::wstring_view kProgramFile = L"\\glossmill.exe";
constexpr std::wstring_view kCaptionStart = L"Glossmill  v";

bool IsGlossmillProcess(DWORD pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return false;
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool ok = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    const std::wstring_view name(path, ok ? size : 0);
    return name.size() >= kProgramFile.size() &&
           _wcsicmp(name.substr(name.size() - kProgramFile.size()).data(), kProgramFile.data()) == 0;
}

BOOL CALLBACK Consider(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    wchar_t caption[64] = {};
    GetClassNameW(window, name, 16);
    GetWindowTextW(window, caption, 64);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (std::wstring_view(name) == L"#32770" && IsWindowVisible(window) &&
        std::wstring_view(caption).substr(0, kCaptionStart.size()) == kCaptionStart &&
        IsGlossmillProcess(pid)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindMainWindow() {
    HWND found = nullptr;
    EnumWindows(Consider, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string Utf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr,
                        nullptr);
    return bytes;
}

std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

int Fail(const char* what, const char* detail = "") {
    std::fprintf(stderr, "glossmill_probe: %s %s\n", what, detail);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    HWND window = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view step = argv[i];
        auto argument = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (step == "wait") {
            const char* seconds = argument();
            if (!seconds) return Fail("wait needs SECONDS");
            const DWORD end = GetTickCount() + static_cast<DWORD>(std::atof(seconds) * 1000);
            while (!(window = FindMainWindow()) && GetTickCount() < end) Sleep(50);
            if (!window) return Fail("no glossmill.exe window within", seconds);
            continue;
        }
        if (!window && !(window = FindMainWindow())) return Fail("no glossmill.exe window for", argv[i]);
        if (step == "active") {
            const char* seconds = argument();
            if (!seconds) return Fail("active needs SECONDS");
            const DWORD end = GetTickCount() + static_cast<DWORD>(std::atof(seconds) * 1000);
            while (GetForegroundWindow() != window && GetTickCount() < end) Sleep(20);
            if (GetForegroundWindow() != window) return Fail("the window did not become active within", seconds);
        } else if (step == "save") {
            const char* id = argument();
            const char* file = argument();
            if (!id || !file) return Fail("save needs ID FILE");
            const int control = std::atoi(id);
            const HWND source = control == 0 ? window : GetDlgItem(window, control);
            if (!source) return Fail("no control", id);
            const std::string text = Utf8(TextOf(source));
            FILE* out = std::fopen(file, "wb");
            if (!out) return Fail("cannot write", file);
            std::fwrite(text.data(), 1, text.size(), out);
            std::fclose(out);
        } else if (step == "command") {
            const char* id = argument();
            if (!id) return Fail("command needs ID");
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(std::atoi(id), 0), 0);
        } else if (step == "close") {
            PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        } else {
            return Fail("unknown step", argv[i]);
        }
    }
    return 0;
}
