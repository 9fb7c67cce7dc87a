#include "cli/Quote.h"

namespace {

bool IsControl(unsigned char c) { return c < 32 || c == 127; }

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

}  // namespace

std::string QuoteName(std::string_view name) {
    std::string out;
    out.reserve(name.size() + 2);
    bool quoted = false;  // inside '...'
    for (std::size_t k = 0; k < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[k]);
        if (IsControl(c)) {
            if (quoted) out += '\'';
            quoted = false;
            out += "$'";
            for (; k < name.size() && IsControl(static_cast<unsigned char>(name[k])); ++k)
                AppendEscape(out, static_cast<unsigned char>(name[k]));
            out += '\'';
        } else if (c == '\'') {
            if (quoted) out += '\'';
            quoted = false;
            out += "\\'";
            ++k;
        } else {
            if (!quoted) out += '\'';
            quoted = true;
            out += static_cast<char>(c);
            ++k;
        }
    }
    if (quoted || out.empty()) out += out.empty() ? "''" : "'";
    return out;
}
