/*
 * Reads and writes what the main window remembers between runs, each call opening its own
 * QSettings with the application's default scope. Every reader checks the stored QVariant's type
 * and range and returns nothing or empty on any mismatch, so a stale or hand-edited file falls
 * back to defaults instead of failing. Because an INI file gives numbers, booleans and one-item
 * lists back as text, the readers also accept those text forms. Writers that go through
 * StoreChanged skip values already stored. KeepOnScreen is pure geometry and touches no settings.
 */
#include "app/WindowSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <cmath>

namespace ostravane::settings {

namespace {

QString Key(const char* key) { return QString::fromLatin1(key); }

QString FolderKey(const char* dialog) { return QStringLiteral("folders/") + QString::fromLatin1(dialog); }

// A number stored as a number, or as the text an INI file gives back for one.
std::optional<double> StoredNumber(const QString& key) {
    const QVariant value = QSettings().value(key);
    if (!value.isValid() || (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::Double &&
                             value.typeId() != QMetaType::Int)) {
        return std::nullopt;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return number;
}

// Leaves the settings untouched, and so unwritten, when the value is already stored.
void StoreChanged(QSettings& settings, const QString& key, const QVariant& value) {
    if (settings.value(key) != value) settings.setValue(key, value);
}

}  // namespace

std::optional<int> StoredChoice(const char* key, const QComboBox& list) {
    const std::optional<QString> text = StoredText(key);
    if (!text) return std::nullopt;
    // Exact and case-sensitive: a stored text that differs only in case, or that the list no
    // longer holds, gives nothing rather than a nearby entry.
    const int index = list.findText(*text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) return std::nullopt;
    return index;
}

std::optional<QString> StoredText(const char* key) {
    const QVariant value = QSettings().value(Key(key));
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

void StoreSelections(const QList<std::pair<QString, QString>>& keyedTexts) {
    QSettings settings;
    for (const auto& [key, text] : keyedTexts) StoreChanged(settings, key, text);
}

std::optional<double> StoredFontSize() {
    const std::optional<double> size = StoredNumber(QStringLiteral("roster/fontSize"));
    // Both bounds are inclusive: 6 and 72 pass, 5.5 or 80 give nothing.
    if (!size || *size < kSmallestFont || *size > kLargestFont) return std::nullopt;
    return size;
}

void StoreFontSize(double points) { QSettings().setValue(QStringLiteral("roster/fontSize"), points); }

std::optional<QPoint> StoredPosition() {
    const QVariant value = QSettings().value(QStringLiteral("window/position"));
    if (value.typeId() != QMetaType::QPoint) return std::nullopt;
    return value.toPoint();
}

std::optional<QSize> StoredSize() {
    const QVariant value = QSettings().value(QStringLiteral("window/size"));
    if (value.typeId() != QMetaType::QSize) return std::nullopt;
    const QSize size = value.toSize();
    // A zero or negative width or height is refused so a broken entry cannot produce an empty
    // window.
    if (size.width() < 1 || size.height() < 1) return std::nullopt;
    return size;
}

bool StoredMaximized() {
    const QVariant value = QSettings().value(QStringLiteral("window/maximized"));
    // An INI file gives "true" back as text.
    return (value.typeId() == QMetaType::Bool && value.toBool()) ||
           (value.typeId() == QMetaType::QString && value.toString() == QLatin1String("true"));
}

void StoreGeometry(bool maximized, const std::optional<QPoint>& position, const std::optional<QSize>& size) {
    QSettings settings;
    // Compared as read back: an INI file gives "true" and "false" back as text.
    if (StoredMaximized() != maximized) settings.setValue(QStringLiteral("window/maximized"), maximized);
    if (position) StoreChanged(settings, QStringLiteral("window/position"), *position);
    if (size) StoreChanged(settings, QStringLiteral("window/size"), *size);
}

QRect KeepOnScreen(const std::optional<QPoint>& position, QSize size, const QList<QRect>& screens,
                   QSize minimum, int titleBarHeight) {
    // Without screens nothing can be checked: the size is kept and the position, or the origin
    // when there is none, is used as is.
    if (screens.isEmpty()) return QRect(position.value_or(QPoint()), size);
    // Widened to qint64 before multiplying so that the areas of very large rectangles cannot
    // overflow int.
    const auto area = [](const QRect& r) { return static_cast<qint64>(r.width()) * r.height(); };
    if (position) {
        const QRect frame(*position, size);
        const QRect titleBar(*position, QSize(size.width(), titleBarHeight));
        for (const QRect& screen : screens) {
            const QRect titleShown = titleBar.intersected(screen);
            // Example: a frame 800 wide at x = -500 on a screen from 0 to 1919 shows 300 pixels of
            // its title bar; 600 is less than 800, so this screen is passed over.
            const bool titleOn = titleBar.top() >= screen.top() && titleBar.bottom() <= screen.bottom() &&
                                 2 * titleShown.width() >= titleBar.width();
            if (!titleOn || 2 * area(frame.intersected(screen)) <= area(frame)) continue;
            // Mostly on this screen: cut to it, should it have shrunk since, and keep the corner in reach.
            const QSize fitted = size.boundedTo(screen.size()).expandedTo(minimum);
            QPoint corner = *position;
            // The corner moves only when the frame overhangs and its size was actually cut: 2000
            // wide at x = 100 on 0 to 1919 becomes 1920 wide, and x becomes max(0, 1920 - 1920) =
            // 0.
            if (frame.right() > screen.right() && fitted != size) {
                corner.setX(std::max(screen.left(), screen.right() + 1 - fitted.width()));
            }
            if (frame.bottom() > screen.bottom() && fitted != size) {
                corner.setY(std::max(screen.top(), screen.bottom() + 1 - fitted.height()));
            }
            return QRect(corner, fitted);
        }
    }
    // Reached when no screen holds both the title bar and most of the window; the first screen is
    // taken as the primary.
    const QRect& primary = screens.first();
    const QSize fitted = size.boundedTo(primary.size()).expandedTo(minimum);
    QRect placed(QPoint(), fitted);
    placed.moveCenter(primary.center());
    // Larger than the screen: the title bar must stay on it.
    placed.moveTopLeft(
        QPoint(std::max(placed.left(), primary.left()), std::max(placed.top(), primary.top())));
    return placed;
}

QString StoredFolder(const char* dialog) {
    const QVariant value = QSettings().value(FolderKey(dialog));
    if (value.typeId() != QMetaType::QString) return {};
    const QString folder = value.toString();
    // A relative path or a folder removed since it was stored gives an empty string, so the dialog
    // opens at its own default.
    if (folder.isEmpty() || !QFileInfo(folder).isAbsolute() || !QFileInfo(folder).isDir()) return {};
    return folder;
}

void StoreFolderOf(const char* dialog, const QString& fileName) {
    // The absolute folder is stored, so a relative fileName still yields a path that StoredFolder
    // accepts later.
    QSettings().setValue(FolderKey(dialog), QFileInfo(fileName).absolutePath());
}

std::optional<Budget> StoredBudget(double largest) {
    const std::optional<double> low = StoredNumber(QStringLiteral("budget/min"));
    const std::optional<double> high = StoredNumber(QStringLiteral("budget/max"));
    // Both bounds must be present and satisfy 0 <= min <= max <= largest; any failure discards the
    // whole stored budget.
    if (!low || !high || *low < 0 || *low > *high || *high > largest) return std::nullopt;
    Budget budget{*low, *high};
    // A measure name matching none of kBudgetMeasures leaves budget.measure at Budget's own
    // default.
    const QString measure = QSettings().value(QStringLiteral("budget/measure")).toString();
    for (const BudgetMeasure known : kBudgetMeasures) {
        const std::string_view name = MeasureName(known);
        if (measure == QString::fromUtf8(name.data(), static_cast<int>(name.size()))) budget.measure = known;
    }
    return budget;
}

void StoreBudget(const Budget& budget) {
    QSettings settings;
    settings.setValue(QStringLiteral("budget/min"), budget.minimum);
    settings.setValue(QStringLiteral("budget/max"), budget.maximum);
    const std::string_view name = MeasureName(budget.measure);
    settings.setValue(QStringLiteral("budget/measure"),
                      QString::fromUtf8(name.data(), static_cast<int>(name.size())));
}

QStringList StoredRecentRosters() {
    const QVariant value = QSettings().value(QStringLiteral("recent/rosters"));
    QStringList stored;
    if (value.typeId() == QMetaType::QStringList) {
        stored = value.toStringList();
    } else if (value.typeId() == QMetaType::QString) {
        stored << value.toString();  // an INI file gives a list of one back as plain text
    }
    QStringList recent;
    for (const QString& file : stored) {
        // Empty, relative and repeated entries are dropped, and reading stops once kRecentRosters
        // entries are kept.
        if (file.isEmpty() || !QFileInfo(file).isAbsolute() || recent.contains(file)) continue;
        recent << file;
        if (recent.size() == kRecentRosters) break;
    }
    return recent;
}

void AddRecentRoster(const QString& fileName) {
    QStringList recent = StoredRecentRosters();
    // Made absolute so the same file reached through different relative names is one entry;
    // removing it first and then prepending moves an existing entry to the front instead of
    // repeating it.
    const QString file = QFileInfo(fileName).absoluteFilePath();
    recent.removeAll(file);
    recent.prepend(file);
    while (recent.size() > kRecentRosters) recent.removeLast();
    QSettings().setValue(QStringLiteral("recent/rosters"), recent);
}

void RemoveRecentRoster(const QString& fileName) {
    QStringList recent = StoredRecentRosters();
    // Only entries whose text equals fileName exactly are removed; the name is not made absolute
    // here, so it must be given as stored.
    recent.removeAll(fileName);
    QSettings().setValue(QStringLiteral("recent/rosters"), recent);
}

}  // namespace ostravane::settings
