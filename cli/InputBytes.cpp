#include "cli/InputBytes.h"

bool ReadInputBytes(const std::string& input, InputBytes& read) {
    if (input != "-" && read.mapping.Map(input.c_str(), LostFileMessage(input), 1)) {
        read.bytes = read.mapping.Bytes();
        return true;
    }
    if (!ReadInput(input, read.copy)) return false;
    read.bytes = read.copy;
    return true;
}
