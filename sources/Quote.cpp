#include "sources/Quote.h"

#include "sources/Utf8.h"

namespace {

// The bytes of a control at `k`: 1 or 2 (a C1 control in UTF-8), or 0 for none.
std::size_t ControlLength(std::string_view s, std::size_t k) {
    const unsigned char c = static_cast<unsigned char>(s[k]);
    if (c < 32 || c == 127 || (c >= 0x80 && c <= 0x9F)) return 1;
    if (c == 0xC2 && k + 1 < s.size()) {
        const unsigned char next = static_cast<unsigned char>(s[k + 1]);
        if (next >= 0x80 && next <= 0x9F) return 2;
    }
    return 0;
}

void AppendEscape(std::string& out, unsigned char c) {
    switch (c) {
    case '\n': out += "\\n"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    default: break;
    }
    const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + (c >> 3 & 7)),
                          static_cast<char>('0' + (c & 7))};
    out.append(octal, sizeof octal);
}

bool HoldsControl(std::string_view name) {
    for (std::size_t k = 0; k < name.size();) {
        if (ControlLength(name, k)) return true;
        const std::size_t n = MultiByteUtf8Length(name, k);
        k += n ? n : 1;
    }
    return false;
}

}  // namespace

std::string QuoteName(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    bool quoted = false;  // inside '...'
    for (std::size_t k = 0; k < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[k]);
        if (ControlLength(name, k)) {
            if (quoted) out += '\'';
            quoted = false;
            out += "$'";
            for (std::size_t n; k < name.size() && (n = ControlLength(name, k)) != 0; k += n)
                for (std::size_t j = 0; j < n; ++j) AppendEscape(out, static_cast<unsigned char>(name[k + j]));
            out += '\'';
        } else if (c == '\'') {
            if (quoted) out += '\'';
            quoted = false;
            out += "\\'";
            ++k;
        } else {
            if (!quoted) out += '\'';
            quoted = true;
            // A whole UTF-8 character, so that its continuation bytes are not read as C1 controls.
            const std::size_t n = MultiByteUtf8Length(name, k);
            out.append(name.substr(k, n ? n : 1));
            k += n ? n : 1;
        }
    }
    if (quoted || out.empty()) out += out.empty() ? "''" : "'";
    return out;
}

std::string ShownName(std::string_view name) {
    return HoldsControl(name) ? QuoteName(name) : std::string(name);
}
