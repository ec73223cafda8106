/*
 * Checks two groups of helpers against tables of input and expected text. UrlHost, UrlPort and
 * UrlPath are each given the same whole address, so every row shows how one address splits three
 * ways. NormalizeHttpMethod, AppendDefaultHeaders and AppendPostHeaders change the QString they
 * are given in place, so those tests build a local string, pass it on and compare it afterwards.
 */
#include "net/http_request.h"
#include "net/url_parts.h"

#include <gtest/gtest.h>

namespace mireva::net {
namespace {

TEST(UrlParts, HostPortAndPath)
{
    // The host comes back in lower case while the path keeps its text. Without a port the scheme
    // decides, 80 or 443, and no scheme counts as http. A port that is written but unusable gives
    // 0, not the default: "abc" and 99999 both do, while "8080.9" is read up to the dot.
    const struct {
        const char *address, *host;
        int port;
        const char *path;
    } cases[] = {
        {"www.example.com", "www.example.com", 80, "/"},
        {"WWW.Example.COM:8080/tongji/mrv/banben.txt", "www.example.com", 8080,
         "/tongji/mrv/banben.txt"},
        {"http://WWW.Example.COM:8080/tongji/mrv/banben.txt", "www.example.com", 8080,
         "/tongji/mrv/banben.txt"},
        {"HTTP://Example.com", "example.com", 80, "/"},
        {"http://example.com/", "example.com", 80, "/"},
        {"http://h/x?a=1", "h", 80, "/x?a=1"}, // a host that also occurs in the scheme
        {"http://example.com:abc/x", "example.com", 0, "/x"},
        {"http://example.com:8080.9/x", "example.com", 8080, "/x"},
        {"http://example.com:99999/x", "example.com", 0, "/x"},
        {"https://Secure.example:8443/p", "secure.example", 8443, "/p"},
        {"https://secure.example", "secure.example", 443, "/"},
        {"", "", 80, "/"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(UrlHost(c.address), c.host);
        EXPECT_EQ(UrlPort(c.address), c.port);
        EXPECT_EQ(UrlPath(c.address), c.path);
    }
}

TEST(HttpRules, MethodIsPostOrGet)
{
    // POST is accepted in any letter case and stays as typed. Everything else becomes GET, even
    // "POST " with its trailing blank.
    const struct {
        const char *given, *used;
    } cases[] = {{"POST", "POST"}, {"post", "post"}, {"PoSt", "PoSt"}, {"", "GET"},
                 {"get", "GET"},   {"PUT", "GET"},   {"POST ", "GET"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        QString method = c.given;
        NormalizeHttpMethod(method);
        EXPECT_EQ(method, c.used);
    }
}

TEST(HttpRules, DefaultHeaderLinesOnlyWhenTheirNameIsMissing)
{
    const QString accept =
        "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, "
        "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
        "application/msword, */*\r\n";
    const QString referer = "Referer: http://a.example/v.txt\r\n";
    const QString language = "Accept-Language: zh-cn\r\n";
    // Added lines follow the caller's own text in the order Accept, Referer, Accept-Language. A
    // given accept-language line does not count as Accept.
    const struct {
        const char *given;
        QString expected;
    } cases[] = {
        {"", accept + referer + language},
        {"accept-language: en\r\n", "accept-language: en\r\n" + accept + referer},
        {"ACCEPT-LANGUAGE: en\r\n", "ACCEPT-LANGUAGE: en\r\n" + accept + referer},
        {"Accept: */*\r\n", "Accept: */*\r\n" + referer + language},
        {"X-Referer: b\r\n", "X-Referer: b\r\n" + accept + language}, // the name anywhere
        {"Cookie: a=1\r\n", "Cookie: a=1\r\n" + accept + referer + language},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given);
        QString headers = c.given;
        AppendDefaultHeaders(headers, "http://a.example/v.txt");
        EXPECT_EQ(headers, c.expected);
    }

    QString post = "Content-Length: 1\r\n";
    // The length counts bytes, not characters: "a=" is two and the Chinese character three in
    // UTF-8, which makes 5.
    AppendPostHeaders(post, QByteArray("a=中"));
    EXPECT_EQ(post, "Content-Length: 1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                    "Content-Length: 5\r\n");
}

} // namespace
} // namespace mireva::net
