#include "window/rules/CodeText.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "helpers/Utf8.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

void AppendCodePoint(std::wstring& wide, std::uint32_t codePoint) {
    if (codePoint < 0x10000) {
        wide.push_back(static_cast<wchar_t>(codePoint));
    } else {
        codePoint -= 0x10000;
        wide.push_back(static_cast<wchar_t>(0xD800 | codePoint >> 10));
        wide.push_back(static_cast<wchar_t>(0xDC00 | (codePoint & 0x3FF)));
    }
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

}  // namespace

FoundEncoding FindEncoding(std::string_view bytes) {
    if (const std::size_t mark = Utf8MarkSize(bytes)) return {CodeEncoding::Utf8, mark};
    if (StartsWith(bytes, "\xFF\xFE")) return {CodeEncoding::Utf16Le, 2};
    if (StartsWith(bytes, "\xFE\xFF")) return {CodeEncoding::Utf16Be, 2};
    return {IsMultiByteUtf8(bytes) ? CodeEncoding::Utf8 : CodeEncoding::Ansi, 0};
}

void AppendUtf8AsWide(std::wstring& wide, std::string_view bytes) {
    wide.reserve(wide.size() + bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Char c = Utf8CharAt(bytes, at);
        AppendCodePoint(wide, c.valid ? c.codePoint : kReplacement);
        at += c.length;
    }
}

void AppendUtf16AsWide(std::wstring& wide, std::string_view bytes, bool bigEndian) {
    wide.reserve(wide.size() + bytes.size() / 2 + 1);
    const std::size_t whole = bytes.size() & ~std::size_t{1};
    for (std::size_t at = 0; at < whole; at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        wide.push_back(static_cast<wchar_t>(bigEndian ? first << 8 | second : second << 8 | first));
    }
    if (whole < bytes.size()) wide.push_back(kReplacement);
}

std::wstring WithCrLfLineEnds(std::wstring text) {
    // Counted first: text that has CR LF alone, the common case, is handed back as it is.
    std::size_t added = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == L'\r') {
            if (at + 1 < text.size() && text[at + 1] == L'\n') ++at;
            else ++added;
        } else if (text[at] == L'\n') {
            ++added;
        }
    }
    if (added == 0) return text;
    std::wstring lines;
    lines.reserve(text.size() + added);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const wchar_t unit = text[at];
        if (unit == L'\r' || unit == L'\n') {
            lines += L"\r\n";
            if (unit == L'\r' && at + 1 < text.size() && text[at + 1] == L'\n') ++at;
        } else {
            lines.push_back(unit);
        }
    }
    return lines;
}

std::wstring CodeFileText(std::string_view bytes, AnsiDecoder ansiToWide) {
    // Only what the box shows decides: for byte encodings the text before the first zero
    // byte. The marks hold no zero byte, so UTF-16 is still found by its mark.
    const std::string_view shown = bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
    const FoundEncoding found = FindEncoding(shown);
    std::wstring wide;
    switch (found.encoding) {
    case CodeEncoding::Utf16Le:
    case CodeEncoding::Utf16Be:
        AppendUtf16AsWide(wide, bytes.substr(found.markBytes), found.encoding == CodeEncoding::Utf16Be);
        wide.resize(std::min(wide.find(L'\0'), wide.size()));
        break;
    case CodeEncoding::Utf8:
        AppendUtf8AsWide(wide, shown.substr(found.markBytes));
        break;
    case CodeEncoding::Ansi:
        wide = ansiToWide(shown);
        break;
    }
    return WithCrLfLineEnds(std::move(wide));
}
