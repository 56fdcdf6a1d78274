#include "web/WebAddress.h"

#include <gtest/gtest.h>

namespace {

struct AddressCase
{
    const char *name;
    const char16_t *text;
    // The address as it would be loaded, or nullptr for none.
    const char *expected;
};

class WebAddresses : public ::testing::TestWithParam<AddressCase> {};

void expectAddress(const std::optional<QUrl> &address, const char *expected)
{
    if (!expected) {
        EXPECT_FALSE(address) << address.value_or(QUrl()).toString().toStdString();
        return;
    }
    ASSERT_TRUE(address);
    EXPECT_EQ(address->toString(QUrl::FullyEncoded), QString::fromLatin1(expected));
}

TEST_P(WebAddresses, NameOnlyHttpAndHttpsAddressesWithAHost)
{
    expectAddress(webAddress(QString::fromUtf16(GetParam().text)), GetParam().expected);
}

// What location.href of a page holds is what encodeURIComponent hands over.
INSTANTIATE_TEST_SUITE_P(
    Rows, WebAddresses,
    ::testing::Values(
        AddressCase{"plain_https", u"https://github.com/orvane?tab=1", "https://github.com/orvane?tab=1"},
        AddressCase{"plain_http_with_port", u"http://127.0.0.1:8080/a", "http://127.0.0.1:8080/a"},
        AddressCase{"pipe_in_path_and_query", u"https://example.com/a|b?q=1|2", "https://example.com/a%7Cb?q=1%7C2"},
        AddressCase{"braces_in_query", u"https://example.com/search?q={x}", "https://example.com/search?q=%7Bx%7D"},
        AddressCase{"caret_in_path", u"https://example.com/a^b", "https://example.com/a%5Eb"},
        AddressCase{"backtick_in_fragment", u"https://example.com/#`code`", "https://example.com/#%60code%60"},
        AddressCase{"space_in_path", u"https://example.com/a b", "https://example.com/a%20b"},
        AddressCase{"upper_case_scheme_and_host", u"HTTPS://Example.COM/Path", "https://example.com/Path"},
        AddressCase{"spaces_and_line_breaks_around", u"  https://example.com/\n ", "https://example.com/"},
        AddressCase{"tab_inside", u"https://exam\tple.com/", "https://example.com/"},
        AddressCase{"user_and_password", u"https://me:secret@example.com/", "https://me:secret@example.com/"},
        AddressCase{"international_host", u"https://b\u00FCcher.example/", "https://xn--bcher-kva.example/"},
        AddressCase{"file_scheme", u"file:///etc/passwd", nullptr},
        AddressCase{"javascript_scheme", u"javascript:alert(1)", nullptr},
        AddressCase{"data_scheme", u"data:text/html,<b>hi", nullptr},
        AddressCase{"ftp_scheme", u"ftp://example.com/", nullptr},
        AddressCase{"no_scheme", u"example.com/a", nullptr}, AddressCase{"no_host", u"https:no-host", nullptr},
        AddressCase{"empty_host", u"https://", nullptr},
        AddressCase{"space_in_host", u"http://exa mple.com/", nullptr},
        AddressCase{"not_an_address", u"not a url", nullptr},
        AddressCase{"empty", u"", nullptr}), rowName);

class TypedWebAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(TypedWebAddresses, LocalServersGetHttpAndOtherHostsHttps)
{
    expectAddress(typedWebAddress(QString::fromUtf16(GetParam().text)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TypedWebAddresses,
    ::testing::Values(
        AddressCase{"localhost_with_port", u"localhost:3000", "http://localhost:3000"},
        AddressCase{"localhost_alone", u"localhost", "http://localhost"},
        AddressCase{"localhost_with_path", u"LocalHost:8000/admin", "http://localhost:8000/admin"},
        AddressCase{"loopback_ip", u"127.0.0.1", "http://127.0.0.1"},
        AddressCase{"lan_ip_with_port", u"192.168.1.10:8080", "http://192.168.1.10:8080"},
        AddressCase{"ipv6_loopback", u"[::1]", "http://[::1]"},
        AddressCase{"ipv6_loopback_with_port", u"[::1]:5173/", "http://[::1]:5173/"},
        AddressCase{"named_host_with_port", u"devbox.lan:9000", "http://devbox.lan:9000"},
        AddressCase{"any_port_but_443_is_a_local_server", u"example.com:8443", "http://example.com:8443"},
        AddressCase{"port_443_is_https", u"example.com:443", "https://example.com:443"},
        AddressCase{"plain_host", u"example.com", "https://example.com"},
        AddressCase{"host_and_path", u" example.com/a?b=1 ", "https://example.com/a?b=1"},
        AddressCase{"http_is_kept_as_given", u"http://x", "http://x"},
        AddressCase{"https_is_kept_as_given", u"https://localhost:3000", "https://localhost:3000"},
        AddressCase{"word_without_a_dot_is_no_address", u"notes", nullptr},
        AddressCase{"word_and_colon_is_no_address", u"note:", nullptr},
        AddressCase{"http_without_host", u"http:evil.com", nullptr},
        AddressCase{"http_with_an_empty_host", u"http:///x.y", nullptr},
        AddressCase{"host_starting_with_http", u"httpbin.org", "https://httpbin.org"},
        AddressCase{"host_starting_with_http_and_more", u"httpfoo.bar", "https://httpfoo.bar"},
        AddressCase{"other_scheme", u"javascript:alert(1)", nullptr},
        AddressCase{"empty", u"  ", nullptr}), rowName);

} // namespace
