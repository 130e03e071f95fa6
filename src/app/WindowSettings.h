#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "budget/Budget.h"

class QComboBox;

namespace ostravane {

/// What the main window remembers between runs, in the program's QSettings. Every stored value is checked on
/// reading: a value of the wrong kind, out of range or no longer valid is ignored, never used.
namespace settings {

inline constexpr int kRecentRosters = 8;
inline constexpr double kSmallestFont = 6;
inline constexpr double kLargestFont = 72;

/// Settings keys of the five selections, in the order they are restored, and of "Only units I own". Each rule
/// of generation keeps its box's text under a key of its own (Rule::SettingsKey).
inline constexpr const char* kSelectionKeys[] = {"selections/type", "selections/faction", "selections/name",
                                                 "selections/damage", "selections/tech"};
inline constexpr const char* kOwnedKey = "selections/owned";

/// The position in `list` of the text stored under `key`, or nothing when it is not one of the list's texts.
std::optional<int> StoredChoice(const char* key, const QComboBox& list);
/// Free text stored under `key`, or nothing when the value is not text.
std::optional<QString> StoredText(const char* key);
/// Stores each text under its key (the selections, the rules' boxes, "Only units I own" as "true" or
/// "false"), writing the settings file only when one of them changed.
void StoreSelections(const QList<std::pair<QString, QString>>& keyedTexts);

/// The roster list's font size in points, between 6 and 72.
std::optional<double> StoredFontSize();
void StoreFontSize(double points);

/// The main window's position (of its frame's top left corner), as stored.
std::optional<QPoint> StoredPosition();
/// The main window's size without its frame, when not maximised; a size of at least 1×1 as stored.
std::optional<QSize> StoredSize();
/// Whether the main window was maximised.
bool StoredMaximized();
/// Stores whether the window is maximised and, when given, its position and size, writing the settings file
/// only when one of them changed.
void StoreGeometry(bool maximized, const std::optional<QPoint>& position, const std::optional<QSize>& size);

/// Where a window frame of `size`, its title bar included at the top, goes on the screens' available areas
/// `screens` (the primary screen first). At `position` when its title bar lies on one screen (from top to
/// bottom and at least half of its width) with more than half of the window on that same screen; otherwise,
/// or without a position, centred on the primary screen. The size is cut to the screen it lands on, never
/// below `minimum`; a window still larger than the primary screen sits in its top left corner, with its title
/// bar in reach.
QRect KeepOnScreen(const std::optional<QPoint>& position, QSize size, const QList<QRect>& screens,
                   QSize minimum, int titleBarHeight);

/// The last folder of a file dialog ("roster", "pdf", "export"), when it still exists; otherwise empty.
QString StoredFolder(const char* dialog);
/// Remembers the folder of `fileName` for that dialog.
void StoreFolderOf(const char* dialog, const QString& fileName);

/// The budget dialog's last measure and bounds: two numbers from 0 up, the first not above the second. A
/// stored measure that is none of the three reads as the combat value.
std::optional<Budget> StoredBudget(double largest);
void StoreBudget(const Budget& budget);

/// The recently loaded or saved roster files, newest first, at most eight, without repeats.
QStringList StoredRecentRosters();
/// Puts `fileName` first in the recent list.
void AddRecentRoster(const QString& fileName);
void RemoveRecentRoster(const QString& fileName);

}  // namespace settings
}  // namespace ostravane
