#pragma once

#include <QDialog>
#include <filesystem>
#include <optional>
#include <vector>

#include "data/Records.h"
#include "database/UnitDatabase.h"
#include "editor/RecordEdit.h"
#include "pool/UnitPool.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ostravane {

class UiServices;
class UnitsFilter;
class UnitsModel;

/// Edit > Units: every record of the shipped and the user's files in a table that sorts by any column, with a
/// filter text and choosers of faction, technology level, kind and year. With a faction and a level chosen
/// it shows only what the generator can draw for them (in the year, when one is given), each with its chance.
/// The user's own units can be changed and removed; the shipped ones are read-only. Writes go through the
/// durable writer; afterwards the window asks for the tables to be read again (unitsChanged) and is handed
/// the new ones.
class frmUnits : public QDialog {
    Q_OBJECT

  public:
    /// `userFolder` holds the user's own units.
    frmUnits(UiServices& ui, std::filesystem::path userFolder, QWidget* parent = nullptr);
    ~frmUnits() override;

    /// Shows the records of `database`, which the window keeps until the next call. The filter, the choosers
    /// and the selected unit stay as they were where they can.
    void SetDatabase(SharedDatabase database);

  signals:
    /// One of the user's units was changed or removed: the tables must be read again.
    void unitsChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    /// Gives the wrapped status line the height its text needs at its width.
    void KeepStatusWhole();
    void BuildControls();
    /// Reads the chances for the chosen faction and level, or drops them.
    void UpdatePool();
    /// Reads the year chooser: the filter and the chances follow it.
    void UpdateYear();
    void UpdateStatus();
    void UpdateButtons();
    /// The unit of the current row, or nullptr.
    const PoolUnit* CurrentUnit() const;
    UserRecord RecordOf(const PoolUnit& unit) const;
    /// Another of the user's records has the name (and designation) of `unit`, and so its fact row.
    bool KeyShared(const PoolUnit& unit) const;
    void cmdEdit_Click();
    void cmdDelete_Click();
    void ShowProblem(const QString& what, const SaveProblem& problem);
    /// Reads the collection again and shows its counts.
    void ReadOwned();
    /// Writes a count typed into the Owned column to the collection.
    void SetOwnedCount(int row, int count);
    void SelectUnit(UnitKind kind, std::uint32_t tableRow);

    UiServices& ui_;
    std::filesystem::path userFolder_;
    SharedDatabase database_;
    const UnitTables* tables_ = nullptr;
    UnitsModel* model_ = nullptr;
    UnitsFilter* filter_ = nullptr;
    std::optional<std::string> poolProblem_;
    std::optional<std::string> collectionProblem_;  // the first damaged row of the collection
    std::optional<int> year_;
    std::optional<std::string> yearProblem_;

    QLineEdit* txtFilter = nullptr;
    QComboBox* cboFaction = nullptr;
    QComboBox* cboTech = nullptr;
    QComboBox* cboKind = nullptr;
    QCheckBox* chkOwnedOnly = nullptr;
    QComboBox* cboYear = nullptr;
    QTableView* tblUnits = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
};

}  // namespace ostravane
