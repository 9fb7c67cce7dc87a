#include "lsp/RegularFile.h"

const char* WhyNotRead(FileRead outcome) {
    switch (outcome) {
    case FileRead::Read: return "read";
    case FileRead::Missing: return "no such file";
    case FileRead::NotAFile: return "not a file";
    case FileRead::TooLarge: return "too large";
    case FileRead::OutOfMemory: return "out of memory";
    case FileRead::Failed: break;
    }
    return "cannot be read";
}
