#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include "editor/NewUnit.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace ostravane {

/// Shows a modal message box with a title and a text.
using MessageFn = std::function<void(const QString& title, const QString& text)>;

/// Asks a Yes/No question with a title and a text, No being the default; true for Yes.
using QuestionFn = std::function<bool(const QString& title, const QString& text)>;

/// The Add dialog: appends a new 'Mech, vehicle or aerospace fighter to the same-named database file in the
/// user's folder, never to the shipped databases. It is hidden, not
/// destroyed, by OK and Cancel, so its controls keep their contents between openings; the close box returns
/// them to what they held at creation. While it is shown the main window is disabled.
class frmAdd : public QDialog {
    Q_OBJECT

  public:
    /// `userFolder` is the folder of the user's own units, created when needed, and `shippedFolder` that of
    /// the shipped databases, which are never written; `mainWindow` (may be null) is disabled while the
    /// dialog is shown; `message` shows refusals and file problems.
    frmAdd(std::filesystem::path userFolder, std::optional<std::filesystem::path> shippedFolder,
           QWidget* mainWindow, MessageFn message, QWidget* parent = nullptr);
    ~frmAdd() override;

    /// Disables the main window and shows the dialog in `mode`: the mode's controls, "Inner Sphere" (or the
    /// first fighter technology) and "Light" selected, Name empty; everything else keeps its contents.
    void OpenMode(UnitKind mode);

    UnitKind Mode() const { return mode_; }

    /// How the dialog asks before it writes a 'Mech whose tonnage lies outside its weight class. Without one
    /// such a 'Mech is not written.
    void SetQuestion(QuestionFn question) { question_ = std::move(question); }

  signals:
    /// A unit was written to the user's file.
    void unitAdded();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Escape acts as Cancel.
    void reject() override;

  private:
    void cmdComtinue_Click();
    void ShowRefusal(const AddRefusal& refusal);
    void cmdCancel_Click();
    void Form_Load();
    void BuildLayout();
    void SetTabOrderAndNames();
    void SelectTech(int choice);
    NewUnit CurrentUnit() const;
    QWidget* FieldWidget(const std::string& field) const;
    QString Caption() const;
    /// Keeps the year typed for `unit`, which was just added; a problem is shown, the unit stays added.
    void SaveYear(const NewUnit& unit, int year);

    std::filesystem::path userFolder_;
    std::optional<std::filesystem::path> shippedFolder_;
    QPointer<QWidget> mainWindow_;
    MessageFn message_;
    QuestionFn question_;
    UnitKind mode_ = UnitKind::Mech;

    QGroupBox* fraMechName = nullptr;
    QLabel* lblCode = nullptr;
    QLineEdit* txtCode = nullptr;
    QLabel* lblType = nullptr;
    QComboBox* txtType = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* txtMechName = nullptr;
    QLabel* lblCV = nullptr;
    QLineEdit* txtCV = nullptr;
    QLabel* lblTonnage = nullptr;
    QLineEdit* txtTon2 = nullptr;
    // Kept in the user's fact table, not in the record.
    QLabel* lblYear = nullptr;
    QLineEdit* txtYear = nullptr;

    QGroupBox* fraAvail = nullptr;
    std::array<QLabel*, kAvailabilityColumns> txtFaction{};
    std::array<QLabel*, kAvailabilityColumns> lblFCNum{};
    std::array<QScrollBar*, kAvailabilityColumns> vsbFacNum{};

    QGroupBox* fraMechTech2 = nullptr;
    std::array<QRadioButton*, 5> optTech{};
    // Vehicles offer "Inner Sphere" and "Clan"; fighters add "Inner Sphere 3050" between them.
    QGroupBox* fraMechTech = nullptr;
    QRadioButton* optIS = nullptr;
    QRadioButton* optIS3050 = nullptr;
    QRadioButton* optClan = nullptr;

    QGroupBox* fraMechTonnage = nullptr;
    QRadioButton* optLight = nullptr;
    QRadioButton* optMedium = nullptr;
    QRadioButton* optHeavy = nullptr;
    QRadioButton* optAssault = nullptr;

    QPushButton* cmdComtinue = nullptr;
    QPushButton* cmdCancel = nullptr;
};

}  // namespace ostravane
