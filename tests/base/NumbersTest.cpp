/*
 * Checks ParseNumber against a table of texts, each paired with the double it must yield, or with
 * no value where the text has to be refused.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/Numbers.h"

namespace ostravane {
namespace {

TEST(ParseNumber, ReadsWholeAndDecimalNumbersAndRefusesAnythingElse) {
    struct Case {
        std::string text;
        std::optional<double> expected;
    };
    // Blanks around the number are accepted, but a blank inside it, a bare sign, an exponent, a
    // comma and the words nan and inf are all refused. A twenty-digit number still parses, to its
    // nearest double.
    const Case cases[] = {
        {"20", 20},
        {"0", 0},
        {"007", 7},
        {" 65 ", 65},
        {"\t3", 3},
        {"+5", 5},
        {"-3", -3},
        {"1041.5", 1041.5},
        {".5", 0.5},
        {"999999999999999", 999999999999999.0},
        {"12345678901234567890", 12345678901234567890.0},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"+", std::nullopt},
        {"12a", std::nullopt},
        {"1e3", std::nullopt},
        {"1,5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"4 2", std::nullopt},
    };
    // The brackets in the failure message make leading and trailing blanks in the text visible.
    for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.text), c.expected) << "[" << c.text << "]";
}

}  // namespace
}  // namespace ostravane
