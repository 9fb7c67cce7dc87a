// glossmill_probe STEP...: looks at and drives a running glossmill.exe from another
// process, for the end-to-end test. Steps run in order; the first that fails ends the
// run with exit code 1 and a message on stderr. Texts travel as UTF-8 files. Waits poll
// until their condition holds or SECONDS have passed.
//
//   wait SECONDS            until glossmill.exe shows its main window
//   active SECONDS          until that window is the foreground window, so that keys sent
//                           through the X server reach it
//   gone SECONDS            until the main window no longer exists
//   save ID FILE            write the text of control ID (0: the caption) to FILE
//   expect ID FILE SECONDS  until the text of control ID (0: the caption) equals FILE
//   starts ID FILE SECONDS  until the text of control ID begins with FILE's text
//   settext ID FILE         send WM_SETTEXT with FILE's text to control ID (small texts:
//                           the system copies them across processes slowly)
//   focus ID SECONDS        until the keyboard focus is on control ID of the window
//   state ID N SECONDS      until toolbar button ID has the state N (TB_GETSTATE)
//   clip FILE SECONDS       until the clipboard's CF_UNICODETEXT equals FILE
//   putclip FILE            place FILE's text on the clipboard
//   rect                    print the main window's outer rectangle: left top width height
//   place X Y W H           move and size the main window (outer rectangle)
//   centre ID               print the screen centre of control ID (toolbar button ID
//                           when ID is a command of the toolbar)
//   closebox                print the screen centre of the close box (by WM_NCHITTEST)
//   dialog TITLE SECONDS    until a dialog of glossmill.exe other than the main window,
//                           captioned TITLE, is visible and is the foreground window
//   nodialog SECONDS        until no such dialog is visible
//   dialogsave ID FILE      write the text of control ID of that dialog to FILE
//   menu SECONDS            until a popup menu of glossmill.exe is visible
//   nomenu SECONDS          until none is
//   command ID              send WM_COMMAND with ID, as a toolbar button does
//   close                   post the close command, as the close box does
//
//   record FILE ARG...      (alone) write ARGs to FILE, one per line, and exit: stands in
//                           for the program that a file association starts
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <string_view>

#include <windows.h>
#include <commctrl.h>

namespace {

constexpr std::wstring_view kProgramFile = L"\\glossmill.exe";
constexpr std::wstring_view kCaptionStart = L"Glossmill  v";
constexpr int kToolbarId = 502;

bool EndsWithNoCase(std::wstring_view text, std::wstring_view end) {
    return text.size() >= end.size() &&
           _wcsicmp(std::wstring(text.substr(text.size() - end.size())).c_str(),
                    std::wstring(end).c_str()) == 0;
}

bool IsGlossmillWindow(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process) return false;
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool ok = QueryFullProcessImageNameW(process, 0, path, &size);
    CloseHandle(process);
    return ok && EndsWithNoCase(std::wstring_view(path, size), kProgramFile);
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring CaptionOf(HWND window) {
    wchar_t caption[512] = {};
    GetWindowTextW(window, caption, 512);
    return caption;
}

// What a search over the top-level windows looks for.
struct Search {
    std::wstring_view windowClass;
    HWND except = nullptr;
    bool (*matches)(const Search&, HWND) = nullptr;
    std::wstring_view caption;
    HWND found = nullptr;
};

BOOL CALLBACK Consider(HWND window, LPARAM lParam) {
    Search& search = *reinterpret_cast<Search*>(lParam);
    if (window == search.except || !IsWindowVisible(window) || ClassOf(window) != search.windowClass ||
        !IsGlossmillWindow(window)) {
        return TRUE;
    }
    if (search.matches && !search.matches(search, window)) return TRUE;
    search.found = window;
    return FALSE;
}

HWND FindTopLevel(Search search) {
    EnumWindows(Consider, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindMainWindow() {
    Search search;
    search.windowClass = L"#32770";
    search.matches = [](const Search&, HWND window) { return CaptionOf(window).starts_with(kCaptionStart); };
    return FindTopLevel(search);
}

// An empty title finds any dialog but the main window.
HWND FindDialog(HWND main, std::wstring_view title) {
    Search search;
    search.windowClass = L"#32770";
    search.except = main;
    search.caption = title;
    search.matches = [](const Search& s, HWND window) { return s.caption.empty() || CaptionOf(window) == s.caption; };
    return FindTopLevel(search);
}

HWND FindMenu() {
    Search search;
    search.windowClass = L"#32768";
    return FindTopLevel(search);
}

std::string Utf8(std::wstring_view text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr,
                        nullptr);
    return bytes;
}

std::wstring Wide(std::string_view bytes) {
    const int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    return text;
}

bool ReadFile(const char* name, std::string& bytes) {
    FILE* in = std::fopen(name, "rb");
    if (!in) return false;
    bytes.clear();
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
    std::fclose(in);
    return true;
}

bool WriteFile(const char* name, std::string_view bytes) {
    FILE* out = std::fopen(name, "wb");
    if (!out) return false;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    return std::fclose(out) == 0;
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

bool ReadClipboard(std::wstring& text) {
    if (!OpenClipboard(nullptr)) return false;
    bool ok = false;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = locked;
            GlobalUnlock(data);
            ok = true;
        }
    }
    CloseClipboard();
    return ok;
}

bool WriteClipboard(std::wstring_view text) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!block) return false;
    auto* locked = static_cast<wchar_t*>(GlobalLock(block));
    std::memcpy(locked, text.data(), text.size() * sizeof(wchar_t));
    locked[text.size()] = L'\0';
    GlobalUnlock(block);
    if (!OpenClipboard(nullptr)) return GlobalFree(block), false;
    EmptyClipboard();
    const bool ok = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    if (!ok) GlobalFree(block);
    return ok;
}

// A toolbar button's rectangle in the toolbar's client coordinates: TB_GETRECT writes to a
// pointer, so the record lives in the program's own memory and is read back from there.
bool ToolbarButtonRect(HWND toolbar, int command, RECT& rect) {
    DWORD pid = 0;
    GetWindowThreadProcessId(toolbar, &pid);
    const HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return false;
    bool ok = false;
    if (void* remote = VirtualAllocEx(process, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE)) {
        DWORD_PTR result = 0;
        SIZE_T read = 0;
        ok = SendMessageTimeoutW(toolbar, TB_GETRECT, command, reinterpret_cast<LPARAM>(remote),
                                 SMTO_ABORTIFHUNG, 5000, &result) &&
             result && ReadProcessMemory(process, remote, &rect, sizeof(RECT), &read) && read == sizeof(RECT);
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return ok;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "glossmill_probe: %s\n", what.c_str());
    return 1;
}

// Polls `holds` every 20 ms for up to `seconds`.
template <typename Condition>
bool WaitFor(const char* seconds, Condition holds) {
    const DWORD end = GetTickCount() + static_cast<DWORD>(std::atof(seconds) * 1000);
    for (;;) {
        if (holds()) return true;
        if (static_cast<int>(GetTickCount() - end) >= 0) return false;
        Sleep(20);
    }
}

std::string Shown(std::string_view bytes) {
    std::string out;
    for (const unsigned char c : bytes.substr(0, 400)) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += static_cast<char>(c);
    }
    return bytes.size() > 400 ? out + "... (" + std::to_string(bytes.size()) + " bytes)" : out;
}

// The arguments of one step, and the main window once found.
struct Step {
    HWND window = nullptr;
    char** args = nullptr;
    const char* Arg(int k) const { return args[k]; }
    int Int(int k) const { return std::atoi(args[k]); }
    HWND Control(int id) const { return id == 0 ? window : GetDlgItem(window, id); }
};

using StepFunction = int (*)(Step&);

int StepActive(Step& s) {
    if (WaitFor(s.Arg(0), [&] { return GetForegroundWindow() == s.window; })) return 0;
    return Fail(std::string("the window did not become active within ") + s.Arg(0) + " s");
}

int StepGone(Step& s) {
    if (WaitFor(s.Arg(0), [&] { return !IsWindow(s.window); })) return 0;
    return Fail(std::string("the window still exists after ") + s.Arg(0) + " s");
}

int StepSave(Step& s) {
    const HWND control = s.Control(s.Int(0));
    if (!control) return Fail(std::string("no control ") + s.Arg(0));
    return WriteFile(s.Arg(1), Utf8(TextOf(control))) ? 0 : Fail(std::string("cannot write ") + s.Arg(1));
}

int StepExpect(Step& s) {
    const HWND control = s.Control(s.Int(0));
    std::string want, have;
    if (!control) return Fail(std::string("no control ") + s.Arg(0));
    if (!ReadFile(s.Arg(1), want)) return Fail(std::string("cannot read ") + s.Arg(1));
    if (WaitFor(s.Arg(2), [&] { return (have = Utf8(TextOf(control))) == want; })) return 0;
    return Fail(std::string("control ") + s.Arg(0) + " holds \"" + Shown(have) + "\", want \"" + Shown(want) +
                "\"");
}

int StepStarts(Step& s) {
    const HWND control = s.Control(s.Int(0));
    std::string want, have;
    if (!control) return Fail(std::string("no control ") + s.Arg(0));
    if (!ReadFile(s.Arg(1), want)) return Fail(std::string("cannot read ") + s.Arg(1));
    if (WaitFor(s.Arg(2), [&] { return (have = Utf8(TextOf(control))).starts_with(want); })) return 0;
    return Fail(std::string("control ") + s.Arg(0) + " holds \"" + Shown(have) + "\", want it to begin with \"" +
                Shown(want) + "\"");
}

int StepSetText(Step& s) {
    const HWND control = s.Control(s.Int(0));
    std::string bytes;
    if (!control) return Fail(std::string("no control ") + s.Arg(0));
    if (!ReadFile(s.Arg(1), bytes)) return Fail(std::string("cannot read ") + s.Arg(1));
    const std::wstring text = Wide(bytes);
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                            10000, &result)) {
        return 0;
    }
    return Fail(std::string("WM_SETTEXT to control ") + s.Arg(0) + " did not return");
}

int StepFocus(Step& s) {
    const HWND control = s.Control(s.Int(0));
    HWND focus = nullptr;
    if (WaitFor(s.Arg(1), [&] { return (focus = FocusOf(s.window)) == control; })) return 0;
    return Fail(std::string("the focus is on control ") + std::to_string(focus ? GetDlgCtrlID(focus) : 0) +
                ", want " + s.Arg(0));
}

int StepState(Step& s) {
    const HWND toolbar = GetDlgItem(s.window, kToolbarId);
    DWORD_PTR state = 0;
    if (WaitFor(s.Arg(2), [&] {
            return SendMessageTimeoutW(toolbar, TB_GETSTATE, s.Int(0), 0, SMTO_ABORTIFHUNG, 5000, &state) &&
                   static_cast<int>(state) == s.Int(1);
        })) {
        return 0;
    }
    return Fail(std::string("button ") + s.Arg(0) + " has state " + std::to_string(state) + ", want " +
                s.Arg(1));
}

int StepClip(Step& s) {
    std::string want, have = "(no text)";
    if (!ReadFile(s.Arg(0), want)) return Fail(std::string("cannot read ") + s.Arg(0));
    if (WaitFor(s.Arg(1), [&] {
            std::wstring text;
            if (!ReadClipboard(text)) return false;
            return (have = Utf8(text)) == want;
        })) {
        return 0;
    }
    return Fail("the clipboard holds \"" + Shown(have) + "\", want \"" + Shown(want) + "\"");
}

int StepPutClip(Step& s) {
    std::string bytes;
    if (!ReadFile(s.Arg(0), bytes)) return Fail(std::string("cannot read ") + s.Arg(0));
    return WriteClipboard(Wide(bytes)) ? 0 : Fail("cannot place the text on the clipboard");
}

int StepRect(Step& s) {
    RECT r{};
    GetWindowRect(s.window, &r);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}

int StepPlace(Step& s) {
    SetWindowPos(s.window, nullptr, s.Int(0), s.Int(1), s.Int(2), s.Int(3), SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

int StepCentre(Step& s) {
    const int id = s.Int(0);
    const HWND toolbar = GetDlgItem(s.window, kToolbarId);
    RECT r{};
    if (id > kToolbarId && toolbar) {
        if (!ToolbarButtonRect(toolbar, id, r)) return Fail(std::string("no toolbar button ") + s.Arg(0));
        MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&r), 2);
    } else {
        const HWND control = s.Control(id);
        if (!control) return Fail(std::string("no control ") + s.Arg(0));
        GetWindowRect(control, &r);
    }
    std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return 0;
}

int StepCloseBox(Step& s) {
    RECT r{};
    GetWindowRect(s.window, &r);
    // Along the caption, from the right edge inwards, until the window says "close box".
    for (int y = r.top + 2; y < r.top + 40; y += 2) {
        for (int x = r.right - 2; x > r.right - 80; x -= 2) {
            DWORD_PTR hit = 0;
            SendMessageTimeoutW(s.window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 5000, &hit);
            if (hit == HTCLOSE) {
                std::printf("%d %d\n", x - 3, y + 3);  // well inside the box, not on its edge
                return 0;
            }
        }
    }
    return Fail("no close box found on the caption");
}

int StepDialog(Step& s) {
    HWND dialog = nullptr;
    if (WaitFor(s.Arg(1), [&] {
            dialog = FindDialog(s.window, Wide(s.Arg(0)));
            return dialog && GetForegroundWindow() == dialog;
        })) {
        return 0;
    }
    return Fail(std::string("no dialog \"") + s.Arg(0) + "\" in the foreground" +
                (dialog ? " (it is open but not in the foreground)" : ""));
}

int StepNoDialog(Step& s) {
    if (WaitFor(s.Arg(0), [&] { return !FindDialog(s.window, L""); })) return 0;
    return Fail("the dialog \"" + Utf8(CaptionOf(FindDialog(s.window, L""))) + "\" is still open");
}

int StepDialogSave(Step& s) {
    const HWND dialog = FindDialog(s.window, L"");
    const HWND control = dialog ? GetDlgItem(dialog, s.Int(0)) : nullptr;
    if (!control) return Fail(std::string("no dialog with a control ") + s.Arg(0));
    return WriteFile(s.Arg(1), Utf8(TextOf(control))) ? 0 : Fail(std::string("cannot write ") + s.Arg(1));
}

int StepMenu(Step& s) {
    if (WaitFor(s.Arg(0), [] { return FindMenu() != nullptr; })) return 0;
    return Fail("no popup menu appeared");
}

int StepNoMenu(Step& s) {
    if (WaitFor(s.Arg(0), [] { return FindMenu() == nullptr; })) return 0;
    return Fail("the popup menu is still open");
}

int StepCommand(Step& s) {
    SendMessageW(s.window, WM_COMMAND, MAKEWPARAM(s.Int(0), 0), 0);
    return 0;
}

int StepClose(Step& s) {
    PostMessageW(s.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

struct StepRow {
    std::string_view name;
    int arguments;
    StepFunction run;
};

static const StepRow kSteps[] = {
    {"active", 1, StepActive},   {"gone", 1, StepGone},         {"save", 2, StepSave},
    {"expect", 3, StepExpect},   {"starts", 3, StepStarts},     {"settext", 2, StepSetText},   {"focus", 2, StepFocus},
    {"state", 3, StepState},     {"clip", 2, StepClip},         {"putclip", 1, StepPutClip},
    {"rect", 0, StepRect},       {"place", 4, StepPlace},       {"centre", 1, StepCentre},
    {"closebox", 0, StepCloseBox}, {"dialog", 2, StepDialog},   {"nodialog", 1, StepNoDialog},
    {"dialogsave", 2, StepDialogSave},
    {"menu", 1, StepMenu},       {"nomenu", 1, StepNoMenu},     {"command", 1, StepCommand},
    {"close", 0, StepClose},
};

int Record(int argc, char** argv) {
    std::string lines;
    for (int i = 3; i < argc; ++i) lines += std::string(argv[i]) + "\n";
    return WriteFile(argv[2], lines) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);  // plain LF lines for the shell
    if (argc >= 3 && std::string_view(argv[1]) == "record") return Record(argc, argv);
    Step step;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "wait") {
            if (i + 1 >= argc) return Fail("wait needs SECONDS");
            if (!WaitFor(argv[++i], [&] { return (step.window = FindMainWindow()) != nullptr; })) {
                return Fail(std::string("no glossmill.exe window within ") + argv[i] + " s");
            }
            continue;
        }
        const StepRow* row = nullptr;
        for (const StepRow& r : kSteps) {
            if (r.name == name) row = &r;
        }
        if (!row) return Fail("unknown step " + std::string(name));
        if (i + row->arguments >= argc) return Fail(std::string(name) + ": too few arguments");
        if (!step.window && !(step.window = FindMainWindow())) {
            if (name == "gone") return 0;  // gone already
            return Fail("no glossmill.exe window for " + std::string(name));
        }
        step.args = argv + i + 1;
        if (const int failed = row->run(step)) return failed;
        i += row->arguments;
        std::fflush(stdout);
    }
    return 0;
}
