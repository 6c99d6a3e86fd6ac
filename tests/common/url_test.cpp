#include "common/url.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* url;
    UrlParts parts;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.url; }

class ParseUrl : public testing::TestWithParam<Case> {};

TEST_P(ParseUrl, CutsAtTheFirstSeparatorsAndDefaultsThePort) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.url);
    const UrlParts parts = parseUrl(c.url);
    EXPECT_EQ(parts.scheme, c.parts.scheme);
    EXPECT_EQ(parts.user, c.parts.user);
    EXPECT_EQ(parts.password, c.parts.password);
    EXPECT_EQ(parts.host, c.parts.host);
    EXPECT_EQ(parts.port, c.parts.port);
    EXPECT_EQ(parts.path, c.parts.path);
    EXPECT_EQ(parts.query, c.parts.query);
}

// Fields: scheme, user, password, host, path, query, port.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseUrl,
    testing::Values(Case{"https://host:8443/a/b?x=1&y=2", {"https", "", "", "host", "/a/b", "x=1&y=2", 8443}},
                    Case{"host/a", {"", "", "", "host", "/a", "", 80}},
                    Case{"https://host", {"https", "", "", "host", "", "", 443}},
                    Case{"wss://host/ws", {"wss", "", "", "host", "/ws", "", 443}},
                    Case{"ftp://host", {"ftp", "", "", "host", "", "", 80}},
                    Case{"http://name:secret@host:81/", {"http", "name", "secret", "host", "/", "", 81}},
                    Case{"http://name@host/", {"http", "name", "", "host", "/", "", 80}},
                    Case{"http://host:abc/", {"http", "", "", "host", "/", "", 80}},
                    Case{"http://host:-1/", {"http", "", "", "host", "/", "", 80}},
                    Case{"http://host:-2/", {"http", "", "", "host", "/", "", -2}},
                    Case{"http://host:0/", {"http", "", "", "host", "/", "", 80}},
                    Case{"http://host:12ab/", {"http", "", "", "host", "/", "", 12}},
                    Case{"http://host:99999999999/", {"http", "", "", "host", "/", "", 2147483647}},
                    Case{"http://host?q=a/b", {"http", "", "", "host", "", "q=a/b", 80}},
                    Case{"http://host/p@x:9?u=a@b:c", {"http", "", "", "host", "/p@x:9", "u=a@b:c", 80}},
                    Case{"http://[::1]:8080/", {"http", "", "", "[", "/", "", 80}},
                    Case{"HTTPS://host", {"HTTPS", "", "", "host", "", "", 80}},
                    Case{"", {"", "", "", "", "", "", 80}}));

}  // namespace
