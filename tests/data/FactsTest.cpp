/*
 * Tests ParseFacts and FindFact. ParseFacts reads a headed comma-separated table into UnitFact
 * records plus line-numbered problems. FindFact looks a fact up by file and two strings and
 * returns a pointer or nullptr.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Facts.h"

namespace ostravane {
namespace {

// Columns are found by header name, so "extra" is ignored and the absent tonnage reads as empty.
// The short row 3 is reported and dropped, which leaves two facts.
TEST(ParseFacts, FindsColumnsByNameAndReportsBadRows) {
    const char* text =
        "name,file,designation,chassis,model,extra,bv\n"
        "Atlas,mechdata.dat,AS7-D,Atlas,AS7-D,x,1897\n"
        "Broken,mechdata.dat\n"
        "Scorpion Light Tank,vehdata.dat,,Scorpion Light Tank,(Standard),y,\n";
    const FactsResult result = ParseFacts(text, "facts.csv");
    ASSERT_EQ(result.facts.size(), 2u);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(Describe(result.problems[0]), "facts.csv:3: 2 fields, the header has 7");
    const UnitFact* atlas = FindFact(result.facts, "mechdata.dat", "Atlas", "AS7-D");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->battleValue, "1897");
    EXPECT_EQ(atlas->tonnage, "");
    // The empty fourth argument finds the tank, whose designation is empty.
    const UnitFact* tank = FindFact(result.facts, "vehdata.dat", "Scorpion Light Tank", "");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->model, "(Standard)");
    // A matching file and name are not enough: an unknown designation gives nullptr.
    EXPECT_EQ(FindFact(result.facts, "mechdata.dat", "Atlas", "AS7-K"), nullptr);
}

// Column order is free. The quoted note keeps its comma and colon, and empty cells, including the
// trailing one, read as empty strings.
TEST(ParseFacts, ReadsTheValueColumnsByName) {
    const char* text =
        "weight_class,pv,file,name,designation,chassis,model,bv,bv_source,pv_source,mul_id,note,"
        "weight_class_source\n"
        "Heavy,28,vehdata.dat,Manticore Heavy Tank,,Manticore Heavy Tank,(Standard),993,digest,builder,2021,,"
        "tonnage\n"
        ",18,vehdata.dat,Wayland Mobile Base,,Wayland Mobile Base,(Standard),953,digest,builder,5396,"
        "\"no weight class: 150 t\",\n";
    const FactsResult result = ParseFacts(text, "facts.csv");
    ASSERT_TRUE(result.problems.empty());
    const UnitFact* tank = FindFact(result.facts, "vehdata.dat", "Manticore Heavy Tank", "");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->battleValue, "993");
    EXPECT_EQ(tank->battleValueSource, "digest");
    EXPECT_EQ(tank->pointValue, "28");
    EXPECT_EQ(tank->pointValueSource, "builder");
    EXPECT_EQ(tank->mulId, "2021");
    EXPECT_EQ(tank->weightClass, "Heavy");
    EXPECT_EQ(tank->weightClassSource, "tonnage");
    EXPECT_EQ(tank->note, "");
    const UnitFact* base = FindFact(result.facts, "vehdata.dat", "Wayland Mobile Base", "");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->weightClass, "");
    EXPECT_EQ(base->note, "no weight class: 150 t");
    EXPECT_EQ(base->pointValue, "18");
}

TEST(ParseFacts, RefusesAHeaderWithoutTheNamingColumns) {
    const FactsResult result = ParseFacts("file,name,designation,chassis\nmechdata.dat,A,B,C\n", "f.csv");
    EXPECT_TRUE(result.facts.empty());
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(Describe(result.problems[0]), "f.csv:1: the header lacks the column \"model\"");
}

}  // namespace
}  // namespace ostravane
