#pragma once
// Helpers for tests that run the real main window with MainDialogProc in this process.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

// Builds the real window and runs it with MainDialogProc (BuildMainWindow, RunModal). The
// steps run one per loop turn, so what a step posts has been processed when the next one
// runs; after the last step the window is closed. Returns false if the loop did not end
// by itself.
bool RunWindow(std::vector<std::function<void()>> steps);

// Sends the command as the toolbar does: WM_COMMAND with the id in the low word.
void Command(int id, int notification = 0);

HWND Box(int id);

// The settings file of this test program, beside it; RemoveSettings deletes it.
std::wstring SettingsPath();
void RemoveSettings();
void WriteSetting(const wchar_t* key, const wchar_t* value);
// The stored value, or "<missing>".
std::wstring ReadSetting(const wchar_t* key);

// The clipboard's CF_UNICODETEXT, or "<none>" when it holds none.
std::wstring ClipboardText();
void SetClipboardText(const std::wstring& text);

// A fixture that starts and ends without a settings file, so no test sees another's.
class WithoutSettings : public testing::Test {
protected:
    void SetUp() override { RemoveSettings(); }
    void TearDown() override { RemoveSettings(); }
};
