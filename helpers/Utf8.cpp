#include "helpers/Utf8.h"

#include <cstring>

namespace {

enum class Utf8Kind { Ascii, MultiByte, IllFormed };

Utf8Kind KindOf(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* e = p + bytes.size();
    Utf8Kind kind = Utf8Kind::Ascii;
    while (p < e) {
        if (*p < 0x80) {
            // Code is mostly ASCII: eight bytes at a time.
            std::uint64_t eight;
            while (e - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080u) == 0)) p += 8;
            while (p < e && *p < 0x80) ++p;
            continue;
        }
        const Utf8Char c = Utf8CharAt(p, e);
        if (!c.valid) return Utf8Kind::IllFormed;
        kind = Utf8Kind::MultiByte;
        p += c.length;
    }
    return kind;
}

}  // namespace

bool IsUtf8(std::string_view bytes) { return KindOf(bytes) != Utf8Kind::IllFormed; }

bool IsMultiByteUtf8(std::string_view bytes) { return KindOf(bytes) == Utf8Kind::MultiByte; }

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::size_t Utf16Units(std::string_view utf8) {
    std::size_t units = 0;
    for (char ch : utf8) {
        const unsigned char c = static_cast<unsigned char>(ch);
        units += (c & 0xC0) != 0x80;  // each lead byte and each ASCII byte
        units += c >= 0xF0;           // the second half of a surrogate pair
    }
    return units;
}
