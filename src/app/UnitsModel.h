#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStyledItemDelegate>
#include <array>
#include <optional>
#include <vector>

#include "collection/Collection.h"
#include "pool/UnitPool.h"

namespace ostravane {

/// The records of the Units window, one row each, with their chances once a faction and technology level
/// are chosen. Every text is made once, when the records arrive, so that sorting and filtering thousands of
/// rows read nothing but ready texts and numbers.
class UnitsModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column {
        Kind,
        Name,
        Designation,
        Class,
        Type,
        Tonnage,
        CombatValue,
        BattleValue,
        PointValue,
        Tech,
        Year,
        Source,
        Chance,
        Owned
    };
    static constexpr int kColumns = Owned + 1;

    explicit UnitsModel(QObject* parent = nullptr);

    /// Replaces the records; the chances are dropped.
    void SetUnits(std::vector<PoolUnit> units);
    /// Each record's chance, in the order of the records; nothing when no faction and level are chosen.
    void SetChances(std::optional<std::vector<double>> chances);
    /// The copies the collection holds of each record: its own row (a 'Mech's variant, a vehicle's or a
    /// fighter's name) in the Owned column, and whether any miniature, its chassis' included, can stand for
    /// it.
    void SetOwned(const Collection& collection);
    /// True when the collection can supply the record.
    bool Suppliable(int row) const { return rows_[static_cast<size_t>(row)].suppliable; }

    const PoolUnit& Unit(int row) const { return units_[static_cast<size_t>(row)]; }
    bool HasChances() const { return hasChances_; }
    double ChanceOf(int row) const { return rows_[static_cast<size_t>(row)].numbers[Chance]; }
    /// Name, designation, class, type and technology in one case-folded text, for the filter.
    const QString& SearchText(int row) const { return rows_[static_cast<size_t>(row)].search; }
    const QString& Text(int row, int column) const {
        return rows_[static_cast<size_t>(row)].texts[static_cast<size_t>(column)];
    }
    /// The number a numeric column shows, NaN where the field holds none; NaN for a text column.
    double Number(int row, int column) const {
        return rows_[static_cast<size_t>(row)].numbers[static_cast<size_t>(column)];
    }
    static bool IsNumeric(int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// An edit of the Owned column asks for the change (ownedEdited) and shows it once SetOwned confirms it.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  signals:
    /// The user typed `count` into the Owned column of record `row`.
    void ownedEdited(int row, int count);

  private:
    struct Row {
        std::array<QString, kColumns> texts;
        std::array<double, kColumns> numbers;
        QString search;
        int chassisCopies = 0;  // miniatures of a 'Mech's chassis, which stand for any variant
        bool suppliable = false;
    };
    std::vector<PoolUnit> units_;
    std::vector<Row> rows_;
    bool hasChances_ = false;
};

/// Sorts the Units window's rows by the numbers or texts of a column and keeps those that match the filter
/// text, the kind and year chosen and, with a faction and level chosen, the chance of being drawn.
class UnitsFilter : public QSortFilterProxyModel {
    Q_OBJECT

  public:
    explicit UnitsFilter(UnitsModel& units, QObject* parent = nullptr);

    void SetText(const QString& text);
    void SetKind(std::optional<UnitKind> kind);
    /// Keeps only the units introduced in or before `year`; a unit with no known year is always kept.
    void SetYear(std::optional<int> year);
    /// Keeps only the units the collection can supply.
    void SetOwnedOnly(bool ownedOnly);
    /// Re-reads which rows pass after the model's chances changed.
    void Refresh();

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    UnitsModel& units_;
    QString text_;
    QString foldedText_;
    std::optional<UnitKind> kind_;
    std::optional<int> year_;
    bool ownedOnly_ = false;
};

/// The Owned column's editor: a whole number from 0 to the largest count a collection row holds.
class OwnedCountDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
};

}  // namespace ostravane
