/*
 * Feeds addresses to UrlOpener with a stub as the handler and checks the result, the calls the
 * stub received and the captured log. The stub returns true, so a false result has to come from
 * the opener's own check.
 */
#include "engine/platform/url_opener.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

struct UrlCase {
    const char* Url;
    bool Allowed;
};

class UrlOpenerTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlOpenerTest, OnlyPlainHttpAndHttpsReachTheHandler) {
    std::vector<std::string> opened;
    const UrlOpener opener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // Must exist before OpenUrl runs, or the refusal message would not be captured.
    LogCapture log;
    EXPECT_EQ(opener.OpenUrl(GetParam().Url), GetParam().Allowed);
    EXPECT_EQ(opened.size(), GetParam().Allowed ? 1u : 0u);
    EXPECT_EQ(log.Contains("Refusing"), !GetParam().Allowed) << log.Text();
}

// The scheme matches in any letter case. A scheme without a host, a space, a newline or a control
// character such as 0x7f gets the address refused.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlOpenerTest,
    ::testing::Values(UrlCase{"https://example.com/game", true},
                      UrlCase{"http://example.com", true}, UrlCase{"HTTPS://Example.com", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"https://", false}, UrlCase{"https://a b", false},
                      UrlCase{"https://a\nb", false}, UrlCase{"https://a\x7f", false},
                      UrlCase{" https://a", false}, UrlCase{"", false}));

TEST(UrlOpenerLogTest, RefusedAddressIsEscapedInTheLog) {
    LogCapture log;
    const UrlOpener opener([](const std::string&) { return true; });
    opener.OpenUrl("ftp://x\nforged line");
    // The newline has to appear as a backslash and an n, which keeps the logged address on one
    // line.
    EXPECT_TRUE(log.Contains("\"ftp://x\\nforged line\"")) << log.Text();
}

}  // namespace
}  // namespace engine
