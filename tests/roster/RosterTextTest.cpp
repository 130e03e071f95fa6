#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "roster/RosterText.h"

namespace ostravane {
namespace {

const std::vector<std::string> kRoster = {"-Unit Data-", "Unit Name:  Kell Hounds", "Lance 1 (Heavy)", "",
                                          "  Marauder MAD-3R"};

TEST(ClipboardText, TakesTheSelectedLinesInListOrderEachEndedByOneCarriageReturn) {
    const struct {
        const char* name;
        std::vector<bool> selected;
        std::string text;
    } cases[] = {
        {"first and third", {true, false, true, false, false}, "-Unit Data-\rLance 1 (Heavy)\r"},
        {"a blank line", {false, false, false, true, false}, "\r"},
        {"nothing", {false, false, false, false, false}, ""},
        {"no selection given", {}, ""},
        {"selection shorter than the list", {false, true}, "Unit Name:  Kell Hounds\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClipboardText(kRoster, c.selected), c.text);
    }
}

TEST(ClipboardText, CopyAllTakesEveryLine) {
    EXPECT_EQ(ClipboardText(kRoster),
              "-Unit Data-\rUnit Name:  Kell Hounds\rLance 1 (Heavy)\r\r  Marauder MAD-3R\r");
    EXPECT_EQ(ClipboardText({}), "");
}

TEST(Printout, RosterLinesThenTitleAndCreditWithNothingBetween) {
    const std::vector<std::string> printout = PrintoutLines(kRoster);
    ASSERT_EQ(printout.size(), kRoster.size() + 2);
    EXPECT_EQ(std::vector<std::string>(printout.begin(), printout.begin() + 5), kRoster);
    EXPECT_EQ(printout[5], "Ostravane v3.5.5");
    EXPECT_EQ(printout[6], PrintoutCreditLine());
    EXPECT_NE(printout[6].find("ostravane@example.org"), std::string::npos);

    EXPECT_EQ(PrintoutLines({}),
              (std::vector<std::string>{"Ostravane v3.5.5", std::string(PrintoutCreditLine())}));
}

TEST(ParseFontSize, AcceptsOnlyUsableNumbers) {
    const struct {
        const char* answer;
        std::optional<double> size;
    } cases[] = {
        {"12", 12},
        {"10.5", 10.5},
        {"  14 ", 14},
        {"72", 72},
        {"0.5", 0.5},
        {"+9", 9},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"abc", std::nullopt},
        {"12pt", std::nullopt},
        {"1 2", std::nullopt},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"72.5", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("answer \"") + c.answer + "\"");
        EXPECT_EQ(ParseFontSize(c.answer), c.size);
    }
}

}  // namespace
}  // namespace ostravane
