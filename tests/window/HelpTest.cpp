// Where Help goes, without opening a browser.
#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include "window/Help.h"

namespace {

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    folder.resize(folder.rfind(L'\\') + 1);
    return folder;
}

TEST(Help, WithAHostTheWebPage) {
    struct Case {
        std::string_view host;
        const wchar_t* want;
    };
    const Case cases[] = {
        {"example.org", L"https://example.org/sw/glossmill.htm"},
        {"help.example-site.net:8443", L"https://help.example-site.net:8443/sw/glossmill.htm"},
        {"localhost", L"https://localhost/sw/glossmill.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host));
        EXPECT_EQ(HelpAddress(c.host), c.want);
    }
}

// The build setting reaches the program as configured.
TEST(Help, HostIsTheBuildSetting) {
    EXPECT_EQ(HelpHost(), CONFIGURED_HELP_HOST);
}

// Without a host Help opens the page that the build put beside the program (here, beside
// this test program).
TEST(Help, WithoutAHostThePageBesideTheProgram) {
    const std::wstring address = HelpAddress("");
    EXPECT_EQ(address, ProgramFolder() + L"glossmill.htm");
    const DWORD attributes = GetFileAttributesW(address.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << "no help page beside the program";
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

}  // namespace
