#pragma once

#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Records.h"
#include "database/UnitDatabase.h"
#include "history/RosterHistory.h"
#include "install/DataFolders.h"
#include "roster/Roster.h"
#include "rules/Rules.h"
#include "vocabulary/Selections.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QProgressBar;
class QPushButton;

namespace ostravane {

class OwnedShelf;
class PickerIndex;
class RosterView;
class UiServices;
class frmAbout;
class frmAdd;
class frmUnits;
enum class UnitKind;

/// The main window. Created hidden; its load step shows the splash window, whose "Ok" loads the databases
/// from `folders` (the shipped ones, then the user's) and then shows this window. Units added through
/// Edit > Add go to the user's folder.
class frmMain : public QMainWindow {
    Q_OBJECT

  public:
    frmMain(UiServices& ui, DataFolders folders, QWidget* parent = nullptr);
    /// Takes over a splash window already on the screen instead of showing one of its own; when its "Ok" was
    /// pressed before, the databases are loaded at once.
    frmMain(UiServices& ui, DataFolders folders, std::unique_ptr<frmAbout> splash);
    /// Reads only `dataFolder`; with no folder for the user's units, Add says so and writes nothing.
    frmMain(UiServices& ui, const std::filesystem::path& dataFolder, QWidget* parent = nullptr);
    ~frmMain() override;

    /// The unit tables read at start-up, and again whenever the user's own units change.
    const UnitTables& tables() const;
    /// The unit data the next roster is drawn from; none before the databases are loaded.
    const SharedDatabase& database() const { return database_; }
    /// What the roster list shows, with the roster it was generated as when it was.
    const ShownRoster& shownRoster() const { return history_.Shown(); }

    /// Reads the tables again and rebuilds the pickers' index, so that the next roster draws from what the
    /// files hold now; the Units window, when open, shows the new tables.
    void ReloadTables();

    /// Opens `file` (a roster named on the command line) as File > Load does, once the databases are loaded.
    void OpenRosterAtStart(const QString& file);

  public slots:
    void LoadStuff();
    void UpdateButtons();

    void cboUnitType_Click();
    void cboFaction_Click();
    void txtUnitName_Change();
    void txtUnitName_Click();
    void cboUDam_Click();
    void cboTechLvl_Click();
    void cmdGenerate_Click();
    void cmdPrint_Click();

    void mnuLoad_Click();
    void mnuSave_Click();
    void mnuExport_Click();
    void mnuExportCsv_Click();
    void mnuBudget_Click();
    void mnuFont_Click();
    void mnuPrint_Click();
    void mnuPSetup_Click();
    void mnuEnd_Click();
    void mnuCopy_Click();
    void mnuCopyAll_Click();
    void mnuClear_Click();
    void mnuUndoClear_Click();
    void mnuRerollLance_Click();
    void mnuRerollUnit_Click();
    void mnuGenerateSeed_Click();
    void mnuGenerateCode_Click();
    void mnuCopyCode_Click();
    void mnuAddMech_Click();
    void mnuAddVeh_Click();
    void mnuAddFighter_Click();
    void mnuUnits_Click();
    void mnuAbout_Click();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    frmMain(UiServices& ui, DataFolders folders, std::unique_ptr<frmAbout> splash, QWidget* parent);
    void BuildControls();
    void BuildMenus();
    void Form_Load(std::unique_ptr<frmAbout> splash);
    void Form_QueryUnload();
    /// The selections as the controls show them; nothing, after telling the user, when the year is not one.
    std::optional<Selections> CurrentSelections();
    /// With "Only units I own" the user's collection matched to the database; nullptr without it; nothing,
    /// after telling the user, when the collection holds no units.
    std::optional<std::shared_ptr<const OwnedShelf>> OwnedShelfToDraw();
    /// Generates a roster from the current selections with `seed` and shows the seed under the roster.
    void GenerateWithSeed(std::uint64_t seed);
    void OpenAddDialog(UnitKind mode);
    /// The save-file dialog and the writing of the roster; false when the chosen file could not be written.
    bool SaveRosterFile();
    /// The lines of rosterList, in order.
    const LineBuffer& RosterLines() const;
    /// Replaces the lines of rosterList.
    void ShowRoster(const LineBuffer& lines);
    void PrintRoster();
    /// Offers to write the printout as a PDF file when there is no printer; false when it was not written.
    bool PrintToPdf(const std::vector<std::string>& printout);
    /// Makes the printout as a PDF in memory and saves it to `file` like every other file; false, after
    /// telling the user, when it was not written.
    bool WritePdf(const QString& file, const std::vector<std::string>& printout, bool ownMargins);
    /// Runs `write` (a save taking WriteOptions, returning a problem that may allow writing in place) and,
    /// when only the folder refused it, asks whether to write `file` in place and runs it again if so.
    template <typename Write>
    auto SaveAskingForInPlace(const std::filesystem::path& file, Write write);
    void CopyLines(bool selectedOnly);

    // The force code.
    /// The list's lines, and under a roster that has a force code an empty line and "Force code: OV1-…": what
    /// Save, Copy All and Print write.
    LineBuffer LinesWithCode() const;
    /// The roster of a roster file whose last line is its force code, made again from the code, when it gives
    /// the file's lines now; otherwise nothing, with `note` saying why when the file has a code line.
    std::optional<ShownRoster> LiveRoster(const LineBuffer& lines, QString& note) const;
    /// The user's collection, for codes of rosters drawn from owned units only; nothing without a user
    /// folder.
    std::shared_ptr<const OwnedShelf> OwnedShelfOfCode() const;
    /// The window's one printer, set up on first use.
    QPrinter& Printer();

    // Export, budget and remembered settings.
    void BuildExportMenus(QMenu* file);
    /// Enables Export while the list holds the roster last generated, and Generate to Budget with Generate.
    void UpdateExportCommands();
    /// Shows a newly generated roster with `seedLine` under it; nothing shown before it can be brought back.
    void ShowGeneratedRoster(const Roster& roster, const std::string& seedLine);
    /// Reads a roster file into the list; true when it was read.
    bool LoadRosterFile(const QString& fileName);
    /// Where the roster file dialogs open: the file of this run, else the folder remembered from the last.
    QString RosterDialogStart() const;
    void ConnectSettings();
    void RememberSelections();
    /// Puts back the remembered position, size and maximised state, keeping the window on a screen.
    void RestorePosition();
    /// Remembers the position and size of the window when not maximised, and whether it is maximised.
    void RememberGeometry();
    void RestoreSettings();
    void UpdateRecentMenu();
    void OpenRecentRoster(const QString& fileName);

    // Re-rolls and Undo.
    void BuildRerollMenus(QMenu* edit);
    /// Shows what the history shows: the list, the seed line, and the commands that depend on them. `row`,
    /// when the list has it, becomes the current row again.
    void ShowShownRoster(std::optional<size_t> row = std::nullopt);
    /// Enables Re-roll Lance and Re-roll Unit for the lance or unit of the current row of a generated roster.
    void UpdateRerollCommands();
    void Reroll(bool wholeLance);
    /// The one way to the list's current row: its number when it is selected, and setting it.
    std::optional<size_t> CurrentRosterRow() const;
    void SetCurrentRosterRow(size_t row);

    UiServices& ui_;
    DataFolders folders_;
    std::unique_ptr<frmAbout> about_;
    // Created on first use, then hidden and shown; it keeps its contents between openings.
    frmAdd* add_ = nullptr;
    // Edit > Units, created on first use and kept.
    frmUnits* units_ = nullptr;
    // What the next roster is drawn from; replaced whole when the files are read again.
    SharedDatabase database_;
    // The file dialogs' one file name, kept for the whole run.
    QString rosterFileName_;
    std::unique_ptr<QPrinter> printer_;
    QString pdfFileName_;
    // What the list shows (with its structure when generated in this window) and what Undo brings back.
    RosterHistory history_;
    // A roster named on the command line, opened once the databases are loaded.
    QString startRoster_;
    // Set while remembered selections are put back, so that the rules' changes are not stored over them.
    bool restoring_ = false;

    QLabel* leftLogo = nullptr;
    QLabel* rightLogo = nullptr;
    QGroupBox* selectionFrame = nullptr;
    QLabel* lblUnitType = nullptr;
    QComboBox* cboUnitType = nullptr;
    QLabel* lblFaction = nullptr;
    QComboBox* cboFaction = nullptr;
    QLabel* lblUnitName = nullptr;
    QLineEdit* txtUnitName = nullptr;
    QLabel* lblUDam = nullptr;
    QComboBox* cboUDam = nullptr;
    QLabel* techLevelLabel = nullptr;
    QComboBox* cboTechLvl = nullptr;
    // One row per rule of generation (the year, …), made from the rule's declaration: its caption and an
    // editable box whose first item, "Any", sets no rule.
    struct RuleControl {
        const Rule* rule;
        QLabel* label;
        QComboBox* box;
    };
    std::vector<RuleControl> ruleControls_;
    QCheckBox* chkOwned = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdPrint = nullptr;
    QGroupBox* specsFrame = nullptr;
    RosterView* rosterList = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* seedLabel = nullptr;
    QLabel* lblCode = nullptr;
    QLineEdit* txtCode = nullptr;

    QAction* mnuLoad = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuExport = nullptr;
    QAction* mnuExportCsv = nullptr;
    QAction* mnuBudget = nullptr;
    QMenu* mnuRecent = nullptr;
    QAction* mnuFont = nullptr;
    QAction* mnuPrint = nullptr;
    QAction* mnuPSetup = nullptr;
    QAction* mnuEnd = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuCopyAll = nullptr;
    QAction* mnuClear = nullptr;
    QAction* mnuUndoClear = nullptr;
    QAction* mnuRerollLance = nullptr;
    QAction* mnuRerollUnit = nullptr;
    QAction* mnuGenerateSeed = nullptr;
    QAction* mnuGenerateCode = nullptr;
    QAction* mnuCopyCode = nullptr;
    QAction* mnuAddMech = nullptr;
    QAction* mnuAddVeh = nullptr;
    QAction* mnuAddFighter = nullptr;
    QAction* mnuUnits = nullptr;
    QAction* mnuAbout = nullptr;
};

}  // namespace ostravane
