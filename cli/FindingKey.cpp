#include "cli/FindingKey.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "sources/Utf8.h"

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, std::string_view field) {
    for (char ch : field) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool Unescape(std::string_view field, std::string& bytes, std::string& error) {
    bytes.clear();
    for (std::size_t k = 0; k < field.size(); ++k) {
        if (field[k] != '\\') {
            bytes += field[k];
            continue;
        }
        const char next = k + 1 < field.size() ? field[k + 1] : '\0';
        if (next == '\\' || next == 't' || next == 'r' || next == 'n') {
            bytes += next == '\\' ? '\\' : next == 't' ? '\t' : next == 'r' ? '\r' : '\n';
            ++k;
        } else if (next == 'x' && k + 3 < field.size() && HexValue(field[k + 2]) >= 0 && HexValue(field[k + 3]) >= 0) {
            bytes += static_cast<char>(HexValue(field[k + 2]) << 4 | HexValue(field[k + 3]));
            k += 3;
        } else {
            error = "a backslash stands before none of \\\\, \\t, \\r, \\n or \\x and two hex digits";
            return false;
        }
    }
    return true;
}

}  // namespace

std::string PortablePath(std::string_view name) {
    std::string utf8 = FileNameToUtf8(name);
#ifdef _WIN32
    for (char& c : utf8)
        if (c == '\\') c = '/';
    // A share's two leading separators are its name's, not a doubled one.
    const std::string_view root = utf8.rfind("//", 0) == 0 ? "//" : utf8.rfind('/', 0) == 0 ? "/" : "";
#else
    const std::string_view root = utf8.rfind('/', 0) == 0 ? "/" : "";
#endif
    std::string path(root);
    for (std::size_t start = 0; start <= utf8.size();) {
        const std::size_t end = std::min(utf8.find('/', start), utf8.size());
        const std::string_view folder = std::string_view(utf8).substr(start, end - start);
        if (!folder.empty() && folder != ".") {
            if (path.size() > root.size()) path += '/';
            path += folder;
        }
        start = end + 1;
    }
    return path.size() > root.size() || !root.empty() ? path : ".";
}

std::string FindingKey(const PlacedFinding& p) {
    const Finding& f = *p.finding;
    std::string key;
    AppendEscaped(key, PortablePath(*p.file));
    key += '\t';
    AppendEscaped(key, Utf8Word(f.utf8, f.word));
    key += '\t';
    AppendEscaped(key, Utf8Word(f.suggestionUtf8, f.suggestion));
    return key;
}

bool ParseFindingKey(std::string_view line, std::string& key, std::string& error) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    if (fields.size() != 3) {
        error = "want FILE, WORD and SUGGESTION between two tabs, found " + std::to_string(fields.size()) +
                (fields.size() == 1 ? " field" : " fields");
        return false;
    }
    // Unescaped and escaped again: \x09 and \t are one key.
    key.clear();
    std::string bytes;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (!Unescape(fields[k], bytes, error)) return false;
        if (bytes.empty()) {
            error = "a field is empty";
            return false;
        }
        if (k > 0) key += '\t';
        AppendEscaped(key, bytes);
    }
    return true;
}

std::string KeyFingerprint(std::string_view key) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    std::string digits(16, '0');
    for (int k = 15; k >= 0; --k, hash >>= 4) digits[k] = "0123456789abcdef"[hash & 15];
    return digits;
}
