/*
 * Builds and runs the Units dialog: a filter line, choosers of faction, technology, kind and year,
 * an owned-only box, a sortable table that shows UnitsModel through the UnitsFilter proxy, a
 * wrapped status line and the Edit, Delete and Close buttons. SetDatabase is the way in for data:
 * it fills the model, lays the collection's counts over it, works out the draw chances and selects
 * the unit that was current before. The choosers feed the proxy and, for faction, technology and
 * year, UpdatePool; UpdateStatus builds its text from the problem fields these steps leave behind.
 * Edits, deletes and typed counts write the user's files and then either read the collection again
 * or emit unitsChanged, after which the owner is expected to hand in a fresh database.
 */
#include "app/frmUnits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/InPlaceSave.h"
#include "app/QtText.h"
#include "app/UiServices.h"
#include "app/UnitsModel.h"
#include "app/Widgets.h"
#include "app/frmEditUnit.h"
#include "collection/Collection.h"
#include "editor/UserFacts.h"
#include "pool/DrawChances.h"
#include "rules/Declared.h"
#include "setup/Resolution.h"
#include "vocabulary/Lists.h"

namespace ostravane {

namespace fs = std::filesystem;

namespace {

// The title of the window and of every message box it shows.
const QString kTitle = QStringLiteral("Units");

// The first item `all` means no choice, so item i (i > 0) is entries[i - 1]; UpdatePool reads
// index 0 as an empty choice.
template <size_t N>
QComboBox* Chooser(const char* objectName, const QString& accessibleName, const QString& all,
                   const std::array<std::string_view, N>& entries) {
    auto* box = new QComboBox;
    Name(*box, QString::fromLatin1(objectName), accessibleName);
    box->addItem(all);
    for (const std::string_view entry : entries) box->addItem(ToQString(entry));
    box->setMaxVisibleItems(20);
    return box;
}

// The buddy lets the label's mnemonic move focus to its box; the accessible name drops the '&', so
// "F&action:" is read as "Faction:".
QLabel* Caption(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    label->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return label;
}

// The accessible name is the text without its '&', so "&Edit…" is read as "Edit…".
QPushButton* Button(const char* objectName, const QString& text) {
    auto* button = new QPushButton(text);
    Name(*button, QString::fromLatin1(objectName), QString(text).remove(QLatin1Char('&')));
    // Enter in the filter or the table must not press a button by surprise.
    button->setAutoDefault(false);
    return button;
}

// Words for the Delete question, as in "Delete the vehicle …"; a value outside the three kinds
// gives an empty text.
QString KindWords(UnitKind kind) {
    switch (kind) {
        case UnitKind::Mech:
            return QStringLiteral("the 'Mech");
        case UnitKind::Vehicle:
            return QStringLiteral("the vehicle");
        case UnitKind::Aero:
            return QStringLiteral("the aerospace fighter");
    }
    return {};
}

}  // namespace

// The model and its proxy must exist before BuildControls, which points the table and the signals
// at them. With no database yet, UpdatePool drops the chances, hides the Chance column and asks
// for a faction and a level.
frmUnits::frmUnits(UiServices& ui, fs::path userFolder, QWidget* parent)
    : QDialog(parent), ui_(ui), userFolder_(std::move(userFolder)) {
    setObjectName(QStringLiteral("frmUnits"));
    setWindowTitle(kTitle);
    model_ = new UnitsModel(this);
    filter_ = new UnitsFilter(*model_, this);
    BuildControls();
    UpdatePool();
}

frmUnits::~frmUnits() = default;

void frmUnits::BuildControls() {
    txtFilter = new QLineEdit;
    Name(*txtFilter, QStringLiteral("txtFilter"), QStringLiteral("Filter"));
    txtFilter->setPlaceholderText(QStringLiteral("Name, designation, class, type or technology"));
    txtFilter->setClearButtonEnabled(true);
    cboFaction =
        Chooser("cboFaction", QStringLiteral("Faction"), QStringLiteral("All factions"), kFactionList);
    cboTech = Chooser("cboTech", QStringLiteral("Technology"), QStringLiteral("All levels"), kTechLevels);
    cboKind = new QComboBox;
    Name(*cboKind, QStringLiteral("cboKind"), QStringLiteral("Kind"));
    // The kind lambda below turns index i into UnitKind(i - 1), so these entries keep the order of
    // the enum: 'Mechs, vehicles, fighters.
    cboKind->addItem(QStringLiteral("All kinds"));
    for (const QString& kind :
         {QStringLiteral("'Mechs"), QStringLiteral("Vehicles"), QStringLiteral("Aerospace fighters")})
        cboKind->addItem(kind);

    // A year is typed, as in the main window; the list holds only the year of no limit.
    cboYear = new QComboBox;
    Name(*cboYear, QStringLiteral("cboYear"), QStringLiteral("Year"));
    // NoInsert keeps typed years out of the list, so item 0 stays its only entry and UpdateYear
    // can compare against it.
    cboYear->setEditable(true);
    cboYear->setInsertPolicy(QComboBox::NoInsert);
    cboYear->addItem(QStringLiteral("Any year"));
    cboYear->lineEdit()->setMaxLength(16);
    // A screen reader reads an editable box by its text; the field inside it is named as the box is.
    cboYear->lineEdit()->setAccessibleName(QStringLiteral("Year"));
    // The range comes from kFirstYear and kLastYear, so the tooltip follows them.
    cboYear->setToolTip(QStringLiteral("Only units introduced in or before this year (%1 to %2); units of no "
                                       "known year are always shown.")
                            .arg(kFirstYear)
                            .arg(kLastYear));

    chkOwnedOnly = new QCheckBox(QStringLiteral("&Owned only"));
    Name(*chkOwnedOnly, QStringLiteral("chkOwnedOnly"), QStringLiteral("Owned only"));
    chkOwnedOnly->setToolTip(QStringLiteral("Only the units your collection can supply"));

    tblUnits = new QTableView;
    Name(*tblUnits, QStringLiteral("tblUnits"), QStringLiteral("Units"));
    tblUnits->setModel(filter_);
    tblUnits->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblUnits->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the Owned column is editable: a digit or F2 on it starts typing a count.
    tblUnits->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    tblUnits->setItemDelegateForColumn(UnitsModel::Owned, new OwnedCountDelegate(tblUnits));
    // Tab leaves the table for the buttons; the arrow keys move within it.
    tblUnits->setTabKeyNavigation(false);
    tblUnits->setWordWrap(false);
    tblUnits->setAlternatingRowColors(true);
    tblUnits->verticalHeader()->hide();
    // Rows of one height and columns of set widths: nothing is measured row by row, however many records.
    tblUnits->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblUnits->verticalHeader()->setDefaultSectionSize(tblUnits->fontMetrics().height() + 6);
    // Widths in 'x' characters, one per column, so the array must have UnitsModel::kColumns
    // entries. With an 'x' 7 pixels wide, the 30-character column gets 30 * 7 + 12 = 222 pixels.
    const std::array<int, UnitsModel::kColumns> characters = {8, 30, 12, 8, 10, 6, 6, 6, 5, 17, 5, 9, 8, 6};
    const int character = tblUnits->fontMetrics().horizontalAdvance(QLatin1Char('x'));
    int width = 0;
    for (int column = 0; column < UnitsModel::kColumns; ++column) {
        tblUnits->setColumnWidth(column, characters[static_cast<size_t>(column)] * character + 12);
        width += tblUnits->columnWidth(column);
    }
    // With no sort column set, turning sorting on does not reorder the rows; they keep the model's
    // order until a header is clicked.
    tblUnits->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    tblUnits->setSortingEnabled(true);
    // The filter catches Enter and Delete to open or remove the current unit.
    tblUnits->installEventFilter(this);
    // The sum of the column widths plus room for the frame and the scroll bar, and at least 20
    // rows high.
    tblUnits->setMinimumSize(width + 24, tblUnits->verticalHeader()->defaultSectionSize() * 20);

    lblStatus = new QLabel;
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    // Its height follows its width (below): a layout squeezed to its least height would otherwise give the
    // wrapped lines one line's room and paint them over the table.
    lblStatus->installEventFilter(this);
    // The ellipsis marks buttons that open a dialog or a question before anything happens.
    cmdEdit = Button("cmdEdit", QStringLiteral("&Edit\u2026"));
    cmdDelete = Button("cmdDelete", QStringLiteral("&Delete\u2026"));
    cmdClose = Button("cmdClose", QStringLiteral("Close"));

    // The filter line spans columns 1 to 8 of the first row; column 1 stretches, so extra width
    // goes to the filter and the faction box.
    auto* choosers = new QGridLayout;
    choosers->addWidget(Caption(QStringLiteral("&Filter:"), txtFilter), 0, 0);
    choosers->addWidget(txtFilter, 0, 1, 1, 8);
    choosers->addWidget(Caption(QStringLiteral("F&action:"), cboFaction), 1, 0);
    choosers->addWidget(cboFaction, 1, 1);
    choosers->addWidget(Caption(QStringLiteral("&Technology:"), cboTech), 1, 2);
    choosers->addWidget(cboTech, 1, 3);
    choosers->addWidget(Caption(QStringLiteral("&Kind:"), cboKind), 1, 4);
    choosers->addWidget(cboKind, 1, 5);
    choosers->addWidget(Caption(QStringLiteral("&Year:"), cboYear), 1, 6);
    choosers->addWidget(cboYear, 1, 7);
    choosers->addWidget(chkOwnedOnly, 1, 8);
    choosers->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* page = new QVBoxLayout(this);
    page->addLayout(choosers);
    // The stretch factor gives the table all the height the other rows leave.
    page->addWidget(tblUnits, 1);
    page->addWidget(lblStatus);
    page->addLayout(buttons);

    // The Tab order follows the layout from top to bottom; each widget is chained to the one after
    // it.
    QWidget* const order[] = {txtFilter,    cboFaction, cboTech, cboKind,   cboYear,
                              chkOwnedOnly, tblUnits,   cmdEdit, cmdDelete, cmdClose};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    txtFilter->setFocus();

    // The text only narrows the rows shown; the chances do not depend on it, so the pool is not
    // computed again.
    connect(txtFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        filter_->SetText(text);
        UpdateStatus();
    });
    // Faction and technology decide the draw chances, so each change computes the pool again.
    connect(cboFaction, &QComboBox::currentIndexChanged, this, &frmUnits::UpdatePool);
    connect(cboTech, &QComboBox::currentIndexChanged, this, &frmUnits::UpdatePool);
    // currentTextChanged fires on every key typed, and also when "Any year" is chosen from the
    // list.
    connect(cboYear, &QComboBox::currentTextChanged, this, &frmUnits::UpdateYear);
    connect(chkOwnedOnly, &QCheckBox::toggled, this, [this](bool ownedOnly) {
        filter_->SetOwnedOnly(ownedOnly);
        UpdateStatus();
    });
    // Queued, so the write and the reread of the model run after the model has finished handling
    // the edit, not inside that handler.
    connect(model_, &UnitsModel::ownedEdited, this, &frmUnits::SetOwnedCount, Qt::QueuedConnection);
    connect(cboKind, &QComboBox::currentIndexChanged, this, [this](int index) {
        filter_->SetKind(index > 0 ? std::optional<UnitKind>(static_cast<UnitKind>(index - 1))
                                   : std::nullopt);
        UpdateStatus();
    });
    // Sorting or filtering can move or drop the current row, so the buttons are checked again
    // after a reset or a layout change as well.
    connect(tblUnits->selectionModel(), &QItemSelectionModel::currentChanged, this, &frmUnits::UpdateButtons);
    connect(filter_, &QAbstractItemModel::modelReset, this, &frmUnits::UpdateButtons);
    connect(filter_, &QAbstractItemModel::layoutChanged, this, &frmUnits::UpdateButtons);
    // A double click on a shipped unit does nothing: cmdEdit_Click returns for any unit that is
    // not the user's.
    connect(tblUnits, &QTableView::doubleClicked, this, &frmUnits::cmdEdit_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmUnits::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmUnits::cmdDelete_Click);
    // Closing rejects, which hides the dialog; the main window keeps it and shows it again.
    connect(cmdClose, &QPushButton::clicked, this, &frmUnits::reject);
}

// The selection is kept as kind and table row because the unit pointer belongs to the list that
// SetUnits replaces. The order matters: the counts go onto the new units, the chances are sized to
// the new row count, and only then is the old unit selected again.
void frmUnits::SetDatabase(SharedDatabase database) {
    const PoolUnit* current = CurrentUnit();
    const std::optional<std::pair<UnitKind, std::uint32_t>> selected =
        current ? std::optional(std::pair{current->kind, current->tableRow}) : std::nullopt;
    database_ = std::move(database);
    tables_ = database_ ? &database_->tables : nullptr;
    model_->SetUnits(database_ ? ListUnits(*database_) : std::vector<PoolUnit>{});
    ReadOwned();
    UpdatePool();
    if (selected) SelectUnit(selected->first, selected->second);
    UpdateButtons();
}

// Empty text or "Any year" means no limit; text that does not parse sets yearProblem_ and leaves
// no year. If the result equals the year in force (say "Any year" chosen again when none was set),
// only the status changes.
void frmUnits::UpdateYear() {
    const QString text = cboYear->currentText().trimmed();
    std::optional<int> year;
    yearProblem_.reset();
    if (!text.isEmpty() && text != cboYear->itemText(0)) {
        year = ParseYear(text.toStdString());
        // Said in the status line while it is typed, not in a box at every key; no year applies meanwhile.
        if (!year) yearProblem_ = YearProblem("Year", text.toStdString());
    }
    if (year == year_) {
        UpdateStatus();
        return;
    }
    year_ = year;
    filter_->SetYear(year_);
    // The year rule changes what the generator can draw, so the chances are computed again.
    UpdatePool();
}

// The chances are indexed by model row, so they must be computed against the units now in the
// model. A chooser still on its first item gives an empty string and no chances at all.
void frmUnits::UpdatePool() {
    poolProblem_.reset();
    const std::string faction = cboFaction->currentIndex() > 0 ? cboFaction->currentText().toStdString() : "";
    const std::string tech = cboTech->currentIndex() > 0 ? cboTech->currentText().toStdString() : "";
    std::optional<std::vector<double>> chances;
    if (tables_ != nullptr && !faction.empty() && !tech.empty()) {
        // One chance per model row, all starting at zero; if the pair is refused, they stay zero
        // and the problem goes to the status line.
        chances.emplace(static_cast<size_t>(model_->rowCount()), 0.0);
        poolProblem_ = CheckPoolChoice(faction, tech);
        if (!poolProblem_) {
            // The chances of the year chosen here, as the year rule of generation draws them.
            RuleSet rules;
            // The year rule is given as text under its own name; 3050, for example, becomes
            // "3050".
            if (year_) rules.Set(YearRule().Name(), std::to_string(*year_));
            const DrawChances draws = ComputeDrawChances(*database_, faction, tech, rules);
            // Each row looks up its chance by its kind and its row in that kind's table.
            for (int row = 0; row < model_->rowCount(); ++row) {
                const PoolUnit& unit = model_->Unit(row);
                (*chances)[static_cast<size_t>(row)] = draws.Of(unit.kind, unit.tableRow);
            }
        }
    }
    model_->SetChances(std::move(chances));
    // The proxy is refreshed after the chances change, and the Chance column is shown only when
    // the model reports chances.
    filter_->Refresh();
    tblUnits->setColumnHidden(UnitsModel::Chance, !model_->HasChances());
    UpdateStatus();
    UpdateButtons();
}

// The text is built in order: a pool problem or the count ("Showing 12 of 3400 units."), a year
// problem put at the front or the year limit added, then the owned-only note, any collection
// problem and the closing hint.
void frmUnits::UpdateStatus() {
    QString text;
    if (poolProblem_) {
        text = QString::fromStdString(*poolProblem_) +
               QStringLiteral(
                   " The generator refuses this faction with this technology level, so no unit is shown.");
    } else {
        text = QStringLiteral("Showing %1 of %2 units.").arg(filter_->rowCount()).arg(model_->rowCount());
        text += model_->HasChances()
                    ? QStringLiteral(
                          " Only the units the generator can draw for this faction and technology level "
                          "are shown; Chance is each one's chance in a draw of its kind and class.")
                    : QStringLiteral(
                          " Choose a faction and a technology level to see what the generator can draw.");
    }
    if (yearProblem_) {
        text = QString::fromStdString(*yearProblem_) + QStringLiteral(" No year is applied. ") + text;
    } else if (year_ && !poolProblem_) {
        text +=
            QStringLiteral(" Only units introduced by %1 are shown, and those of no known year.").arg(*year_);
    }
    if (chkOwnedOnly->isChecked())
        text += QStringLiteral(" Only the units your collection can supply are shown.");
    if (collectionProblem_) text += QStringLiteral(" ") + QString::fromStdString(*collectionProblem_);
    text += QStringLiteral(
        " Your own units are in bold; only they can be changed. Type a number in Owned to count your "
        "miniatures.");
    lblStatus->setText(text);
    // New text may wrap to more lines, so the label's least height is measured again.
    KeepStatusWhole();
    // A label whose text changes is read by its text.
    lblStatus->setAccessibleName(text);
}

// Only the user's own units can be changed or deleted, so both buttons follow the current unit's
// user flag.
void frmUnits::UpdateButtons() {
    const PoolUnit* unit = CurrentUnit();
    const bool own = unit != nullptr && unit->user;
    cmdEdit->setEnabled(own);
    cmdDelete->setEnabled(own);
}

// The table's index belongs to the proxy and is mapped back to the model's row; with no current
// row, or one the proxy cannot map, there is no unit.
const PoolUnit* frmUnits::CurrentUnit() const {
    const QModelIndex current = tblUnits->currentIndex();
    if (!current.isValid()) return nullptr;
    const QModelIndex source = filter_->mapToSource(current);
    return source.isValid() ? &model_->Unit(source.row()) : nullptr;
}

// The record carries the unit's kind as its mode and unit.row, while its fields are read from the
// kind's table at unit.tableRow. Callers check tables_ first, because it is dereferenced here.
UserRecord frmUnits::RecordOf(const PoolUnit& unit) const {
    UserRecord record{unit.kind, unit.row, {}};
    switch (unit.kind) {
        case UnitKind::Mech:
            record.fields = RecordFields(tables_->MechTable[unit.tableRow]);
            break;
        case UnitKind::Vehicle:
            record.fields = RecordFields(tables_->VehicleTable[unit.tableRow]);
            break;
        case UnitKind::Aero:
            record.fields = RecordFields(tables_->AeroTable[unit.tableRow]);
            break;
    }
    return record;
}

// For example, two of the user's 'Mechs named "Alpha" "A-1" at table rows 5 and 9 share a key, so
// this is true for either one. Their shared fact row is then neither moved nor removed when one of
// them is renamed or deleted.
bool frmUnits::KeyShared(const PoolUnit& unit) const {
    for (int row = 0; row < model_->rowCount(); ++row) {
        const PoolUnit& other = model_->Unit(row);
        if (other.user && other.kind == unit.kind && other.tableRow != unit.tableRow &&
            other.name == unit.name && other.designation == unit.designation)
            return true;
    }
    return false;
}

// The model row is the unit's table row plus the sizes of the tables before it: with 400 'Mechs, a
// vehicle at table row 12 is model row 412. The row is clamped to its table's last row, so if the
// table has shrunk the selection falls on its new last unit; a row the proxy hides is not
// selected.
void frmUnits::SelectUnit(UnitKind kind, std::uint32_t tableRow) {
    // The model lists the 'Mechs, then the vehicles, then the fighters, each table in row order.
    const size_t sizes[] = {tables_->MechTable.size(), tables_->VehicleTable.size(),
                            tables_->AeroTable.size()};
    const size_t k = static_cast<size_t>(kind);
    if (sizes[k] == 0) return;
    size_t row = std::min<size_t>(tableRow, sizes[k] - 1);
    for (size_t before = 0; before < k; ++before) row += sizes[before];
    const QModelIndex shown = filter_->mapFromSource(model_->index(static_cast<int>(row), 0));
    if (!shown.isValid()) return;
    tblUnits->setCurrentIndex(shown);
    tblUnits->scrollTo(shown);
}

// Whatever the collection read yields goes to the model, even when it reports problems. Only the
// first problem is named; with three problems the text ends in " (and 2 more)".
void frmUnits::ReadOwned() {
    const CollectionRead read = ReadCollection(userFolder_ / kCollectionFile);
    collectionProblem_.reset();
    if (!read.problems.empty()) {
        collectionProblem_ =
            Describe(read.problems.front()) +
            (read.problems.size() > 1 ? " (and " + std::to_string(read.problems.size() - 1) + " more)"
                                      : std::string());
    }
    model_->SetOwned(read.collection);
    filter_->Refresh();
}

// The call is queued, so the row is checked against the model as it is now.
void frmUnits::SetOwnedCount(int row, int count) {
    if (row < 0 || row >= model_->rowCount()) return;
    const PoolUnit unit = model_->Unit(row);
    // A 'Mech's row counts its variant; a vehicle's or a fighter's, its name.
    const std::string designation = unit.kind == UnitKind::Mech ? unit.designation : std::string();
    // The edit never refuses: it sets the count and returns no message.
    const std::optional<SaveProblem> problem = ChangeCollection(
        userFolder_ / kCollectionFile, [&](Collection& collection) -> std::optional<std::string> {
            collection.Set(unit.name, designation, count);
            return std::nullopt;
        });
    if (problem) ShowProblem(QStringLiteral("Your collection was not changed."), *problem);
    // The collection is read again even after a failed write, so the table shows the file as it
    // is.
    ReadOwned();
    UpdateStatus();
}

// The problem's description goes under the given sentence, after a blank line.
void frmUnits::ShowProblem(const QString& what, const SaveProblem& problem) {
    ui_.message(this, kTitle, what + QStringLiteral("\n\n") + QString::fromStdString(Describe(problem)),
                UiServices::Icon::Warning);
}

// The unit's values, year and shared key are taken before the dialog runs; the model is not
// replaced until unitsChanged is answered. The dialog gets two callbacks: one that warns, and one
// that asks with No as the default answer.
void frmUnits::cmdEdit_Click() {
    const PoolUnit* unit = CurrentUnit();
    if (unit == nullptr || !unit->user || tables_ == nullptr) return;
    const UserRecord record = RecordOf(*unit);
    const NewUnit before = UnitFromFields(record.mode, record.fields);
    const std::optional<int> yearBefore = database_->IntroducedIn(unit->kind, unit->tableRow);
    const bool shared = KeyShared(*unit);
    frmEditUnit dialog(
        before, yearBefore,
        [this](const QString& title, const QString& text) {
            ui_.message(this, title, text, UiServices::Icon::Warning);
        },
        [this](const QString& title, const QString& text) {
            return ui_.ask(this, title, text, UiServices::Buttons::YesNo, UiServices::Icon::Question,
                           UiServices::Answer::No) == UiServices::Answer::Yes;
        },
        this);
    if (ui_.runDialog(dialog) != QDialog::Accepted) return;
    const NewUnit changed = dialog.Unit();
    AddUnitResult result;
    // The write lambda keeps the whole result, so a refusal can be shown once the save has
    // returned.
    const std::optional<SaveProblem> problem = SaveAskingForInPlace(
        ui_, this, kTitle, userFolder_ / FileOfKind(record.mode), [&](const WriteOptions& options) {
            result = ReplaceUserUnit(userFolder_, record, changed, options);
            return result.problem;
        });
    // A refusal returns before unitsChanged is emitted.
    if (result.refusal) {
        ui_.message(this, kTitle, QString::fromStdString(result.refusal->message), UiServices::Icon::Warning);
        return;
    }
    if (problem) ShowProblem(QStringLiteral("The unit was not changed."), *problem);
    if (!problem) {
        // The year lives in the fact table under the record's name: a renamed unit takes its row along,
        // unless another of the user's records still answers to the old name.
        const fs::path facts = userFolder_ / kUserFactsFile;
        const UserFactKey from = FactKeyOf(before);
        const UserFactKey to = FactKeyOf(changed);
        std::optional<SaveProblem> factProblem;
        // With a shared key the old fact row stays for the other record, so the year is set under
        // the new key instead (the condition on the next line covers a rename).
        if (from != to && !shared) factProblem = MoveUserFact(facts, from, to);
        if (!factProblem && (from != to || dialog.Year() != yearBefore))
            factProblem = SetUserYear(facts, to, dialog.Year());
        if (factProblem)
            ShowProblem(QStringLiteral("The unit was changed, but its year of introduction was not."),
                        *factProblem);
    }
    // Also after a problem: the file may have been changed meanwhile, and the table must show it as it is.
    emit unitsChanged();
}

// The question names the unit and its file, for example: Delete the vehicle "Name" (Design) from
// your own units? No is the default answer.
void frmUnits::cmdDelete_Click() {
    const PoolUnit* unit = CurrentUnit();
    if (unit == nullptr || !unit->user || tables_ == nullptr) return;
    const UserRecord record = RecordOf(*unit);
    const bool shared = KeyShared(*unit);
    const fs::path file = userFolder_ / FileOfKind(record.mode);
    QString named = QStringLiteral("\"%1\"").arg(QString::fromStdString(unit->name));
    if (!unit->designation.empty())
        named += QStringLiteral(" (%1)").arg(QString::fromStdString(unit->designation));
    const QString question = QStringLiteral("Delete %1 %2 from your own units?\n\nIt is removed from %3.")
                                 .arg(KindWords(unit->kind), named, QString::fromStdString(file.string()));
    if (ui_.ask(this, kTitle, question, UiServices::Buttons::YesNo, UiServices::Icon::Question,
                UiServices::Answer::No) != UiServices::Answer::Yes)
        return;
    const std::optional<SaveProblem> problem = SaveAskingForInPlace(
        ui_, this, kTitle, file,
        [&](const WriteOptions& options) { return DeleteUserUnit(userFolder_, record, options); });
    if (problem) ShowProblem(QStringLiteral("The unit was not deleted."), *problem);
    // The fact row is removed only if no other of the user's records still answers to the same
    // key.
    if (!problem && !shared) {
        if (const std::optional<SaveProblem> factProblem = RemoveUserFact(
                userFolder_ / kUserFactsFile, FactKeyOf(UnitFromFields(record.mode, record.fields))))
            ShowProblem(
                QStringLiteral("The unit was deleted, but its year of introduction is still in the table."),
                *factProblem);
    }
    // Emitted whatever the outcome once the question has been answered Yes, so the table is read
    // again from the files.
    emit unitsChanged();
}

// A width of at least 1 still gives a measure before the label has been laid out. The minimum
// height is set only when it differs, since setting it resizes the label, which sends a Resize
// event back through eventFilter; the check ends that loop.
void frmUnits::KeepStatusWhole() {
    const int needed = lblStatus->heightForWidth(std::max(lblStatus->width(), 1));
    if (needed > 0 && lblStatus->minimumHeight() != needed) lblStatus->setMinimumHeight(needed);
}

// Enter opens the current unit and Delete asks to delete it, but only without modifiers; the
// keypad's Enter carries KeypadModifier. Returning true keeps the table from also acting on the
// key, and all other events go to QDialog.
bool frmUnits::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblStatus && event->type() == QEvent::Resize) KeepStatusWhole();
    // While a count is typed into the Owned column its keys are the editor's: Enter commits the count, and
    // must not also open the unit.
    if (watched == tblUnits && event->type() == QEvent::KeyPress &&
        tblUnits->indexWidget(tblUnits->currentIndex()) == nullptr) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                cmdEdit_Click();
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                cmdDelete_Click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace ostravane
