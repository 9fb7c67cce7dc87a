#include "window/BoxText.h"

#include "engine/Extract.h"
#include "wintext/WideText.h"

std::string GetBoxText(HWND box) {
    const int length = GetWindowTextLengthW(box);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    wide.resize(static_cast<std::size_t>(GetWindowTextW(box, wide.data(), length + 1)));
    return WideToAnsi(wide);
}

void SetBoxText(HWND box, std::string_view text) {
    SetWindowTextW(box, AnsiToWide(text).c_str());
}

void SetBoxWords(HWND box, std::string_view code, int allowNumbers,
                 const EngineContext& context) {
    std::wstring wide;
    wide.reserve(code.size());  // about right for code; untouched capacity costs nothing
    ExtractWordsTo(code, allowNumbers, context, LineBreak::CrLf, "\r\n",
                   [&](std::string_view piece) { AppendAnsiAsWide(wide, piece); });
    if (!wide.empty()) wide.resize(wide.size() - 2);  // no CR LF after the last word
    SetWindowTextW(box, wide.c_str());
}
