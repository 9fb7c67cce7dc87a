#include "settings/CodeFile.h"

bool IsExistingFile(const wchar_t* path) {
    (void)path;
    return false;
}

void LoadCodeFile() {}

void OpenCodeFile() {}
