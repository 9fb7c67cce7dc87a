#pragma once
// Whole texts onto the clipboard.
#include <string_view>

// Empties the clipboard, then places `text` on it as CF_UNICODETEXT. If placing fails the
// clipboard stays empty; a clipboard that cannot be opened is left alone.
void PutOnClipboard(std::wstring_view text);
