/*
 * Checks that DescribeFirst joins at most the requested number of problems, one per line, as
 * file:line: message, leaving out the line part when it is zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/Problem.h"

namespace ostravane {
namespace {

TEST(DescribeFirst, ListsAtMostTheCountAskedForOneALine) {
    const std::vector<Problem> problems = {{"vehdata.dat", 12, "2 fields, a record has 10"},
                                           {"mechdata.dat", 0, "file not found"},
                                           {"a.dat", 3, "c"}};
    struct Case {
        std::size_t count;
        const char* expected;
    };
    // A count above the list size gives all three entries with no trailing newline, and a count of
    // zero gives empty text.
    const Case cases[] = {
        {0, ""},
        {1, "vehdata.dat:12: 2 fields, a record has 10"},
        {2, "vehdata.dat:12: 2 fields, a record has 10\nmechdata.dat: file not found"},
        {5, "vehdata.dat:12: 2 fields, a record has 10\nmechdata.dat: file not found\na.dat:3: c"},
    };
    for (const Case& c : cases) EXPECT_EQ(DescribeFirst(problems, c.count), c.expected) << c.count;
    // An empty list gives empty text whatever the count.
    EXPECT_EQ(DescribeFirst({}, 10), "");
}

}  // namespace
}  // namespace ostravane
