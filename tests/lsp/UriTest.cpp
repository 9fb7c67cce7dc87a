// file: URIs and the paths they name, as editors on Linux and Windows write them.
#include <gtest/gtest.h>

#include "lsp/Uri.h"

TEST(Uri, PathsOfUris) {
    struct Case {
        const char* uri;
        const char* path;  // nullptr: not a file URI
    };
    const Case cases[] = {
        {"file:///home/u/a.bas", "/home/u/a.bas"},
        {"file:///home/u/a%20b%C3%A9.bas", "/home/u/a b\xC3\xA9.bas"},
        {"FILE:///x", "/x"},
        {"file://localhost/x", "/x"},
        {"file:///c%3A/Users/u/a.bas", "C:/Users/u/a.bas"},  // as VS Code writes a drive
        {"file:///C:/Users/u/a.bas", "C:/Users/u/a.bas"},
        {"file://server/share/a.bas", "//server/share/a.bas"},
        {"file:///a.bas?query#fragment", "/a.bas"},
        {"untitled:Untitled-1", nullptr},
        {"file:///bad%2", nullptr},
        {"file:///bad%zz", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> path = PathOfUri(c.uri);
        if (!c.path) {
            EXPECT_FALSE(path) << c.uri;
            continue;
        }
        ASSERT_TRUE(path) << c.uri;
        EXPECT_EQ(*path, c.path) << c.uri;
    }
}

TEST(Uri, RoundTrip) {
    for (const char* path : {"/home/u/a b#c%d.bas", "C:/src/x.bas", "/\xC3\xA9t\xC3\xA9/[1].bas", "/a+b;c.bas"}) {
        const std::string uri = UriOfPath(path);
        EXPECT_EQ(uri.find_first_of(" #[]+;", 7), std::string::npos) << uri;
        EXPECT_EQ(PathOfUri(uri), std::optional<std::string>(path)) << uri;
    }
    EXPECT_EQ(UriOfPath("C:/src/x.bas"), "file:///C:/src/x.bas");
    EXPECT_EQ(UriOfPath("/a b"), "file:///a%20b");
}
