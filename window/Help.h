#pragma once
// The help page: the program's page on its web host when the build names one, otherwise
// the page that ships beside the program, so that Help works offline.
#include <string>
#include <string_view>

// The host this build was configured with (GLOSSMILL_HELP_HOST); empty by default.
std::string_view HelpHost();

// "https://HOST/sw/glossmill.htm", or for an empty host the full path of glossmill.htm in
// the program folder.
std::wstring HelpAddress(std::string_view host);

// Opens HelpAddress(HelpHost()) in the user's browser; the outcome is not examined.
void OpenHelp();
