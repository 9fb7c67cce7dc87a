#include "lsp/Uri.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool StartsWithDrive(std::string_view path) {
    return path.size() >= 2 && IsLetter(path[0]) && path[1] == ':' && (path.size() == 2 || path[2] == '/');
}

}  // namespace

std::optional<std::string> PathOfUri(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (uri.size() < kScheme.size()) return std::nullopt;
    for (std::size_t k = 0; k < kScheme.size(); ++k)
        if ((uri[k] | 0x20) != kScheme[k]) return std::nullopt;
    uri.remove_prefix(kScheme.size());
    const std::size_t end = uri.find_first_of("?#");
    if (end != std::string_view::npos) uri = uri.substr(0, end);
    std::string path;
    // file://host/share/x is a UNC path; file:///x and file://localhost/x are local.
    if (uri.substr(0, 9) == "localhost") uri.remove_prefix(9);
    if (!uri.empty() && uri[0] != '/') path = "//";
    for (std::size_t k = 0; k < uri.size(); ++k) {
        if (uri[k] != '%') {
            path += uri[k] == '\\' ? '/' : uri[k];
            continue;
        }
        if (k + 2 >= uri.size()) return std::nullopt;
        const int high = HexValue(uri[k + 1]), low = HexValue(uri[k + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        k += 2;
    }
    // "/C:/x" is the drive path C:/x.
    if (path.size() >= 3 && path[0] == '/' && StartsWithDrive(std::string_view(path).substr(1))) path.erase(0, 1);
    if (StartsWithDrive(path) && path[0] >= 'a') path[0] = static_cast<char>(path[0] - 'a' + 'A');
    return path;
}

std::string UriOfPath(std::string_view path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    if (StartsWithDrive(path)) uri += '/';
    for (std::size_t k = 0; k < path.size(); ++k) {
        const unsigned char c = static_cast<unsigned char>(path[k]);
        const bool drive = k == 1 && StartsWithDrive(path);
        if (IsLetter(static_cast<char>(c)) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
            c == '~' || c == '/' || drive) {
            uri += static_cast<char>(c);
        } else if (c == '\\') {
            uri += '/';
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}
