#pragma once
// A plain file's bytes, read without ever opening anything else as a file: a named pipe
// opened to be read blocks until something writes to it, a folder has no bytes to read,
// a device may never end.
#include <cstddef>
#include <filesystem>
#include <string>

enum class FileRead { Read, Missing, NotAFile, TooLarge, OutOfMemory, Failed };

// The file's bytes into `bytes` when it is a regular file of at most `most` bytes.
FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t most, std::string& bytes);

// Why a file was not read, for messages ("not a file").
const char* WhyNotRead(FileRead outcome);
