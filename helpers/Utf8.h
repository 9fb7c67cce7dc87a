#pragma once
// UTF-8 by the strict rules (Unicode's table of well-formed sequences): no overlong form,
// no surrogate, nothing past U+10FFFF. The one reading of it for the window's code box,
// the dialects' lexers and the command line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct Utf8Char {
    std::uint32_t codePoint;  // when valid
    std::size_t length;       // of the character; when ill-formed, of its longest valid start (at least 1)
    bool valid;
};

// The character that starts at p (p < e). Inline: the lexers read every letter past
// ASCII through it.
inline Utf8Char Utf8CharAt(const unsigned char* p, const unsigned char* e) {
    const unsigned char lead = *p;
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range rules out the rest
    std::uint32_t codePoint;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {0, 1, false};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (k >= static_cast<std::size_t>(e - p)) return {0, k, false};
        const unsigned char next = p[k];
        if (next < low || next > high) return {0, k, false};
        low = 0x80, high = 0xBF;
        codePoint = codePoint << 6 | (next & 0x3F);
    }
    return {codePoint, length, true};
}

inline Utf8Char Utf8CharAt(std::string_view bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    return Utf8CharAt(p + at, p + bytes.size());
}

// The length of the well-formed character of two bytes or more at `at`, else 0 (for
// ASCII too).
inline std::size_t MultiByteUtf8Length(std::string_view bytes, std::size_t at) {
    if (static_cast<unsigned char>(bytes[at]) < 0x80) return 0;
    const Utf8Char c = Utf8CharAt(bytes, at);
    return c.valid ? c.length : 0;
}

// The UTF-8 byte-order mark that editors may put first in a file: no part of the text.
inline std::size_t Utf8MarkSize(std::string_view bytes) { return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0; }

// Whether the bytes are well-formed UTF-8; ASCII, and the empty text, are.
bool IsUtf8(std::string_view bytes);

// Well-formed UTF-8 holding at least one multi-byte character: plain ASCII says nothing
// either way.
bool IsMultiByteUtf8(std::string_view bytes);

// The code point (at most U+10FFFF, no surrogate) as UTF-8, appended.
void AppendUtf8(std::string& out, std::uint32_t codePoint);

// The UTF-16 code units of well-formed UTF-8: one a character, two past U+FFFF (those
// of four bytes).
std::size_t Utf16Units(std::string_view utf8);
