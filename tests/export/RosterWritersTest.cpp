#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "FixtureTables.h"
#include "RosterJsonOracle.h"
#include "data/Facts.h"
#include "export/CsvRoster.h"
#include "export/JsonWriter.h"
#include "export/OutputFormats.h"
#include "export/RosterWriters.h"
#include "generate/Generator.h"
#include "vocabulary/Lists.h"

namespace ostravane {
namespace {

std::string Written(const std::string& text) {
    std::string out;
    JsonWriter(out).String(text);
    return out;
}

TEST(JsonWriter, EscapesStringsAsTheLibraryDoes) {
    std::string everyByte;
    for (int c = 1; c < 0x80; ++c) everyByte += static_cast<char>(c);
    const std::string texts[] = {"",
                                 "plain",
                                 "quote \" backslash \\ slash /",
                                 std::string("nul \0 inside", 12),
                                 everyByte,
                                 "Wolf\xE2\x80\x99s Dragoons \xC3\xA9\xF0\x9F\x98\x80"};
    for (const std::string& text : texts) EXPECT_EQ(Written(text), nlohmann::json(text).dump()) << text;
}

TEST(JsonWriter, WritesNumbersAndNestingAsTheLibraryDoes) {
    std::string out;
    JsonWriter json(out);
    json.BeginObject();
    json.Field("a", 0);
    json.Field("b", std::int64_t{-9007199254740991});
    json.Field("c", std::uint64_t{18446744073709551615ULL});
    json.Key("d");
    json.Double(0.1 + 0.2);
    json.Key("e");
    json.Double(1e300 * 1e300);
    json.Key("f");
    json.BeginArray();
    json.BeginObject();
    json.EndObject();
    json.BeginArray();
    json.EndArray();
    json.Null();
    json.Bool(false);
    json.EndArray();
    json.Key("g");
    json.Strings({"x", "y"});
    json.EndObject();
    nlohmann::ordered_json expected = {
        {"a", 0},
        {"b", -9007199254740991},
        {"c", 18446744073709551615ULL},
        {"d", 0.1 + 0.2},
        {"e", 1e300 * 1e300},
        {"f", {nlohmann::json::object(), nlohmann::json::array(), nullptr, false}},
        {"g", {"x", "y"}}};
    EXPECT_EQ(out, expected.dump());
}

// The JSON Lines the tool writes are the document the library would dump, byte for byte, for rosters of
// every formation, side and damage level.
TEST(JsonWriter, RostersAreWrittenAsTheirDocuments) {
    static const SharedDatabase database = testing::FixtureTables().Database();
    std::uint64_t checked = 0;
    for (const std::string_view type : kUnitTypes) {
        for (const char* faction : {"Random", "The Clan Wolf", "Comstar"}) {
            for (const char* damage : {"None", "Heavy"}) {
                const Selections selections{std::string(type), faction, "Line \"1\"\t\\", damage, "Any Tech"};
                const Roster roster = GenerateRoster(database, selections, 7919u * ++checked);
                std::ostringstream out;
                WriteJsonRoster(out, roster, 0);
                EXPECT_EQ(out.str(), testing::RosterToJson(roster).dump() + "\n") << type << ", " << faction;
            }
        }
    }
}

// Every name of the table finds its own row in any case, and nothing else does.
TEST(OutputFormats, NamesFindTheirRows) {
    for (const OutputFormat& format : kOutputFormats) {
        std::string upper(format.name);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(FindOutputFormat(format.name), &format);
        EXPECT_EQ(FindOutputFormat(upper), &format);
        EXPECT_EQ(&OutputFormatOf(format.format), &format);
    }
    for (const char* name : {"", "xml", "tex", "json ", ".mul"})
        EXPECT_EQ(FindOutputFormat(name), nullptr) << name;
    EXPECT_EQ(OutputFormatNames("and"), "text, json, mul and csv");
}

// Fields with commas, quotes and line ends read back as written; a roster gives one row per unit, the header
// only as the run's first.
TEST(CsvRoster, ReadsBackAsWritten) {
    const std::vector<std::string> fields = {"plain", "Atlas, \"Kerensky\"", "two\r\nlines", "", "\"", ","};
    std::string row = "h1,h2,h3,h4,h5,h6\r\n";
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) row += ',';
        AppendCsvField(row, fields[i]);
    }
    const auto read = SplitCsv(row);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[1], fields);

    static const SharedDatabase database = testing::FixtureTables().Database();
    const Roster roster =
        GenerateRoster(database, {"Company", "Random", "A, \"b\"", "Heavy", "Any Tech"}, 42);
    size_t units = 0;
    for (const RosterLance& lance : roster.lances) units += lance.units.size();
    std::ostringstream first, second;
    WriteCsvRoster(first, roster, 0);
    WriteCsvRoster(second, roster, 1);
    const auto rows = SplitCsv(first.str());
    ASSERT_EQ(rows.size(), units + 1);
    EXPECT_EQ(rows[0].front(), "lance");
    EXPECT_EQ(first.str().substr(first.str().find("\r\n") + 2), second.str());
    size_t at = 1;
    for (const RosterLance& lance : roster.lances) {
        for (const RosterUnit& unit : lance.units) {
            ASSERT_EQ(rows[at].size(), rows[0].size());
            EXPECT_EQ(rows[at][1], KindName(lance.kind));
            EXPECT_EQ(rows[at][2], unit.name);
            EXPECT_EQ(rows[at][7], unit.damage);
            ++at;
        }
    }
}

}  // namespace
}  // namespace ostravane
