#pragma once
// The toolbar's tooltip texts.
#include <string_view>

#include <windows.h>
#include <commctrl.h>

// The tooltip of a toolbar command as ANSI text; the empty text for any other id.
std::string_view ToolTipText(int id);

// Answers a tooltip request: the text for the request's idFrom, NUL-terminated, into the
// buffer lpszText points to. Nothing else of the record changes.
void AnswerToolTip(NMTTDISPINFOW& request);
