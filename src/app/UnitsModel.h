#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QString>
#include <array>
#include <optional>
#include <vector>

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
        Chance
    };
    static constexpr int kColumns = Chance + 1;

    explicit UnitsModel(QObject* parent = nullptr);

    /// Replaces the records; the chances are dropped.
    void SetUnits(std::vector<PoolUnit> units);
    /// Each record's chance, in the order of the records; nothing when no faction and level are chosen.
    void SetChances(std::optional<std::vector<double>> chances);

    const PoolUnit& Unit(int row) const { return units_[static_cast<size_t>(row)]; }
    bool HasChances() const { return hasChances_; }
    double ChanceOf(int row) const { return rows_[static_cast<size_t>(row)].numbers[Chance]; }
    /// Name, designation, class, type and technology in one text, for the filter.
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

  private:
    struct Row {
        std::array<QString, kColumns> texts;
        std::array<double, kColumns> numbers;
        QString search;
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
    /// Re-reads which rows pass after the model's chances changed.
    void Refresh();

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    UnitsModel& units_;
    QString text_;
    std::optional<UnitKind> kind_;
    std::optional<int> year_;
};

}  // namespace ostravane
