/*
 * Holds the Units window's records as ready-made rows and lets a proxy filter and sort them.
 * SetUnits builds each row's display texts, a parallel array of numbers (NaN where a field has
 * none) and one case-folded search text. SetChances and SetOwned later fill the Chance and Owned
 * columns in place and emit dataChanged instead of resetting the model. UnitsFilter reads rows
 * only through the model's accessors, so filtering and sorting never parse text. An edit of Owned
 * leaves the row unchanged: setData emits ownedEdited, and the count shown changes only when
 * SetOwned runs again. SetChances and SetOwned index rows_ and units_ by the same row, so SetUnits
 * must come first.
 */
#include "app/UnitsModel.h"

#include <QFont>
#include <QSpinBox>
#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "base/Text.h"
#include "pool/DrawChances.h"

namespace ostravane {

namespace {

// NaN marks "no number"; it fills every numeric slot a field cannot supply, and the number of
// every text column.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

QString FieldText(const std::string& text) { return QString::fromStdString(text); }

QString KindText(UnitKind kind) {
    switch (kind) {
        case UnitKind::Mech:
            return QStringLiteral("'Mech");
        case UnitKind::Vehicle:
            return QStringLiteral("Vehicle");
        case UnitKind::Aero:
            return QStringLiteral("Fighter");
    }
    // Reached only for a value outside the enum, which gets an empty text.
    return {};
}

// A field that ParseNumber rejects becomes NaN, which lessThan sorts before every number.
double FieldNumber(const std::string& field) { return ParseNumber(field).value_or(kNone); }

}  // namespace

UnitsModel::UnitsModel(QObject* parent) : QAbstractTableModel(parent) {}

bool UnitsModel::IsNumeric(int column) {
    return column == Tonnage || column == CombatValue || column == BattleValue || column == PointValue ||
           column == Year || column == Chance || column == Owned;
}

void UnitsModel::SetUnits(std::vector<PoolUnit> units) {
    // A full reset instead of row signals, since the row count and every row change at once.
    beginResetModel();
    units_ = std::move(units);
    // The old chances belonged to the old records; Chance stays NaN with an empty text until
    // SetChances runs.
    hasChances_ = false;
    rows_.clear();
    rows_.reserve(units_.size());
    for (const PoolUnit& unit : units_) {
        Row& row = rows_.emplace_back();
        row.numbers.fill(kNone);
        row.numbers[Owned] = 0;  // until SetOwned says otherwise
        row.texts[Kind] = KindText(unit.kind);
        row.texts[Name] = FieldText(unit.name);
        row.texts[Designation] = FieldText(unit.designation);
        row.texts[Class] = FieldText(unit.weightClass);
        row.texts[Type] = FieldText(unit.vehicleType);
        row.texts[Tonnage] = FieldText(unit.tonnage);
        row.texts[CombatValue] = FieldText(unit.combatValue);
        row.texts[BattleValue] = FieldText(unit.battleValue);
        row.texts[PointValue] = FieldText(unit.pointValue);
        row.texts[Tech] = FieldText(unit.tech);
        // A record with no introduction year keeps an empty text and a NaN number, so it sorts
        // before every year.
        if (unit.introduced) {
            row.texts[Year] = QString::number(*unit.introduced);
            row.numbers[Year] = *unit.introduced;
        }
        row.texts[Source] = unit.user ? QStringLiteral("Your own") : QStringLiteral("Shipped");
        row.numbers[Tonnage] = FieldNumber(unit.tonnage);
        row.numbers[CombatValue] = FieldNumber(unit.combatValue);
        row.numbers[BattleValue] = FieldNumber(unit.battleValue);
        row.numbers[PointValue] = FieldNumber(unit.pointValue);
        row.search = row.texts[Name] + QLatin1Char('\n') + row.texts[Designation] + QLatin1Char('\n') +
                     row.texts[Class] + QLatin1Char('\n') + row.texts[Type] + QLatin1Char('\n') +
                     row.texts[Tech];
        // Folded once here, so that each keystroke's filter compares plainly.
        row.search = row.search.toCaseFolded();
    }
    endResetModel();
}

void UnitsModel::SetChances(std::optional<std::vector<double>> chances) {
    // A chance list of the wrong length counts as none, so no chance ever lands on the wrong
    // record; every row then gets NaN and an empty text.
    hasChances_ = chances.has_value() && chances->size() == rows_.size();
    for (size_t i = 0; i < rows_.size(); ++i) {
        const double chance = hasChances_ ? (*chances)[i] : kNone;
        rows_[i].numbers[Chance] = chance;
        rows_[i].texts[Chance] =
            hasChances_ && chance > 0 ? QString::fromStdString(FormatChance(chance)) : QString();
    }
    // Guarded because an empty model has no valid index for row 0 or row -1.
    if (!rows_.empty()) emit dataChanged(index(0, Chance), index(rowCount() - 1, Chance));
    emit headerDataChanged(Qt::Horizontal, Chance, Chance);
}

void UnitsModel::SetOwned(const Collection& collection) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        const PoolUnit& unit = units_[i];
        // With a variant key, Owned counts only the variant, and the chassis count is kept apart
        // for the tooltip; without one, the chassis key is the record's own row. With 0 of the
        // variant and 3 of the chassis, Owned shows blank, chassisCopies is 3 and the row stays
        // suppliable.
        const OwnedKeys keys = OwnedKeysOf(unit.kind, unit.name, unit.designation);
        const int chassis = collection.Count(keys.chassis);
        const bool variant = keys.variant.has_value();
        const int own = variant ? collection.Count(*keys.variant) : chassis;
        Row& row = rows_[i];
        row.numbers[Owned] = own;
        row.texts[Owned] = own > 0 ? QString::number(own) : QString();
        row.chassisCopies = variant ? chassis : 0;
        row.suppliable = own > 0 || chassis > 0;
    }
    if (!rows_.empty()) emit dataChanged(index(0, Owned), index(rowCount() - 1, Owned));
}

Qt::ItemFlags UnitsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only the Owned column is editable; every other column keeps the base flags.
    if (index.isValid() && index.column() == Owned) flags |= Qt::ItemIsEditable;
    return flags;
}

bool UnitsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.column() != Owned || role != Qt::EditRole) return false;
    bool number = false;
    const int count = value.toInt(&number);
    // Non-numbers, negative counts and counts above kLargestOwnedCount are refused, so the view
    // keeps the old value.
    if (!number || count < 0 || count > kLargestOwnedCount) return false;
    // An unchanged count is accepted without a signal, so closing the editor untouched asks for no
    // change.
    if (count == static_cast<int>(rows_[static_cast<size_t>(index.row())].numbers[Owned])) return true;
    // The row is this model's own row, not a row of UnitsFilter.
    emit ownedEdited(index.row(), count);
    return true;
}

int UnitsModel::rowCount(const QModelIndex& parent) const {
    // A flat table: the children of any valid index have no rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int UnitsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant UnitsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const size_t row = static_cast<size_t>(index.row());
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return rows_[row].texts[static_cast<size_t>(column)];
        case Qt::EditRole:
            // Owned is edited as an int, so the editor starts from the count, 0 included, even
            // though the display shows blank for 0.
            if (column == Owned) return static_cast<int>(rows_[row].numbers[Owned]);
            return rows_[row].texts[static_cast<size_t>(column)];
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(IsNumeric(column) ? Qt::AlignRight | Qt::AlignVCenter
                                                         : Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::FontRole:
            // Records from the user's own databases show in bold.
            if (units_[row].user) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole: {
            const PoolUnit& unit = units_[row];
            if (column == Owned) {
                QString tip = QStringLiteral("Copies you own; type a number to change it (0 for none).");
                if (rows_[row].chassisCopies > 0) {
                    tip += QStringLiteral("\n%1 miniatures of the %2 chassis can also stand for it.")
                               .arg(rows_[row].chassisCopies)
                               .arg(QString::fromStdString(unit.name));
                }
                return tip;
            }
            return QStringLiteral("%1 %2, record %3")
                .arg(unit.user ? QStringLiteral("Your own units:") : QStringLiteral("Shipped:"),
                     QString::fromUtf8(FileOfKind(unit.kind).data(),
                                       static_cast<qsizetype>(FileOfKind(unit.kind).size())))
                .arg(unit.row);
        }
        default:
            return {};
    }
}

QVariant UnitsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const std::array<QString, kColumns> kHeaders = {
        QStringLiteral("Kind"),       QStringLiteral("Name"), QStringLiteral("Designation"),
        QStringLiteral("Class"),      QStringLiteral("Type"), QStringLiteral("Tons"),
        QStringLiteral("CV"),         QStringLiteral("BV"),   QStringLiteral("PV"),
        QStringLiteral("Technology"), QStringLiteral("Year"), QStringLiteral("Source"),
        QStringLiteral("Chance"),     QStringLiteral("Owned")};
    // Only horizontal display headers are given; a section out of range gets an empty variant.
    return section >= 0 && section < kColumns ? kHeaders[static_cast<size_t>(section)] : QVariant();
}

UnitsFilter::UnitsFilter(UnitsModel& units, QObject* parent) : QSortFilterProxyModel(parent), units_(units) {
    setSourceModel(&units_);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

void UnitsFilter::SetText(const QString& text) {
    // Each setter returns early when nothing changed, which spares a refilter of every row.
    if (text == text_) return;
    text_ = text;
    // Folded once here to match the folded search texts, which makes the match case-insensitive by
    // Unicode case folding.
    foldedText_ = text.toCaseFolded();
    invalidateRowsFilter();
}

void UnitsFilter::SetKind(std::optional<UnitKind> kind) {
    if (kind == kind_) return;
    kind_ = kind;
    invalidateRowsFilter();
}

void UnitsFilter::SetYear(std::optional<int> year) {
    if (year == year_) return;
    year_ = year;
    invalidateRowsFilter();
}

// A full invalidate both refilters and re-sorts, since new chances change which rows pass and how
// the Chance column orders.
void UnitsFilter::Refresh() { invalidate(); }

void UnitsFilter::SetOwnedOnly(bool ownedOnly) {
    if (ownedOnly == ownedOnly_) return;
    ownedOnly_ = ownedOnly;
    invalidateRowsFilter();
}

bool UnitsFilter::filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const {
    if (ownedOnly_ && !units_.Suppliable(sourceRow)) return false;
    if (kind_ && units_.Unit(sourceRow).kind != *kind_) return false;
    // A unit with no year takes the chosen year as its own and so passes; with year 3050, a unit
    // from 3055 is dropped and one from 3050 is kept.
    if (year_ && units_.Unit(sourceRow).introduced.value_or(*year_) > *year_) return false;
    // Written as !(chance > 0), so a NaN chance is dropped along with a zero one.
    if (units_.HasChances() && !(units_.ChanceOf(sourceRow) > 0)) return false;
    // An empty filter text passes every row; otherwise the folded text must occur as a substring
    // of the row's search text.
    return text_.isEmpty() || units_.SearchText(sourceRow).contains(foldedText_);
}

// A proxy's lessThan receives source indexes, so their rows address the model's rows directly.
bool UnitsFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int column = left.column();
    if (UnitsModel::IsNumeric(column)) {
        const double a = units_.Number(left.row(), column);
        const double b = units_.Number(right.row(), column);
        // Fields without a number come first, as an empty text would.
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && !std::isnan(b);
        return a < b;
    }
    // Text columns compare case-insensitively; numeric columns never reach this line.
    return units_.Text(left.row(), column).compare(units_.Text(right.row(), column), Qt::CaseInsensitive) < 0;
}

}  // namespace ostravane

namespace ostravane {

QWidget* OwnedCountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                          const QModelIndex& /*index*/) const {
    auto* editor = new QSpinBox(parent);
    // The range matches the check in setData, so the spin box cannot offer a count that setData
    // would refuse.
    editor->setRange(0, kLargestOwnedCount);
    editor->setAccessibleName(QStringLiteral("Owned"));
    return editor;
}

}  // namespace ostravane
