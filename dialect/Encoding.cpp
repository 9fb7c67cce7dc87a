#include "dialect/Encoding.h"

#include <cstdint>
#include <cstring>

#include "dialect/CodePageTables.h"
#include "helpers/AsciiCase.h"
#include "helpers/Utf8.h"

namespace {

constexpr int kUtf8 = 65001, kLatin1 = 28591;

}  // namespace

bool IsAscii(std::string_view text) {
    // 64 bytes at a time, their high bits gathered without a branch: code is mostly ASCII.
    std::size_t k = 0;
    for (; k + 64 <= text.size(); k += 64) {
        std::uint64_t any = 0;
        for (std::size_t part = 0; part < 64; part += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, text.data() + k + part, 8);
            any |= eight;
        }
        if (any & 0x8080808080808080u) return false;
    }
    for (std::uint64_t eight; k + 8 <= text.size(); k += 8) {
        std::memcpy(&eight, text.data() + k, 8);
        if (eight & 0x8080808080808080u) return false;
    }
    for (; k < text.size(); ++k)
        if (static_cast<unsigned char>(text[k]) >= 0x80) return false;
    return true;
}

bool ReadsAsUtf8(std::string_view text) {
    return Utf8MarkSize(text) != 0 || IsMultiByteUtf8(text);
}

std::optional<int> CodePageByName(std::string_view name) {
    std::string n = AsciiLowered(name);
    if (n == "utf-8" || n == "utf8") return kUtf8;
    if (n == "latin1" || n == "latin-1" || n == "iso-8859-1" || n == "iso8859-1") return kLatin1;
    for (std::string_view prefix : {"windows-", "cp", "ibm"})
        if (n.compare(0, prefix.size(), prefix) == 0) n.erase(0, prefix.size());
    if (n.empty() || n.size() > 5 || n.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int number = std::stoi(n);
    for (std::size_t k = 0; k < kCodePageTableCount; ++k)
        if (kCodePageTables[k].number == number) return number;
    return std::nullopt;
}

std::string ToUtf8(std::string_view text, int codePage) {
    if (codePage == kUtf8) return std::string(text);
    const std::uint16_t* upper = nullptr;
    for (std::size_t k = 0; k < kCodePageTableCount; ++k)
        if (kCodePageTables[k].number == codePage) upper = kCodePageTables[k].upper;
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (unsigned char c : text) {
        if (c < 0x80) out += static_cast<char>(c);
        else AppendUtf8(out, upper ? upper[c - 0x80] : c);  // Latin-1: the byte is the code point
    }
    return out;
}
