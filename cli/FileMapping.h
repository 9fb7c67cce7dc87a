#pragma once
// A regular file's bytes mapped into memory: no copy, and the pages load on the
// threads that first touch them.
#include <string_view>

class FileMapping {
public:
    FileMapping() = default;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    ~FileMapping();

    // False when the file cannot be mapped (not a regular file, empty, or the system
    // refuses): the caller then reads it instead and reports any error itself.
    bool Map(const char* name);
    std::string_view Bytes() const { return {static_cast<const char*>(view_), size_}; }

private:
    void* view_ = nullptr;
    std::size_t size_ = 0;
};
