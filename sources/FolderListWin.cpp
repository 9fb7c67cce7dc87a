#include "sources/FolderList.h"

#include <windows.h>

namespace {

// The system's text for an error code, without its line end.
std::string ErrorText(DWORD code) {
    char* text = nullptr;
    const DWORD size = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = size && text ? std::string(text, size) : "error " + std::to_string(code);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ' ||
                                message.back() == '.'))
        message.pop_back();
    return message;
}

// Opening a folder needs backup semantics; links and junctions are followed.
HANDLE OpenFolder(const std::string& path) {
    return CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

bool ListFolder(const std::string& path, std::vector<FolderEntry>& entries, std::string& error) {
    entries.clear();
    const bool ends = !path.empty() && (path.back() == '\\' || path.back() == '/' || path.back() == ':');
    WIN32_FIND_DATAA found;
    const HANDLE find = FindFirstFileA((path + (ends ? "*" : "\\*")).c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // An empty folder has no entries; only the root of a drive can be that empty.
        if (code == ERROR_FILE_NOT_FOUND) return true;
        error = ErrorText(code);
        return false;
    }
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        FolderEntry entry;
        entry.name = name;
        entry.folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.hidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
        entry.link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        entries.push_back(std::move(entry));
    } while (FindNextFileA(find, &found));
    const DWORD code = GetLastError();
    FindClose(find);
    if (code != ERROR_NO_MORE_FILES) {
        error = ErrorText(code);
        return false;
    }
    return true;
}

bool IdentifyFolder(const std::string& path, FolderIdentity& identity) {
    const HANDLE handle = OpenFolder(path);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool ok = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    if (!ok) return false;
    identity = {info.dwVolumeSerialNumber,
                (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return true;
}

bool RealFolderPath(const std::string& path, std::string& real) {
    const HANDLE handle = OpenFolder(path);
    if (handle == INVALID_HANDLE_VALUE) return false;
    real.assign(MAX_PATH, '\0');
    DWORD size = GetFinalPathNameByHandleA(handle, real.data(), static_cast<DWORD>(real.size()), 0);
    if (size >= real.size()) {
        real.assign(size, '\0');
        size = GetFinalPathNameByHandleA(handle, real.data(), static_cast<DWORD>(real.size()), 0);
    }
    CloseHandle(handle);
    if (size == 0 || size >= real.size()) return false;
    real.resize(size);
    return true;
}

bool IsFolderPath(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
