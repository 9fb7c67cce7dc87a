#pragma once
// file: URIs and the paths they name. Paths here are UTF-8 with '/' between folders
// ("C:/src/a.bas" on Windows, the drive letter in upper case), so that a file met in
// the workspace folders and the same file opened by the editor have one name.
#include <optional>
#include <string>
#include <string_view>

// The path of a file: URI; nothing for another scheme or a malformed escape.
std::optional<std::string> PathOfUri(std::string_view uri);
std::string UriOfPath(std::string_view path);
