#include "sources/FolderList.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string& error) {
    entries.clear();
    DIR* dir = opendir(path.c_str());
    if (!dir) {
        error = std::strerror(errno);
        return false;
    }
    const std::string prefix = path.empty() || path.back() == '/' ? path : path + "/";
    for (;;) {
        errno = 0;
        const dirent* d = readdir(dir);
        if (!d) break;
        const std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        FolderEntry entry;
        entry.name = name;
        const std::string entryPath = prefix + name;
        struct stat st;
        entry.link = d->d_type == DT_LNK ||
                     (d->d_type == DT_UNKNOWN && lstat(entryPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
        if (stat(entryPath.c_str(), &st) == 0) {
            entry.folder = S_ISDIR(st.st_mode);
            entry.special = !entry.folder && !S_ISREG(st.st_mode);
        } else {
            entry.error = std::strerror(errno);
            entry.dangling = errno == ENOENT;
        }
        entries.push_back(std::move(entry));
    }
    const int readError = errno;
    closedir(dir);
    if (readError) {
        error = std::strerror(readError);
        return false;
    }
    return true;
}

bool IdentifyFolder(const std::string& path, FolderIdentity& identity) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return true;
}

bool RealFolderPath(const std::string& path, std::string& real) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return false;
    real = resolved;
    std::free(resolved);
    return true;
}

bool IsFolderPath(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
