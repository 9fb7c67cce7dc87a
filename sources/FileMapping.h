#pragma once
// The platform's part of reading: a regular file's bytes mapped into memory (no copy,
// and the pages load on the threads that first touch them), and raw reads of a stream.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

class FileMapping {
public:
    FileMapping() = default;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    ~FileMapping();

    // False when the file cannot be mapped (not a regular file, empty, or the system
    // refuses): the caller then reads it instead and reports any error itself.
    // Should the file shrink while it is mapped, touching its lost pages writes
    // `lostMessage` to stderr and ends the process with `lostStatus` instead of a signal.
    // One mapping at a time has this guard: the latest one.
    bool Map(const char* name, std::string lostMessage, int lostStatus);
    std::string_view Bytes() const { return {static_cast<const char*>(view_), size_}; }

private:
    void* view_ = nullptr;
    std::size_t size_ = 0;
    std::string lostMessage_;
};

// Reads what the stream has, up to `size` bytes, past any buffer of the C library:
// the count, 0 at the end, -1 on an error (errno set).
std::ptrdiff_t ReadSome(std::FILE* stream, char* buffer, std::size_t size);
