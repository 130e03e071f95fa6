/*
 * Checks the streaming JSON writer and the roster exporters. The first two tests compare
 * JsonWriter's bytes with nlohmann's compact dump for strings, numbers and nesting;
 * RostersAreWrittenAsTheirDocuments then compares whole generated rosters with the tree
 * RosterToJson builds. The totals test reads written rosters back, checks every unit against the
 * shipped fact rows, and checks the totals against the entries the object itself lists. The last
 * two tests check the output format table's lookups, and that a CSV roster reads back as one row
 * per unit under a header written only for the first roster of a run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "FixtureTables.h"
#include "RosterJsonOracle.h"
#include "csv/Csv.h"
#include "data/Facts.h"
#include "database/UnitDatabase.h"
#include "export/CsvRoster.h"
#include "export/JsonWriter.h"
#include "export/OutputFormats.h"
#include "export/RosterWriters.h"
#include "generate/Generator.h"
#include "vocabulary/Lists.h"
#include "vocabulary/UnitKind.h"

namespace ostravane {
namespace {

// Writes one string through JsonWriter and returns its bytes, quotes and escapes included, for
// comparison with the library's dump.
std::string Written(const std::string& text) {
    std::string out;
    JsonWriter(out).String(text);
    return out;
}

TEST(JsonWriter, EscapesStringsAsTheLibraryDoes) {
    std::string everyByte;
    // Every byte from 1 to 0x7F, so the escape of each ASCII control character is compared; NUL is
    // covered by its own case.
    for (int c = 1; c < 0x80; ++c) everyByte += static_cast<char>(c);
    // The NUL case is built with an explicit length of 12 so the string keeps the NUL and the text
    // after it.
    const std::string texts[] = {"",
                                 "plain",
                                 "quote \" backslash \\ slash /",
                                 std::string("nul \0 inside", 12),
                                 everyByte,
                                 "Wolf\xE2\x80\x99s Dragoons \xC3\xA9\xF0\x9F\x98\x80"};
    // The library's dump is the expected form: the empty string gives two quotes, and non-ASCII
    // bytes must match its output byte for byte.
    for (const std::string& text : texts) EXPECT_EQ(Written(text), nlohmann::json(text).dump()) << text;
}

TEST(JsonWriter, WritesNumbersAndNestingAsTheLibraryDoes) {
    std::string out;
    JsonWriter json(out);
    json.BeginObject();
    json.Field("a", 0);
    // b is negative and c lies above the int64 range, so the writer must keep signed and unsigned
    // forms apart.
    json.Field("b", std::int64_t{-9007199254740991});
    json.Field("c", std::uint64_t{18446744073709551615ULL});
    json.Key("d");
    // 0.1 + 0.2 is not exactly 0.3, so the writer must print the same digits the library prints
    // for that double.
    json.Double(0.1 + 0.2);
    json.Key("e");
    // 1e300 * 1e300 overflows to infinity, which the library dumps as null; the writer's Double
    // must do the same.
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
    // Built as ordered_json so the keys keep the order in which they were written.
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
    // Static, so the fixture database is built once for the whole process.
    static const SharedDatabase database = testing::FixtureTables().Database();
    std::uint64_t checked = 0;
    for (const std::string_view type : kUnitTypes) {
        for (const char* faction : {"Random", "The Clan Wolf", "Comstar"}) {
            for (const char* damage : {"None", "Heavy"}) {
                // The unit name holds a quote, a tab and a backslash, so every roster's text
                // carries escapes.
                const Selections selections{std::string(type), faction, "Line \"1\"\t\\", damage, "Any Tech"};
                // ++checked gives each combination a seed of its own: 7919 first, then 15838, and
                // so on.
                const Roster roster = GenerateRoster(database, selections, 7919u * ++checked);
                std::ostringstream out;
                WriteJsonRoster(out, roster, 0);
                // One roster is one line: the compact dump followed by a newline.
                EXPECT_EQ(out.str(), testing::RosterToJson(roster).dump() + "\n") << type << ", " << faction;
            }
        }
    }
}

// Rosters of every formation of both sides from the shipped data: each unit carries its weight class,
// tonnage and values from its record or fact row, each infantry line its MegaMek units and values, and the
// totals are the sums of what the object itself lists, naming exactly the entries that lack a value.
TEST(JsonWriter, TotalsAreTheSumOfTheUnitsAndLinesForEveryFormation) {
    // Reads the shipped data from the working folder, so the test must run where that data lies;
    // any fact problem stops the test at once.
    static const SharedDatabase shipped = LoadUnitDatabase(DataFolders::Only("."));
    ASSERT_TRUE(shipped->factProblems.empty());
    std::set<std::string> kindsValued;
    bool sawInfantryUnits = false;
    for (const std::string_view formation : kUnitTypes) {
        for (const char* faction : {"The Draconis Combine", "The Clan Wolf"}) {
            // A faction with Clan in its name gets the Clan tech choice, any other the Inner
            // Sphere one.
            const bool clan = std::string_view(faction).find("Clan") != std::string_view::npos;
            const Selections selections{std::string(formation), faction, "Totals", "None",
                                        clan ? "Clan Front Line" : "Any InnerSphere"};
            for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                std::ostringstream out;
                WriteJsonRoster(out, GenerateRoster(shipped, selections, seed), 0);
                const nlohmann::json roster = nlohmann::json::parse(out.str());
                const std::string what = std::string(formation) + " " + faction + " " + std::to_string(seed);
                std::int64_t battleValue = 0;
                std::int64_t pointValue = 0;
                std::set<std::string> lacking;
                // Adds an entry's non-null values to the running sums and records its name when
                // either value is null; lacking is a set, so two entries with one name are
                // recorded once.
                const auto count = [&](const nlohmann::json& entry, const std::string& name) {
                    if (entry["battleValue"].is_null() || entry["pointValue"].is_null()) lacking.insert(name);
                    if (!entry["battleValue"].is_null())
                        battleValue += entry["battleValue"].get<std::int64_t>();
                    if (!entry["pointValue"].is_null()) pointValue += entry["pointValue"].get<std::int64_t>();
                };
                for (const nlohmann::json& lance : roster["lances"]) {
                    const std::string kind = lance["kind"];
                    for (const nlohmann::json& unit : lance["units"]) {
                        const std::string name = unit["name"];
                        const UnitFact* fact =
                            FindFact(shipped->shippedFacts, std::string(FileOfKind(*FindUnitKind(kind))),
                                     name, unit.value("designation", ""));
                        ASSERT_NE(fact, nullptr) << what << ": " << name;
                        // nlohmann compares numbers across integer and float, so a tonnage written
                        // as 50 equals the fact's 50.0.
                        EXPECT_EQ(unit["tonnage"], std::stod(fact->tonnage)) << what << ": " << name;
                        if (fact->weightClass.empty()) {
                            EXPECT_TRUE(unit["weightClass"].is_null()) << what << ": " << name;
                        } else {
                            EXPECT_EQ(unit["weightClass"], fact->weightClass) << what << ": " << name;
                        }
                        // A null battle value must match an empty fact field exactly; a point
                        // value is expected for every unit, and std::stoll throws if a fact's
                        // field is empty.
                        EXPECT_EQ(unit["battleValue"].is_null(), fact->battleValue.empty()) << name;
                        if (!unit["battleValue"].is_null()) {
                            EXPECT_EQ(unit["battleValue"], std::stoll(fact->battleValue)) << name;
                            kindsValued.insert(kind);
                        }
                        EXPECT_EQ(unit["pointValue"], std::stoll(fact->pointValue)) << name;
                        // The name used is name plus designation when the unit has one, which is
                        // the form notCounted is matched against.
                        count(unit, unit.contains("designation")
                                        ? name + " " + unit["designation"].get<std::string>()
                                        : name);
                    }
                }
                for (const nlohmann::json& line : roster["infantry"]) {
                    std::int64_t units = 0;
                    for (const nlohmann::json& unit : line["units"])
                        units += unit["count"].get<std::int64_t>();
                    // An infantry line has a battle value exactly when it lists units: a line
                    // whose counts sum to 0 must carry null.
                    EXPECT_EQ(line["battleValue"].is_null(), units == 0) << what << ": " << line;
                    sawInfantryUnits = sawInfantryUnits || units > 0;
                    count(line, line["line"]);
                }
                const nlohmann::json& totals = roster["totals"];
                EXPECT_EQ(totals["battleValue"], battleValue) << what;
                EXPECT_EQ(totals["pointValue"], pointValue) << what;
                const auto notCounted = totals["notCounted"].get<std::vector<std::string>>();
                // Compared both as sets and by size, so notCounted must name each lacking entry
                // exactly once and nothing else.
                EXPECT_EQ(std::set<std::string>(notCounted.begin(), notCounted.end()), lacking) << what;
                EXPECT_EQ(notCounted.size(), lacking.size()) << what << ": each named once";
            }
        }
    }
    // These checks keep the test from passing vacuously: some unit of each of the three kinds must
    // have had a battle value, and some infantry line must have listed units.
    EXPECT_EQ(kindsValued, (std::set<std::string>{"aero", "mech", "vehicle"}));
    EXPECT_TRUE(sawInfantryUnits);
}

// Every name of the table finds its own row in any case, and nothing else does.
TEST(OutputFormats, NamesFindTheirRows) {
    // Each table row must be found by its own name, by that name in upper case, and back from its
    // format value.
    for (const OutputFormat& format : kOutputFormats) {
        std::string upper(format.name);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(FindOutputFormat(format.name), &format);
        EXPECT_EQ(FindOutputFormat(upper), &format);
        EXPECT_EQ(&OutputFormatOf(format.format), &format);
    }
    // An empty name, an unknown one, one with a trailing space and one with a leading dot all find
    // nothing.
    for (const char* name : {"", "xml", "tex", "json ", ".mul"})
        EXPECT_EQ(FindOutputFormat(name), nullptr) << name;
    // Names are joined with commas in table order, with the given word before the last one.
    EXPECT_EQ(OutputFormatNames("and"), "text, json, mul and csv");
}

// A roster gives one row per unit, the header only as the run's first.
TEST(CsvRoster, ReadsBackAsWritten) {
    static const SharedDatabase database = testing::FixtureTables().Database();
    const Roster roster =
        GenerateRoster(database, {"Company", "Random", "A, \"b\"", "Heavy", "Any Tech"}, 42);
    size_t units = 0;
    for (const RosterLance& lance : roster.lances) units += lance.units.size();
    std::ostringstream first, second;
    // Index 0 writes the header row first; index 1, a later roster of the run, writes only the
    // unit rows.
    WriteCsvRoster(first, roster, 0);
    WriteCsvRoster(second, roster, 1);
    const std::string written = first.str();
    std::vector<std::vector<std::string>> rows;
    for (const CsvRow& row : ReadCsv(written).rows) rows.push_back(OwnedFields(row));
    ASSERT_EQ(rows.size(), units + 1);
    EXPECT_EQ(rows[0].front(), "lance");
    // Everything after the first CRLF must equal the second write, so the header is exactly one
    // line ended by \r\n and the unit rows are otherwise identical.
    EXPECT_EQ(first.str().substr(first.str().find("\r\n") + 2), second.str());
    size_t at = 1;
    for (const RosterLance& lance : roster.lances) {
        for (const RosterUnit& unit : lance.units) {
            // Each row has as many fields as the header; columns 1, 2 and 7 hold the kind, the
            // unit name and the damage.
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
