#pragma once
// The platform's part of looking into folders: what a folder holds, and which folder a
// path leads to once links are followed.
#include <cstdint>
#include <string>
#include <vector>

struct FolderEntry {
    std::string name;
    bool folder = false;
    bool hidden = false;  // Windows: the hidden attribute (dot names are hidden everywhere)
    bool special = false; // neither a file nor a folder: a pipe, a device, a socket
    bool link = false;    // a link (Windows: any reparse point), whatever it leads to
    std::string error;    // why it could not be looked at, links followed; empty when it could
    bool dangling = false; // that error is a link that leads nowhere
};

// The entries of `path` but "." and "..", in no particular order; false with the
// system's reason in `error` when the folder cannot be read.
bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string& error);

// The same folder reached twice (through a link) has the same identity.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t index = 0;
    bool operator==(const FolderIdentity& other) const { return device == other.device && index == other.index; }
};
bool IdentifyFolder(const std::string& path, FolderIdentity& identity);

// The folder's path with every link resolved, absolute (on Windows as the system gives
// it, with its \\?\ prefix); false when it cannot be had.
bool RealFolderPath(const std::string& path, std::string& real);

// Whether `path` names a folder, links followed.
bool IsFolderPath(const std::string& path);

// The separator the system writes between the parts of a path.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif
