/*
 * Tests the CSV layer: ReadCsv, which splits text into rows that record the line each row starts
 * on and reports a quote left open; AppendCsvRow and AppendCsvField, whose output must read back
 * unchanged; and FindColumn and SameColumnName for matching headers. FieldsOf copies each row out
 * through OwnedFields, so whole tables can be compared with plain string vectors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv/Csv.h"

namespace ostravane {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows FieldsOf(const CsvTable& table) {
    Rows rows;
    for (const CsvRow& row : table.rows) rows.push_back(OwnedFields(row));
    return rows;
}

// The awkward cases of the tables users save from spreadsheets and editors, with the line each row begins on.
TEST(ReadCsv, ReadsWhatSpreadsheetsSave) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
        std::vector<int> lines;
    };
    const std::vector<Case> cases = {
        {"LF and CR LF", "a,b\r\nc,d\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"a lone CR ends a row", "a\rb", {{"a"}, {"b"}}, {1, 2}},
        {"quoted comma and doubled quote", "\"x, \"\"y\"\"\",z", {{"x, \"y\"", "z"}}, {1}},
        {"quoted line breaks",
         "\"two\nlines\",b\n\"three\r\nmore\nlines\",c\nd,e\n",
         {{"two\nlines", "b"}, {"three\r\nmore\nlines", "c"}, {"d", "e"}},
         {1, 3, 6}},
        {"empty fields, quoted and not", ",a,\"\"\n", {{"", "a", ""}}, {1}},
        {"blank rows skipped, no final line end", "a\n\n\r\nb", {{"a"}, {"b"}}, {1, 4}},
        {"spaces kept", " 3100 , x\n", {{" 3100 ", " x"}}, {1}},
        {"a byte-order mark before the header",
         "\xEF\xBB\xBF"
         "file,name\n",
         {{"file", "name"}},
         {1}},
        {"text round a quoted run, as read before",
         "ab\"c,d\"e,f\n\"x\"y,z\n",
         {{"abc,de", "f"}, {"xy", "z"}},
         {1, 2}},
        {"a trailing comma promises an empty field", "a,\nb,", {{"a", ""}, {"b", ""}}, {1, 2}},
        {"a mark anywhere else is text",
         "a,\xEF\xBB\xBF"
         "b\n",
         {{"a",
           "\xEF\xBB\xBF"
           "b"}},
         {1}},
    };
    for (const Case& c : cases) {
        const CsvTable table = ReadCsv(c.text);
        EXPECT_EQ(FieldsOf(table), c.rows) << c.name;
        std::vector<int> lines;
        for (const CsvRow& row : table.rows) lines.push_back(row.line);
        EXPECT_EQ(lines, c.lines) << c.name;
        // None of these inputs leaves a quote open.
        EXPECT_FALSE(table.unclosedQuoteLine) << c.name;
    }
}

// The fields are views of the text, or of the table's own copies, which stay where they are when the table
// moves.
TEST(ReadCsv, FieldsOutliveAMoveOfTheTable) {
    // The doubled quotes mean the first field cannot be a plain view of the text, so the table
    // must hold its own copy. The move checks that the copy stays valid.
    const std::string text = "\"say \"\"hi\"\"\",plain\n";
    CsvTable moved = ReadCsv(text);
    const CsvTable table = std::move(moved);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(OwnedFields(table.rows[0]), (std::vector<std::string>{"say \"hi\"", "plain"}));
}

TEST(ReadCsv, SaysWhereAQuoteIsLeftOpen) {
    const CsvTable table = ReadCsv("name,count\nAtlas,1\n\"Locust,2\nCommando,3\n");
    ASSERT_TRUE(table.unclosedQuoteLine);
    EXPECT_EQ(*table.unclosedQuoteLine, 3);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(OwnedFields(table.rows[2]), (std::vector<std::string>{"Locust,2\nCommando,3\n"}));
}

// Whatever the writer writes, the reader reads back field for field, whichever line end the rows use.
TEST(AppendCsvRow, ReadsBackAsWritten) {
    // These fields include a lone quote, a lone comma, an embedded CR LF, an empty field and
    // surrounding spaces: every character the writer must quote or keep.
    const std::vector<std::string> fields = {"plain",   "Atlas, \"Kerensky\"", "two\r\nlines", "", "\"", ",",
                                             " spaced "};
    for (const char* end : {"\n", "\r\n"}) {
        std::string text;
        AppendCsvRow(text, fields, end);
        AppendCsvRow(text, fields, end);
        EXPECT_EQ(FieldsOf(ReadCsv(text)), (Rows{fields, fields})) << end;
    }
    std::string plain;
    // A field with no comma, quote or line break is written without quotes.
    AppendCsvField(plain, "no marks");
    EXPECT_EQ(plain, "no marks");
}

TEST(FindColumn, MatchesHeadersOneWay) {
    // Headers match regardless of letter case and surrounding spaces, but only as whole names:
    // "names" is not "name".
    const std::vector<std::string> header = {"File", " NAME ", "designation", "Introduced"};
    EXPECT_EQ(FindColumn(header, "file"), 0u);
    EXPECT_EQ(FindColumn(header, "name"), 1u);
    EXPECT_EQ(FindColumn(header, "introduced"), 3u);
    EXPECT_EQ(FindColumn(header, "model"), std::nullopt);
    EXPECT_FALSE(SameColumnName("names", "name"));
}

}  // namespace
}  // namespace ostravane
