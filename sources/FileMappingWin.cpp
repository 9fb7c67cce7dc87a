#include "sources/FileMapping.h"

#include <climits>
#include <io.h>
#include <windows.h>

namespace {

// The guarded view, read by the exception handler.
const char* volatile gViewBegin = nullptr;
const char* volatile gViewEnd = nullptr;
const std::string* volatile gLostMessage = nullptr;
volatile int gLostStatus = 1;

// A view whose file can no longer be read (a share gone, a file cut short by another
// system) raises EXCEPTION_IN_PAGE_ERROR on the thread that touches it.
LONG CALLBACK OnPageError(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (record->ExceptionCode != EXCEPTION_IN_PAGE_ERROR || record->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    const char* address = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
    if (address < gViewBegin || address >= gViewEnd) return EXCEPTION_CONTINUE_SEARCH;
    const std::string* message = gLostMessage;
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), message->data(), static_cast<DWORD>(message->size()),
              &written, nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(gLostStatus));
    return EXCEPTION_CONTINUE_SEARCH;
}

void Guard(const char* begin, std::size_t size, const std::string& message, int status) {
    static const bool installed = AddVectoredExceptionHandler(1, OnPageError) != nullptr;
    (void)installed;
    gViewBegin = nullptr;
    gLostMessage = &message;
    gLostStatus = status;
    gViewEnd = begin + size;
    gViewBegin = begin;
}

}  // namespace

FileMapping::~FileMapping() {
    if (!view_) return;
    if (gViewBegin == view_) {
        gViewBegin = nullptr;
        gViewEnd = nullptr;
    }
    UnmapViewOfFile(view_);
}

bool FileMapping::Map(const char* name, std::string lostMessage, int lostStatus) {
    const HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    HANDLE mapping = nullptr;
    if (GetFileType(file) == FILE_TYPE_DISK && GetFileSizeEx(file, &size) && size.QuadPart > 0 &&
        static_cast<unsigned long long>(size.QuadPart) <= SIZE_MAX) {
        mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    }
    CloseHandle(file);  // the mapping keeps the file
    if (!mapping) return false;
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    CloseHandle(mapping);  // and the view keeps the mapping
    if (!view) return false;
    view_ = view;
    size_ = static_cast<std::size_t>(size.QuadPart);
    lostMessage_ = std::move(lostMessage);
    Guard(static_cast<const char*>(view_), size_, lostMessage_, lostStatus);
    return true;
}

std::ptrdiff_t ReadSome(std::FILE* stream, char* buffer, std::size_t size) {
    const unsigned part = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    return _read(_fileno(stream), buffer, part);
}
