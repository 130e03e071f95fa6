/*
 * Tests the roster's pure text helpers: clipboard text from all or selected lines, the printout
 * lines, and parsing a typed font size. No files or shared state are involved. Each helper is
 * called on kRoster or small literals and compared with the exact expected text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "roster/RosterText.h"

namespace ostravane {
namespace {

const std::vector<std::string> kRoster = {"-Unit Data-", "Unit Name:  Kell Hounds", "Lance 1 (Heavy)", "",
                                          "  Marauder MAD-3R"};

// Selection flags match lines by index, and lines past the end of the flag vector count as
// unselected. So an empty vector selects nothing, and {false, true} picks only the second line.
// Every chosen line, the last included, gets the end string.
TEST(ClipboardText, TakesTheSelectedLinesInListOrderEachEndedByTheLineEnd) {
    const struct {
        const char* name;
        std::vector<bool> selected;
        std::string text;
    } cases[] = {
        {"first and third", {true, false, true, false, false}, "-Unit Data-\nLance 1 (Heavy)\n"},
        {"a blank line", {false, false, false, true, false}, "\n"},
        {"nothing", {false, false, false, false, false}, ""},
        {"no selection given", {}, ""},
        {"selection shorter than the list", {false, true}, "Unit Name:  Kell Hounds\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClipboardText(kRoster, c.selected, "\n"), c.text);
    }
    EXPECT_EQ(ClipboardText(kRoster, {true, true}, "\r\n"), "-Unit Data-\r\nUnit Name:  Kell Hounds\r\n");
}

TEST(ClipboardText, CopyAllTakesEveryLine) {
    EXPECT_EQ(ClipboardText(kRoster, "\n"),
              "-Unit Data-\nUnit Name:  Kell Hounds\nLance 1 (Heavy)\n\n  Marauder MAD-3R\n");
    EXPECT_EQ(ClipboardText({}, "\n"), "");
}

// The overload without an end string uses CR LF on Windows and LF elsewhere.
TEST(ClipboardText, EndsLinesAsThisPlatformsProgramsExpect) {
#ifdef _WIN32
    EXPECT_EQ(ClipboardText({"a", "b"}), "a\r\nb\r\n");
#else
    EXPECT_EQ(ClipboardText({"a", "b"}), "a\nb\n");
#endif
}

// The printout is the roster unchanged, then exactly the title line and the credit line, with no
// blank separator. An empty roster yields just those two lines.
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

// Accepted values run from 6 to 72 inclusive, so 5.9 and 72.5 fall just outside. Surrounding
// spaces and a leading plus are allowed. Units, inner spaces, zero, negatives, nan and inf are
// refused.
TEST(ParseFontSize, AcceptsOnlyUsableNumbers) {
    const struct {
        const char* answer;
        std::optional<double> size;
    } cases[] = {
        {"12", 12},
        {"10.5", 10.5},
        {"  14 ", 14},
        {"72", 72},
        {"6", 6},
        {"6.5", 6.5},
        {"5.9", std::nullopt},
        {"0.5", std::nullopt},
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
