#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lines/LineBuffer.h"
#include "roster/RosterFile.h"

namespace ostravane {
namespace {

// The buffer splits a file's text exactly as the roster reader always has.
TEST(LineBuffer, SplitsTextAsTheRosterReaderDoes) {
    const std::vector<std::string> texts = {
        "",       "\n",       "\r\n",   "\r",       "a",      "a\r\nb\r\n",  "a\nb",
        "a\rb\r", "a\r\r\nb", "\n\n\n", "\r\n\r\n", "last\r", "x\xe4y\r\nz", std::string("n\0ul\n", 5)};
    for (const std::string& text : texts) {
        const LineBuffer buffer = LineBuffer::FromText(text);
        EXPECT_EQ(buffer.ToVector(), SplitRosterText(text)) << "text: " << text;
    }
}

// Lookups cross the index's steps, and the empty lines between them count as lines.
TEST(LineBuffer, FindsEveryLineOfALongBuffer) {
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) lines.push_back(i % 7 == 0 ? std::string() : "line " + std::to_string(i));
    lines.push_back(std::string(300, 'w'));
    const LineBuffer buffer(lines);
    ASSERT_EQ(buffer.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(buffer[i], lines[i]) << "line " << i;
    EXPECT_EQ(buffer.LongestLine(), 300u);
    EXPECT_EQ(LineBuffer::FromText(buffer.Joined("\r\n")), buffer);
    EXPECT_EQ(LineBuffer(std::vector<std::string>{"a", "b"}).Joined("\r\n"), "a\r\nb\r\n");
    EXPECT_TRUE(LineBuffer().empty());
    EXPECT_EQ(LineBuffer().Joined("\n"), "");
}

// A file of nothing but line ends: every one is a line, the last one too.
TEST(LineBuffer, CountsMillionsOfEmptyLines) {
    const LineBuffer buffer = LineBuffer::FromText(std::string(3'000'000, '\n'));
    ASSERT_EQ(buffer.size(), 3'000'000u);
    EXPECT_EQ(buffer[2'999'999], "");
    EXPECT_EQ(buffer.LongestLine(), 0u);
}

}  // namespace
}  // namespace ostravane
