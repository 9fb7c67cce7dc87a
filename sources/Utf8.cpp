#include "sources/Utf8.h"

#include <cstdint>

#include "dialect/Encoding.h"
#ifdef _WIN32
#include "wintext/WideText.h"
#endif

std::string CodePageToUtf8(std::string_view bytes) {
#ifdef _WIN32
    std::string out;
    for (wchar_t w : AnsiToWide(bytes)) AppendUtf8(out, static_cast<std::uint16_t>(w));
    return out;
#else
    return ToUtf8(bytes, 1252);
#endif
}

std::string Utf8Word(bool utf8, std::string_view bytes) {
    return utf8 || IsAscii(bytes) ? std::string(bytes) : CodePageToUtf8(bytes);
}

std::string FileNameToUtf8(std::string_view name) {
#ifdef _WIN32
    return CodePageToUtf8(name);
#else
    static const char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (std::size_t k = 0; k < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[k]);
        const std::size_t n = c < 0x80 ? 1 : MultiByteUtf8Length(name, k);
        if (n == 0) {
            out += kReplacement;
            out += kHex[c >> 4];
            out += kHex[c & 15];
            ++k;
            continue;
        }
        const std::string_view character = name.substr(k, n);
        if (character == kReplacement) out += kReplacement;
        out += character;
        k += n;
    }
    return out;
#endif
}
