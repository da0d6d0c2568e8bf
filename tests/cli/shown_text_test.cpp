#include "cli/shown_text.h"

#include <gtest/gtest.h>

namespace veldorin {
namespace {

TEST(ShownText, ControlsAsTheScreensDrawThemAndBadBytesReplaced) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"N4530E100", "N4530E100"},
        {"45\xc2\xb0 30\xe2\x80\xb2", "45\xc2\xb0 30\xe2\x80\xb2"},  // UTF-8 kept as it is
        {"\x1b[31m", "\xe2\x86\x90[31m"},                            // ESC as the arrow
        {"a\x07z", "a\xe2\x80\xa2z"},                                // BEL as the bullet
        {"a\tz\r\n", "a\xe2\x97\x8bz\xe2\x99\xaa\xe2\x97\x99"},      // tab, CR, LF likewise
        {"\x7f", "\xe2\x8c\x82"},                                    // DEL as the house
        {"\xc2\x9b"
         "2J",
         "\xc2\xa2"
         "2J"},                        // C1 CSI as code 155's cent
        {"L\xe9T", "L\xef\xbf\xbdT"},  // Latin-1: not UTF-8
        {"\xe2\x82", "\xef\xbf\xbd"},  // cut off at the end
        {"\xc0\xaf", "\xef\xbf\xbd"},  // an overlong slash
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownText(c.text), c.shown) << c.text;
}

TEST(ShownText, LinesKeepTheirLineFeeds) {
    EXPECT_EQ(shownLines("one\x1b\ntwo\r\n"), "one\xe2\x86\x90\ntwo\xe2\x99\xaa\n");
}

}  // namespace
}  // namespace veldorin
