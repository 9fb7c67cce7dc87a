#include "window/Clipboard.h"

#include <cstring>

#include <windows.h>

namespace {

// The block the clipboard takes over: the text and a 16-bit NUL, or nullptr.
HGLOBAL MakeBlock(std::wstring_view text) {
    const SIZE_T bytes = text.size() * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes + sizeof(wchar_t));
    if (!block) return nullptr;
    auto* const units = static_cast<wchar_t*>(GlobalLock(block));
    if (!units) {
        GlobalFree(block);
        return nullptr;
    }
    std::memcpy(units, text.data(), bytes);
    units[text.size()] = L'\0';
    GlobalUnlock(block);
    return block;
}

}  // namespace

void PutOnClipboard(std::wstring_view text) {
    // Emptied in a turn of its own, so that a text that then fails to arrive leaves an
    // empty clipboard rather than the old content.
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    if (!OpenClipboard(nullptr)) return;
    if (const HGLOBAL block = MakeBlock(text)) {
        // On success the clipboard owns the block; on failure it is still ours.
        if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);
    }
    CloseClipboard();
}
