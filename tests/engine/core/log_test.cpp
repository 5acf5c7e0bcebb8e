#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LogQuote, EscapesControlBytesAndQuotes) {
    EXPECT_EQ(Log::Quote("plain"), "\"plain\"");
    EXPECT_EQ(Log::Quote("a\"b\\c"), R"("a\"b\\c")");
    EXPECT_EQ(Log::Quote("\x1b[2J\nerror: forged\r\x7f"), R"("\u001b[2J\nerror: forged\r\u007f")");
    EXPECT_EQ(Log::Quote(std::string("nul\0byte", 8)), R"("nul\u0000byte")");
}

// Beyond ASCII everything is escaped, so neither a C1 control such as the one-byte CSI nor a
// broken sequence reaches a terminal.
TEST(LogQuote, EscapesEverythingBeyondAscii) {
    EXPECT_EQ(Log::Quote("\xc2\x9b"
                         "31m"),
              R"("\u009b31m")");
    EXPECT_EQ(Log::Quote("caf\xc3\xa9"), R"("caf\u00e9")");
    EXPECT_EQ(Log::Quote("bad \xff byte"), R"("bad \ufffd byte")");
}

TEST(LogQuote, CutsLongTextAndNotesItsSize) {
    const std::string huge(100'000'000, 'x');
    const std::string quoted = Log::Quote(huge);
    EXPECT_EQ(quoted, "\"" + std::string(Log::kQuotedBytes, 'x') + "\"... (100000000 bytes)");
    EXPECT_EQ(Log::Quote(std::string(Log::kQuotedBytes, 'y')),
              "\"" + std::string(Log::kQuotedBytes, 'y') + "\"");
}

}  // namespace
}  // namespace engine
