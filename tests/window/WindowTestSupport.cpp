#include "WindowTestSupport.h"

#include <utility>

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "window/AppState.h"

namespace {

constexpr UINT kTickMs = 10;
constexpr int kWatchdogTicks = 500;

struct Schedule {
    std::vector<std::function<void()>> steps;
    size_t next = 0;
    int idleTicks = 0;
    UINT_PTR timer = 0;
} schedule;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (schedule.next < schedule.steps.size()) {
        // Take the step out first: it may run a nested loop that ticks again.
        auto step = std::move(schedule.steps[schedule.next++]);
        step();
        return;
    }
    if (!IsWindow(AppState.MainDialog)) {
        KillTimer(nullptr, schedule.timer);
        return;
    }
    if (++schedule.idleTicks == kWatchdogTicks) {
        KillTimer(nullptr, schedule.timer);
        ADD_FAILURE() << "the window outlived its test steps; destroyed by the watchdog";
        DestroyWindow(AppState.MainDialog);
    }
}

// The process start that glossmill.exe's entry point does before ProgramMain.
class ProcessStart : public testing::Environment {
    void SetUp() override {
        CoInitialize(nullptr);
        INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
        InitCommonControlsEx(&classes);
    }
    void TearDown() override { CoUninitialize(); }
};

[[maybe_unused]] testing::Environment* const processStart =
    testing::AddGlobalTestEnvironment(new ProcessStart);

}  // namespace

const size_t& ScheduleSteps(std::vector<std::function<void()>> steps) {
    if (schedule.timer) KillTimer(nullptr, schedule.timer);
    schedule = Schedule{};
    schedule.steps = std::move(steps);
    schedule.timer = SetTimer(nullptr, 0, kTickMs, Tick);
    return schedule.next;
}

void DrainMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_TIMER) continue;  // a leftover tick must not run a step
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

std::wstring TextOf(HWND window) {
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const auto copied = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(copied));
    return text;
}

RECT PlaceOf(HWND control) {
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

namespace {

std::vector<Creation>* recording = nullptr;

std::wstring NameOrOrdinal(LPCWSTR name) {
    if (!name) return {};
    if (IS_INTRESOURCE(name)) return L"#" + std::to_wstring(reinterpret_cast<UINT_PTR>(name));
    return name;
}

LRESULT CALLBACK RecordCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && recording) {
        const CREATESTRUCTW& cs = *reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        recording->push_back({NameOrOrdinal(cs.lpszClass), NameOrOrdinal(cs.lpszName), static_cast<DWORD>(cs.style),
                              cs.dwExStyle, cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent,
                              reinterpret_cast<INT_PTR>(cs.hMenu)});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

std::vector<Creation> RecordCreations(const std::function<void()>& build) {
    std::vector<Creation> creations;
    recording = &creations;
    const HHOOK hook = SetWindowsHookExW(WH_CBT, RecordCreation, nullptr, GetCurrentThreadId());
    build();
    UnhookWindowsHookEx(hook);
    recording = nullptr;
    return creations;
}
