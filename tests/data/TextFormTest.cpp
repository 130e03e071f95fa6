#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TextForm.h"

namespace ostravane {
namespace {

std::vector<std::string> Texts(std::string_view text) {
    std::vector<std::string> texts;
    for (const TextField& field : SplitFields(text)) texts.push_back(field.text);
    return texts;
}

struct SplitCase {
    const char* name;
    const char* text;
    std::vector<std::string> fields;
};

TEST(SplitFields, ReadsTheTextForm) {
    const std::vector<SplitCase> cases = {
        {"quoted and bare read alike", "\"Light\",\"3\",3\r\n", {"Light", "3", "3"}},
        {"comma inside quotes", "\"Hunchback, Mk II\",50\r\n", {"Hunchback, Mk II", "50"}},
        {"spaces before a field skipped", "a,  b,   \"c\"\r\n", {"a", "b", "c"}},
        {"line end separates fields", "a,b\r\nc,d\r\n", {"a", "b", "c", "d"}},
        {"lone LF", "a,b\nc,d\n", {"a", "b", "c", "d"}},
        {"lone CR", "a,b\rc,d\r", {"a", "b", "c", "d"}},
        {"no final line end", "a,b", {"a", "b"}},
        {"blank lines skipped", "a\r\n\r\n   \r\n\nb\r\n", {"a", "b"}},
        {"empty field between commas", "a,,b", {"a", "", "b"}},
        {"trailing comma promises an empty field", "a,\r\nb", {"a", "", "b"}},
        {"empty quoted field", "\"\",x", {"", "x"}},
        {"text after closing quote dropped", "\"ab\"cd,e", {"ab", "e"}},
        {"open quote ends at line end", "\"abc\r\nd", {"abc", "d"}},
        {"empty text", "", {}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(Texts(c.text), c.fields) << c.name;
    }
}

TEST(SplitFields, NumbersFieldsByTheLineTheyStartOn) {
    const std::vector<TextField> fields = SplitFields("a,b\r\n\r\nc\n\"d\"");
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].line, 1);
    EXPECT_EQ(fields[1].line, 1);
    EXPECT_EQ(fields[2].line, 3);
    EXPECT_EQ(fields[3].line, 4);
}

TEST(FormatRecordLine, QuotesTextAndLeavesIntegersBare) {
    EXPECT_EQ(FormatRecordLine({{"Wasp"}, {"20"}, {"3", true}, {""}}), "\"Wasp\",\"20\",3,\"\"\r\n");
    EXPECT_EQ(Texts(FormatRecordLine({{"a, b"}, {"4", true}})), (std::vector<std::string>{"a, b", "4"}));
}

}  // namespace
}  // namespace ostravane
