#include "lsp/JsonText.h"

#include <cstring>

namespace {

// Where the string that opens before `from` closes: its next quote not escaped, or the end.
std::size_t StringEnd(std::string_view json, std::size_t from) {
    for (;;) {
        const void* quote = std::memchr(json.data() + from, '"', json.size() - from);
        if (!quote) return json.size();
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(quote) - json.data());
        std::size_t backslashes = 0;
        while (at - backslashes > from && json[at - backslashes - 1] == '\\') ++backslashes;
        if (backslashes % 2 == 0) return at;
        from = at + 1;
    }
}

// The value of the four hex digits at `at`, or -1.
long HexAt(std::string_view json, std::size_t at) {
    if (at + 4 > json.size()) return -1;
    long value = 0;
    for (std::size_t k = at; k < at + 4; ++k) {
        const char c = json[k];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool IsHigh(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool NestsDeeperThan(std::string_view json, std::size_t limit) {
    std::size_t depth = 0;
    for (std::size_t k = 0; k < json.size(); ++k) {
        switch (json[k]) {
        case '"': k = StringEnd(json, k + 1); break;
        case '[':
        case '{':
            if (++depth > limit) return true;
            break;
        case ']':
        case '}':
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return false;
}

std::optional<std::string> WithoutLoneSurrogates(std::string_view json) {
    // Escapes are in strings only (a backslash elsewhere is no JSON at all), and each is
    // a backslash and what follows it: reading them in turn from the left, "\\u" is never
    // taken for the start of a \u escape.
    std::optional<std::string> mended;
    std::size_t copied = 0;
    for (std::size_t k = 0;;) {
        const void* found = std::memchr(json.data() + k, '\\', json.size() - k);
        if (!found) break;
        k = static_cast<std::size_t>(static_cast<const char*>(found) - json.data());
        if (k + 1 >= json.size() || json[k + 1] != 'u') {
            k += 2;
            if (k >= json.size()) break;
            continue;
        }
        const long unit = HexAt(json, k + 2);
        if (IsHigh(unit) && k + 7 < json.size() && json[k + 6] == '\\' && json[k + 7] == 'u' &&
            IsLow(HexAt(json, k + 8))) {
            k += 12;  // a whole pair
            continue;
        }
        if (IsHigh(unit) || IsLow(unit)) {
            if (!mended) mended.emplace();
            mended->append(json.substr(copied, k - copied));
            mended->append("\\ufffd");
            copied = k + 6;
        }
        k += 6;
        if (k >= json.size()) break;
    }
    if (mended) mended->append(json.substr(copied));
    return mended;
}
