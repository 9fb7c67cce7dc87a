#include "settings/Fonts.h"

struct FontObject {
    int unused = 0;
};

FontObject* MakeFont(const wchar_t* faceName, double points, std::int32_t attributes) {
    (void)faceName;
    (void)points;
    (void)attributes;
    static FontObject font;
    return &font;
}

void ApplyFont(HWND control, FontObject* font) {
    (void)control;
    (void)font;
}

void SelectFont() {}

LRESULT CALLBACK FontDialogHook(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
