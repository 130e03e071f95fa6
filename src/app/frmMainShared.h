#pragma once

// What the main window's source files share: its texts, file filters, conversions between Qt and the core,
// and the save that asks before writing a file in place.

#include <QFile>
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/InPlaceSave.h"
#include "app/QtText.h"
#include "app/UiServices.h"
#include "app/frmMain.h"
#include "base/Utf8.h"
#include "fileio/DurableWrite.h"
#include "reroll/RerollText.h"
#include "roster/RosterText.h"
#include "value/RosterValue.h"

namespace ostravane {

inline const QString kTitle = QStringLiteral("Ostravane");
// The choice of a rule's box (the Year's, …) that sets no rule.
inline const QString kAnyRuleText = QStringLiteral("Any");
inline const QString kPleaseWait = QStringLiteral("Please wait, processing...");
// "*" and not "*.*": on this platform many files have no dot in their names.
inline const QString kRosterFilter = QStringLiteral("Text (*.txt);;All Files (*)");
inline const QString kPdfFilter = QStringLiteral("PDF (*.pdf);;All Files (*)");
inline const QString kUnitListFilter = QStringLiteral("MegaMek unit list (*.mul);;All Files (*)");
inline const QString kCsvFilter = QStringLiteral("CSV (*.csv);;All Files (*)");

// Roster lines are about 90 characters wide when a unit carries a long damage text.
inline constexpr int kRosterColumns = 96;
inline constexpr int kRosterRows = 22;
// The fewest lines the list shows when the window is made smaller than it opens.
inline constexpr int kRosterMinRows = 8;

// Roster files are saved as UTF-8; a line that is not UTF-8 comes from another editor's one-byte encoding,
// and reading it as Latin-1 keeps every character instead of replacing it.
inline QString FileLineText(const std::string& bytes) { return ToQString(AsUtf8(bytes)); }

inline std::filesystem::path FilePath(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

/// The line under the roster: its seed and re-rolls, then the whole force's values when it has any
/// ("Seed 1234 · BV 15,230 · PV 412").
inline std::string SeedAndValuesLine(const Roster& roster) {
    const std::string values = ValuesText(roster);
    return values.empty() ? SeedLine(roster) : SeedLine(roster) + " \xC2\xB7 " + values;
}

/// A total as the roster prints it.
inline QString TotalText(double value) { return QString::fromStdString(FormatTotal(value)); }

template <typename Write>
auto frmMain::SaveAskingForInPlace(const std::filesystem::path& file, Write write) {
    return ostravane::SaveAskingForInPlace(ui_, this, kTitle, file, std::move(write));
}

}  // namespace ostravane
