#include "settings/Settings.h"

void Settings(std::string_view action) {
    (void)action;
}
