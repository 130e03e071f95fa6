/*
 * Checks the text-form reader and writer. SplitFields turns raw text into fields, each with its
 * text and the line it starts on. ReadRecords groups those fields into records of a fixed size and
 * sets aside any line that cannot belong to a record. RecordsAtMost gives an upper bound on the
 * number of records, and FormatRecordLine writes one record back so that SplitFields reads the
 * same fields again. The tests compare plain vectors of strings, so a failure prints both
 * readings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldSplit.h"
#include "data/TextForm.h"

namespace ostravane {
namespace {

// Keeps only each field's text and drops its line number, so the table cases can be compared with
// a plain vector of strings.
std::vector<std::string> Texts(std::string_view text) {
    std::vector<std::string> texts;
    for (const TextField& field : SplitFields(text)) texts.push_back(field.text);
    return texts;
}

// One row of the table: a name that is printed when the row fails, the text to split, and the
// fields expected in order.
struct SplitCase {
    const char* name;
    const char* text;
    std::vector<std::string> fields;
};

TEST(SplitFields, ReadsTheTextForm) {
    // In "a,\r\nb" the comma promises a second field, and the line end closes it as empty, giving
    // three fields. A blank line gives no field at all, unlike two commas side by side.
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
    // The case name is streamed into the failure message, because one loop runs every row.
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

// Records as "line: field field ..." and damaged lines as "line: what the readers say", to compare readings.
std::vector<std::string> Reading(std::string_view text, size_t fieldsPerRecord) {
    const DatabaseRecords records = ReadRecords(text, fieldsPerRecord);
    std::vector<std::string> reading;
    // records.lines[i] is the line that record i starts on. A record spread over several lines is
    // reported by its first line only.
    for (size_t i = 0; i < records.size(); ++i) {
        std::string record = std::to_string(records.lines[i]) + ":";
        for (const std::string& field : records.Record(i)) record += " " + field;
        reading.push_back(record);
    }
    // Damaged lines come after all records, so each expected reading lists records first and
    // damage second.
    for (const DamagedLine& damage : records.damaged)
        reading.push_back(std::to_string(damage.line) + ": " + DescribeDamage(damage, fieldsPerRecord));
    return reading;
}

TEST(ReadRecords, DamageStaysOnItsOwnLines) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> reading;  // records first, then damaged lines
    };
    const std::vector<Case> cases = {
        {"whole records", "a,b,c\r\nd,e,f\r\n", {"1: a b c", "2: d e f"}},
        {"a record over two lines still reads", "a,b\r\nc\r\nd,e,f\r\n", {"1: a b c", "3: d e f"}},
        {"blank lines inside a record count for nothing", "a\r\n\r\nb,c\r\n", {"1: a b c"}},
        // One field short, then one too many: the records between must not shift.
        {"short line then long line",
         "a,b\r\nc,d,e\r\nf,g,h\r\ni,j,k,l\r\nm,n,o\r\n",
         {"2: c d e", "3: f g h", "5: m n o", "1: 2 fields, a record has 3", "4: 4 fields, a record has 3"}},
        {"a short line before a whole one is skipped alone",
         "a\r\nb,c,d\r\n",
         {"2: b c d", "1: 1 fields, a record has 3"}},
        {"incomplete last record", "a,b,c\r\nd,e\r\n", {"1: a b c", "2: 2 fields, a record has 3"}},
        {"two short lines at the end are each reported",
         "a,b,c\nd\ne\n",
         {"1: a b c", "2: 1 fields, a record has 3", "3: 1 fields, a record has 3"}},
        {"lines that overshoot together",
         "a,b\nc,d\ne,f,g\n",
         {"3: e f g", "1: 2 fields, a record has 3", "2: 2 fields, a record has 3"}},
        {"a line far too long between short ones",
         "a,b\nc,d,e,f,g,h,i\nj\nk,l\n",
         {"3: j k l", "1: 2 fields, a record has 3", "2: 7 fields, a record has 3"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        // Every case uses three fields per record.
        EXPECT_EQ(Reading(c.text, 3), c.reading) << c.name;
        // The room the readers reserve is never less than the records found.
        EXPECT_GE(RecordsAtMost(c.text, 3), ReadRecords(c.text, 3).size()) << c.name;
    }
}

TEST(RecordsAtMost, CountsWhatCanStartAFieldAndNeverALineEnd) {
    // No field can start in a run of line ends, so the bound is 0 even for 100000 of them.
    EXPECT_EQ(RecordsAtMost(std::string(100000, '\n'), 1), 0u);
    EXPECT_EQ(RecordsAtMost("\r\n\r\n\r", 1), 0u);
    // Each line holds three fields, the first of them empty, so six fields make at most two
    // records of three.
    EXPECT_EQ(RecordsAtMost(",,\r\n,,\r\n", 3), 2u);  // a line's first field may be empty
    // Three fields of one each, split over three lines, still count as one possible record of
    // three.
    EXPECT_EQ(RecordsAtMost("a\nb\nc\n", 3), 1u);
    EXPECT_EQ(RecordsAtMost("a,b,c\r\nd,e,f", 3), 2u);
}

TEST(FormatRecordLine, QuotesTextAndLeavesIntegersBare) {
    // A field flagged true is written bare as an integer. Every other field is quoted, including
    // the empty one, and the line ends in CRLF.
    EXPECT_EQ(FormatRecordLine({{"Wasp"}, {"20"}, {"3", true}, {""}}), "\"Wasp\",\"20\",3,\"\"\r\n");
    // A comma inside quoted text survives writing and splitting again as part of one field.
    EXPECT_EQ(Texts(FormatRecordLine({{"a, b"}, {"4", true}})), (std::vector<std::string>{"a, b", "4"}));
}

}  // namespace
}  // namespace ostravane
