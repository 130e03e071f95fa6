/*
 * Tests the UTF-8 helpers. AsUtf8 keeps well-formed text and reads the bytes of ill-formed
 * sequences as Latin-1 characters. NextCharacter walks code points, and CutAtCharacter truncates
 * only on character boundaries. HoldsControlCharacter flags C0, DEL and C1, and SkipByteOrderMark
 * drops only a mark at the very start.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Utf8.h"

namespace ostravane {
namespace {

TEST(Utf8, KeepsWellFormedTextAndReadsAnythingElseAsLatin1) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"Atlas AS7-D", "Atlas AS7-D"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"M\xFCller", "M\xC3\xBCller"},                            // a Latin-1 byte alone
        {"\xC3", "\xC3\x83"},                                      // a sequence cut short at the end
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                          // overlong form of '/'
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},              // a surrogate
        {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},  // beyond U+10FFFF
        {"\x80 \xFF", "\xC2\x80 \xC3\xBF"},                        // stray continuation byte, 0xFF
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AsUtf8(c.bytes), c.expected) << c.bytes;
        // Whatever the input, the converted text must itself pass IsUtf8.
        EXPECT_TRUE(IsUtf8(AsUtf8(c.bytes))) << c.bytes;
    }
}

TEST(Utf8, ReadsCharactersAndCutsOnlyBetweenThem) {
    std::u32string read;
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF";
    // NextCharacter moves at past the character it returns, so the loop ends once every byte is
    // consumed.
    for (std::size_t at = 0; at < text.size();) read += NextCharacter(text, at);
    EXPECT_EQ(read, U"a\u00E9\u20AC\U0001F600\u00FF");  // the stray byte as its Latin-1 character

    EXPECT_EQ(CutAtCharacter(text, 100), text);
    // A limit of 2 bytes falls inside the two-byte character, so the cut backs off to the single
    // byte before it.
    EXPECT_EQ(CutAtCharacter(text, 2), "a");  // not half of the e acute
    EXPECT_EQ(CutAtCharacter(text, 3), "a\xC3\xA9");
    // Byte 9 lands inside the four-byte character that starts at byte 6, so only the first six
    // bytes survive.
    EXPECT_EQ(CutAtCharacter(text, 9), "a\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(CutAtCharacter(text, 0), "");
}

TEST(Utf8, ControlCharactersAreC0DeleteAndC1) {
    struct Case {
        std::string text;
        bool control;
    };
    const Case cases[] = {
        {"Grey Death", false}, {"\t", true},           {"a\nb", true},          {"\x1F", true},
        {"\x7F", true},        {"\xC2\x80", true},     {"\xC2\x85", true},      {"\xC2\x9F", true},
        {"\xC2\xA0", false},   {"Caf\xC3\xA9", false}, {"\xEF\xBF\xBF", false},
    };
    for (const Case& c : cases) EXPECT_EQ(HoldsControlCharacter(c.text), c.control) << c.text;
}

TEST(Utf8, SkipsOnlyALeadingByteOrderMark) {
    EXPECT_EQ(SkipByteOrderMark("\xEF\xBB\xBF\"Light\""), "\"Light\"");
    EXPECT_EQ(SkipByteOrderMark("\"Light\"\xEF\xBB\xBF"), "\"Light\"\xEF\xBB\xBF");
    // A mark cut short is left as it is.
    EXPECT_EQ(SkipByteOrderMark("\xEF\xBB"), "\xEF\xBB");
}

}  // namespace
}  // namespace ostravane
