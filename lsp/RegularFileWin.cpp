#include "lsp/RegularFile.h"

#include <algorithm>
#include <new>
#include <windows.h>

namespace {

struct ClosedAtEnd {
    HANDLE handle;
    ~ClosedAtEnd() { CloseHandle(handle); }
};

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t most, std::string& bytes) {
    // A folder is not opened at all without FILE_FLAG_BACKUP_SEMANTICS; pipes and devices
    // open, and their type says what they are before anything is read.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FileRead::Missing;
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return FileRead::NotAFile;
        return FileRead::Failed;
    }
    const ClosedAtEnd closing{file};
    if (GetFileType(file) != FILE_TYPE_DISK) return FileRead::NotAFile;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) return FileRead::Failed;
    if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > most) return FileRead::TooLarge;
    try {
        bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    } catch (const std::bad_alloc&) {
        return FileRead::OutOfMemory;
    }
    std::size_t got = 0;
    while (got < bytes.size()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - got, DWORD{1} << 30));
        DWORD n = 0;
        if (!ReadFile(file, bytes.data() + got, piece, &n, nullptr)) return FileRead::Failed;
        if (n == 0) break;
        got += n;
    }
    bytes.resize(got);
    return FileRead::Read;
}
