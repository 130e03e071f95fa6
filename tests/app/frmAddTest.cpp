#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/frmAdd.h"
#include "data/Loader.h"
#include "database/UnitDatabase.h"
#include "generate/Generator.h"

namespace ostravane {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The old 'Mech records hold bare numbers and an unquoted field; a rewrite must quote them all.
const std::string kOldMechs =
    "\"Light\",\"WSP-1A\",\"Wasp\",\"10\",1,2,3,4,5,6,0,1,2,3,4,5,6,0,1,2,\"InnerSphere 3025\",\"20\"\r\n"
    "Medium,\"HBK-4G\",\"Hunchback, Mk II\",20,0,0,0,0,0,0,0,0,0,0,3,3,3,3,3,3,\"InnerSphere 3050\",50\r\n";
// Each record has 22 fields: weight class, code, name, combat value, sixteen availability numbers,
// tech level and tonnage. After a rewrite every field is in quotes, the numbers included.
const std::string kOldMechsQuoted =
    "\"Light\",\"WSP-1A\",\"Wasp\",\"10\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"0\",\"1\",\"2\",\"3\",\"4\","
    "\"5\",\"6\",\"0\",\"1\",\"2\",\"InnerSphere 3025\",\"20\"\r\n"
    "\"Medium\",\"HBK-4G\",\"Hunchback, Mk II\",\"20\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\","
    "\"0\",\"3\",\"3\",\"3\",\"3\",\"3\",\"3\",\"InnerSphere 3050\",\"50\"\r\n";
// A vehicle record holds name, tonnage, type and side; the bare name and tonnage get quotes when
// the file is rewritten.
const std::string kOldVehicles = "Scorpion,25,\"Tracked\",\"IS\"\r\n";
const std::string kOldVehiclesQuoted = "\"Scorpion\",\"25\",\"Tracked\",\"IS\"\r\n";
// No Inner Sphere 3050 fighter: a fighter added as one is the only one that can be drawn for that level.
const std::string kOldAero = "\"Visigoth\",\"Heavy\",\"CLAN\"\r\n";

// The title and text passed to the message or question callback.
struct Message {
    QString title;
    QString text;
};

// A database folder, a stand-in main window and the dialog over them, with every message recorded.
struct Harness {
    TempDir folder;
    QWidget main;
    std::vector<Message> messages;
    // Questions are kept apart from messages, so a test can tell a refusal from a request for
    // confirmation.
    std::vector<Message> questions;
    // The answer to every question.
    bool answer = true;
    // Declared after main, so it is destroyed first. Qt takes a deleted widget out of its parent's
    // children, so main does not delete the dialog a second time.
    std::unique_ptr<frmAdd> dialog;

    // All three files exist, in their old unquoted form, before the dialog is made.
    Harness() {
        folder.Write("mechdata.dat", kOldMechs);
        folder.Write("vehdata.dat", kOldVehicles);
        folder.Write("aerodata.dat", kOldAero);
        // Owned by the main window, as the program will hold it.
        dialog = std::make_unique<frmAdd>(
            folder.path(), std::nullopt, &main,
            [this](const QString& title, const QString& text) {
                messages.push_back({title, text});
            },
            &main);
        // The question callback returns answer, so a test sets answer before clicking to choose
        // the reply.
        dialog->SetQuestion([this](const QString& title, const QString& text) {
            questions.push_back({title, text});
            return answer;
        });
    }

    template <typename Widget>
    Widget* Find(const char* name) const {
        auto* widget = dialog->findChild<Widget*>(QString::fromLatin1(name));
        // A missing control stops the run with its name, instead of failing later on a null
        // pointer.
        if (widget == nullptr) qFatal("no control named %s", name);
        return widget;
    }
    QLineEdit* Box(const char* name) const { return Find<QLineEdit>(name); }
    QRadioButton* Option(const char* name) const { return Find<QRadioButton>(name); }
    // Scroll bars and their value labels are numbered 0 to 15: Bar(10) finds vsbFacNum10 and
    // ValueLabel(10) finds lblFCNum10.
    QScrollBar* Bar(int k) const { return Find<QScrollBar>(("vsbFacNum" + std::to_string(k)).c_str()); }
    QLabel* ValueLabel(int k) const { return Find<QLabel>(("lblFCNum" + std::to_string(k)).c_str()); }
    QComboBox* TypeBox() const { return Find<QComboBox>("txtType"); }

    // Clears the box and then types key by key, so the box gets the same edit events a user's
    // typing gives.
    void Type(const char* box, const QString& text) const {
        Box(box)->clear();
        QTest::keyClicks(Box(box), text);
    }
    void Click(const char* name) const {
        auto* button = Find<QAbstractButton>(name);
        // An option reacts only on its circle and caption, not on the empty rest of its row.
        const int indicator =
            button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
        // For an option the click lands one pixel right of the middle of its circle, at half its
        // height. Any other button is clicked at its centre.
        const QPoint at = qobject_cast<QRadioButton*>(button)
                              ? QPoint(indicator / 2 + 1, button->height() / 2)
                              : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    // Reads from the harness's folder, so file is a bare name such as "mechdata.dat".
    std::string Read(const char* file) const { return TempDir::Read(folder.path() / file); }
};

// Turns file bytes into a QString, so that a failing QCOMPARE prints both contents.
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The data columns hold the mode as an int; this casts it back to UnitKind.
UnitKind ModeOf(int mode) { return static_cast<UnitKind>(mode); }

}  // namespace

class FrmAddTest : public QObject {
    Q_OBJECT

  private slots:
    void eachModeShowsItsControls_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<bool>("assaultEnabled");
        QTest::addColumn<QStringList>("sideCaptions");
        // Controls that every mode must show.
        const QStringList always = {"lblName", "txtMechName", "lblCV", "txtCV", "fraMechTonnage"};
        QTest::newRow("'Mech") << int(UnitKind::Mech) << "Add 'Mech"
                               << always + QStringList{"lblCode", "txtCode",  "lblTonnage",
                                                       "txtTon2", "fraAvail", "fraMechTech2"}
                               << QStringList{"lblType", "txtType", "fraMechTech"} << true << QStringList{};
        QTest::newRow("vehicle") << int(UnitKind::Vehicle) << "Add Vehicle"
                                 << always + QStringList{"lblType",     "txtType", "lblTonnage", "txtTon2",
                                                         "fraMechTech", "optIS",   "optClan"}
                                 << QStringList{"lblCode", "txtCode", "fraAvail", "fraMechTech2", "optIS3050"}
                                 << true << QStringList{"Inner Sphere", "Clan"};
        // A fighter has no code, type or tonnage, cannot be Assault, and offers three sides where
        // a vehicle offers two.
        QTest::newRow("fighter") << int(UnitKind::Aero) << "Add Aerospace Fighter"
                                 << always + QStringList{"fraMechTech", "optIS", "optIS3050", "optClan"}
                                 << QStringList{"lblCode",    "txtCode", "lblType",  "txtType",
                                                "lblTonnage", "txtTon2", "fraAvail", "fraMechTech2"}
                                 << false << QStringList{"Inner Sphere 3025", "Inner Sphere 3050", "Clan"};
    }

    void eachModeShowsItsControls() {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(bool, assaultEnabled);
        QFETCH(QStringList, sideCaptions);
        // Each row gets a fresh Harness.
        Harness h;
        // Pass through the other modes first, so that what they show must be hidden again.
        for (const UnitKind other : {UnitKind::Mech, UnitKind::Vehicle, UnitKind::Aero}) {
            if (other == ModeOf(mode)) continue;
            h.dialog->OpenMode(other);
            h.Type("txtMechName", "Left over");
            h.Click("optHeavy");
            h.Click("optClan");
            h.Click("cmdCancel");
        }
        // These are set while the dialog is closed, so the OpenMode below must reset them itself.
        h.Box("txtMechName")->setText("Left over");
        h.Option("optHeavy")->setChecked(true);
        h.Option("optClan")->setChecked(true);

        h.dialog->OpenMode(ModeOf(mode));

        QVERIFY(h.dialog->isVisible());
        QCOMPARE(h.dialog->windowTitle(), caption);
        // While the dialog is open the main window is disabled and the dialog itself stays usable.
        QVERIFY(!h.main.isEnabled());
        QVERIFY(h.dialog->isEnabled());
        QVERIFY(h.Box("txtMechName")->isEnabled());
        for (const QString& name : shown)
            QVERIFY2(h.dialog->findChild<QWidget*>(name)->isVisible(), qPrintable(name + " is hidden"));
        for (const QString& name : hidden)
            QVERIFY2(!h.dialog->findChild<QWidget*>(name)->isVisible(), qPrintable(name + " is shown"));
        QCOMPARE(h.Option("optAssault")->isEnabled(), assaultEnabled);
        QStringList captions;
        for (const char* name : {"optIS", "optIS3050", "optClan"})
            if (h.Option(name)->isVisible()) captions << h.Option(name)->text();
        QCOMPARE(captions, sideCaptions);
        // Opening a mode selects Inner Sphere and Light and empties the name, whatever was left
        // from before.
        QVERIFY(h.Option("optIS")->isChecked());
        QVERIFY(h.Option("optLight")->isChecked());
        QCOMPARE(h.Box("txtMechName")->text(), QString());
    }

    void okWritesTheRecordOfEachMode() {
        // One add per case: the boxes to type into, scroll bar number to value, the type entry,
        // options to click, the file that must change and its expected text.
        struct Case {
            const char* label;
            UnitKind mode;
            std::vector<std::pair<const char*, QString>> typed;
            std::map<int, int> availability;
            QString type;  // picked from the list, or typed when it starts with "+"
            std::vector<const char*> clicked;
            const char* file;
            std::string oldQuoted;
            std::string newLine;
        };
        // The vehicle and fighter cases type a combat value that is not a number; their records
        // have no combat value field, and neither case is refused.
        const std::vector<Case> cases = {
            {"'Mech, scroll bars 10 and 14",
             UnitKind::Mech,
             {{"txtCode", "AS7-D"}, {"txtMechName", "Atlas"}, {"txtCV", "55.5"}, {"txtTon2", "100"}},
             {{10, 6}, {14, 2}},
             {},
             {"optTech3", "optAssault"},
             "mechdata.dat",
             kOldMechsQuoted,
             "\"ASSAULT\",\"AS7-D\",\"Atlas\",\"55.5\",0,0,0,0,0,0,0,0,0,0,6,0,0,0,2,0,\"Clan Front "
             "Line\",\"100\""},
            {"'Mech, every scroll bar",
             UnitKind::Mech,
             {{"txtCode", "LCT-1V"}, {"txtMechName", "Locust, Mk I"}, {"txtCV", "9"}, {"txtTon2", "20"}},
             {{0, 1},
              {1, 2},
              {2, 3},
              {3, 4},
              {4, 5},
              {5, 6},
              {6, 0},
              {7, 1},
              {8, 2},
              {9, 3},
              {10, 4},
              {11, 5},
              {12, 6},
              {13, 5},
              {14, 4},
              {15, 3}},
             {},
             {},
             "mechdata.dat",
             kOldMechsQuoted,
             "\"LIGHT\",\"LCT-1V\",\"Locust, Mk I\",\"9\",1,2,3,4,5,6,0,1,2,3,4,5,6,5,4,3,"
             "\"InnerSphere 3025\",\"20\""},
            {"vehicle, Clan",
             UnitKind::Vehicle,
             {{"txtMechName", "Pegasus"}, {"txtCV", "not written"}, {"txtTon2", "35"}},
             {},
             "Hover",
             {"optClan", "optHeavy"},
             "vehdata.dat",
             kOldVehiclesQuoted,
             "\"Pegasus\",\"35\",\"Hover\",\"CLAN\""},
            {"vehicle, typed type",
             UnitKind::Vehicle,
             {{"txtMechName", "Hauler"}, {"txtTon2", "20"}},
             {},
             "+Transport",
             {},
             "vehdata.dat",
             kOldVehiclesQuoted,
             "\"Hauler\",\"20\",\"Transport\",\"IS\""},
            {"fighter as opened",
             UnitKind::Aero,
             {{"txtMechName", "Sabre"}},
             {},
             {},
             {},
             "aerodata.dat",
             kOldAero,
             "\"Sabre\",\"LIGHT\",\"Inner Sphere 3025\""},
            {"fighter, 3050 heavy",
             UnitKind::Aero,
             {{"txtMechName", "Stuka"}, {"txtCV", "x"}},
             {},
             {},
             {"optIS3050", "optHeavy"},
             "aerodata.dat",
             kOldAero,
             "\"Stuka\",\"HEAVY\",\"Inner Sphere 3050\""},
        };
        // Each case starts from fresh files in a new Harness.
        for (const Case& c : cases) {
            Harness h;
            // Snapshot of all three files, so those the mode must not touch can be compared byte
            // for byte.
            const std::map<std::string, std::string> before = {{"mechdata.dat", h.Read("mechdata.dat")},
                                                               {"vehdata.dat", h.Read("vehdata.dat")},
                                                               {"aerodata.dat", h.Read("aerodata.dat")}};
            h.dialog->OpenMode(c.mode);
            for (const auto& [box, text] : c.typed) h.Type(box, text);
            for (const auto& [k, value] : c.availability) h.Bar(k)->setValue(value);
            // "+Transport" clears the editable box and types "Transport". A name without the '+'
            // is picked from the existing entries.
            if (c.type.startsWith('+')) {
                h.TypeBox()->clearEditText();
                QTest::keyClicks(h.TypeBox()->lineEdit(), c.type.mid(1));
            } else if (!c.type.isEmpty()) {
                h.TypeBox()->setCurrentIndex(h.TypeBox()->findText(c.type));
            }
            for (const char* option : c.clicked) h.Click(option);
            h.Click("cmdComtinue");

            QVERIFY2(h.messages.empty(), c.label);
            QVERIFY2(h.questions.empty(), c.label);
            QVERIFY2(!h.dialog->isVisible(), c.label);
            QVERIFY2(h.main.isEnabled(), c.label);
            // The old records come back quoted and the new one follows with CRLF. In the first
            // case bar 10 = 6 and bar 14 = 2 land as the 11th and 15th of the sixteen bare
            // availability numbers, and optTech3 writes "Clan Front Line".
            QCOMPARE(Q(h.Read(c.file)), Q(c.oldQuoted + c.newLine + "\r\n"));
            for (const auto& [file, text] : before)
                if (file != c.file) QVERIFY2(h.Read(file.c_str()) == text, (file + " changed").c_str());
        }
    }

    void vehicleTypeMustBeOneGenerationDraws() {
        // "Combo1" is the text a fresh type box shows, so it is left as it is; "Hovercraft" and
        // the empty text are typed.
        for (const QString& typed : {QStringLiteral("Combo1"), QStringLiteral("Hovercraft"), QString()}) {
            Harness h;
            h.dialog->OpenMode(UnitKind::Vehicle);
            if (typed != QLatin1String("Combo1")) {
                h.TypeBox()->clearEditText();
                QTest::keyClicks(h.TypeBox()->lineEdit(), typed);
            }
            QCOMPARE(h.TypeBox()->currentText(), typed);
            h.Type("txtMechName", "Hauler");
            h.Type("txtTon2", "20");
            h.Click("cmdComtinue");

            // Exactly one message, naming the refused text and listing the accepted types.
            QCOMPARE(h.messages.size(), std::size_t{1});
            const QString text = h.messages[0].text;
            QVERIFY2(text.startsWith(QStringLiteral("Type: \"%1\" is not a vehicle type").arg(typed)),
                     qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral(
                         "Tracked, Hover, Wheeled, VTOL, Naval, Artillary, Transport, Cargo, Utility")),
                     qPrintable(text));
            QVERIFY(h.dialog->isVisible());
            // Focus may land on the editable combo box or on its inner line edit.
            QVERIFY(h.dialog->focusWidget() == h.TypeBox() ||
                    h.dialog->focusWidget() == h.TypeBox()->lineEdit());
            // The file keeps its unquoted old form, so nothing is rewritten before the type is
            // refused.
            QCOMPARE(Q(h.Read("vehdata.dat")), Q(kOldVehicles));
        }
    }

    // The 'Mech opens as Light, so 55 tons lies outside the 20 to 35 tons the question names.
    void mechOutsideItsWeightClassIsWrittenOnlyWhenConfirmed() {
        for (const bool yes : {false, true}) {
            Harness h;
            h.answer = yes;
            h.dialog->OpenMode(UnitKind::Mech);
            h.Type("txtCode", "HBK-4G");
            h.Type("txtMechName", "Hunchback");
            h.Type("txtCV", "20");
            h.Type("txtTon2", "55");
            h.Click("cmdComtinue");

            QCOMPARE(h.questions.size(), std::size_t{1});
            QCOMPARE(h.questions[0].title, QStringLiteral("Add 'Mech"));
            QCOMPARE(h.questions[0].text,
                     QStringLiteral("55 tons is not a Light weight (20 to 35 tons). Add it anyway?"));
            QVERIFY(h.messages.empty());
            // "Yes" writes the record and closes the dialog. "No" keeps the dialog open.
            QCOMPARE(h.dialog->isVisible(), !yes);
            if (yes) {
                QVERIFY(h.Read("mechdata.dat")
                            .ends_with(
                                "\"LIGHT\",\"HBK-4G\",\"Hunchback\",\"20\",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                                "\"InnerSphere 3025\",\"55\"\r\n"));
            } else {
                QCOMPARE(Q(h.Read("mechdata.dat")), Q(kOldMechs));
                // After "no" the file is untouched and focus goes to tonnage for correction.
                QCOMPARE(h.dialog->focusWidget(), h.Box("txtTon2"));
            }

            // In its own class the same 'Mech is written without a question.
            if (!yes) {
                h.Click("optMedium");
                h.Click("cmdComtinue");
                // The count stays at 1: Medium takes 55 tons without asking.
                QCOMPARE(h.questions.size(), std::size_t{1});
                QVERIFY(!h.dialog->isVisible());
            }
        }
    }

    void okKeepsEverythingButNameClassAndSide() {
        Harness h;
        h.dialog->OpenMode(UnitKind::Vehicle);
        h.TypeBox()->setCurrentText("Naval");
        h.Type("txtMechName", "Hydrofoil");
        h.Type("txtTon2", "80");
        h.Click("cmdComtinue");
        QVERIFY(!h.dialog->isVisible());

        h.dialog->OpenMode(UnitKind::Mech);
        h.Type("txtCode", "AS7-D");
        h.Type("txtMechName", "Atlas");
        h.Type("txtCV", "55.5");
        h.Type("txtTon2", "100");
        h.Bar(3)->setValue(4);
        h.Click("optTech4");
        h.Click("optAssault");
        h.Click("cmdComtinue");
        QVERIFY(h.messages.empty());

        // Reopening keeps the code, combat value, tonnage, type text, availability and tech from
        // the last accepted unit. The name is emptied, and class and side go back to Light and
        // Inner Sphere. "Naval" survives even the 'Mech entry in between.
        h.dialog->OpenMode(UnitKind::Mech);
        QCOMPARE(h.Box("txtCode")->text(), "AS7-D");
        QCOMPARE(h.Box("txtCV")->text(), "55.5");
        QCOMPARE(h.Box("txtTon2")->text(), "100");
        QCOMPARE(h.TypeBox()->currentText(), "Naval");
        QCOMPARE(h.Box("txtMechName")->text(), QString());
        QCOMPARE(h.Bar(3)->value(), 4);
        // The value label follows its scroll bar.
        QCOMPARE(h.ValueLabel(3)->text(), "4");
        QVERIFY(h.Option("optTech4")->isChecked());
        QVERIFY(h.Option("optLight")->isChecked());
        QVERIFY(h.Option("optIS")->isChecked());
    }

    void cancelResetsCodeNameValueAndAvailability_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape key") << true;
    }

    void cancelResetsCodeNameValueAndAvailability() {
        QFETCH(bool, escape);
        Harness h;
        h.dialog->OpenMode(UnitKind::Mech);
        h.TypeBox()->setCurrentText("VTOL");
        h.Type("txtCode", "AS7-D");
        h.Type("txtMechName", "Atlas");
        h.Type("txtCV", "55.5");
        h.Type("txtTon2", "100");
        // k % 7 spreads values 0 to 6 over the bars. Bar 13 gets 13 % 7 = 6, which its label shows
        // before the cancel.
        for (int k = 0; k < 16; ++k) h.Bar(k)->setValue(k % 7);
        QCOMPARE(h.ValueLabel(13)->text(), "6");
        h.Click("optTech3");
        h.Click("optHeavy");

        // Escape typed in a text box must act just like the Cancel button.
        if (escape)
            QTest::keyClick(h.Box("txtCV"), Qt::Key_Escape);
        else
            h.Click("cmdCancel");

        QVERIFY(!h.dialog->isVisible());
        QVERIFY(h.main.isEnabled());
        QCOMPARE(Q(h.Read("mechdata.dat")), Q(kOldMechs));
        QCOMPARE(h.Box("txtCode")->text(), QString());
        QCOMPARE(h.Box("txtMechName")->text(), QString());
        QCOMPARE(h.Box("txtCV")->text(), QString());
        // Cancel keeps the tonnage and the type but clears code, name, combat value and every bar.
        // The tech option goes to optTech1, whatever was picked.
        QCOMPARE(h.Box("txtTon2")->text(), "100");
        QCOMPARE(h.TypeBox()->currentText(), "VTOL");
        for (int k = 0; k < 16; ++k) {
            QCOMPARE(h.Bar(k)->value(), 0);
            QCOMPARE(h.ValueLabel(k)->text(), "0");
        }
        QVERIFY(h.Option("optTech1")->isChecked());
        QVERIFY(h.Option("optLight")->isChecked());
        QVERIFY(h.Option("optIS")->isChecked());
    }

    void closeBoxStartsAfresh() {
        Harness h;
        h.dialog->OpenMode(UnitKind::Vehicle);
        h.TypeBox()->setCurrentText("Wheeled");
        h.Type("txtTon2", "40");
        h.Type("txtCV", "12");
        h.Click("optClan");
        // Opening 'Mech while the vehicle entry is open switches mode without accepting, so
        // nothing is written.
        h.dialog->OpenMode(UnitKind::Mech);
        h.Type("txtCode", "AS7-D");
        h.Bar(10)->setValue(5);
        h.Click("optTech2");

        // close() returns true only when the close is accepted.
        QVERIFY(h.dialog->close());

        QVERIFY(!h.dialog->isVisible());
        QVERIFY(h.main.isEnabled());
        QCOMPARE(Q(h.Read("mechdata.dat")), Q(kOldMechs));
        QCOMPARE(Q(h.Read("vehdata.dat")), Q(kOldVehicles));
        h.dialog->OpenMode(UnitKind::Mech);
        // Unlike Cancel, closing empties the tonnage too, and the type box and tech go back to
        // "Combo1" and optTech0.
        for (const char* box : {"txtCode", "txtMechName", "txtCV", "txtTon2"})
            QCOMPARE(h.Box(box)->text(), QString());
        QCOMPARE(h.TypeBox()->currentText(), "Combo1");
        QCOMPARE(h.Bar(10)->value(), 0);
        QCOMPARE(h.ValueLabel(10)->text(), "0");
        QVERIFY(h.Option("optTech0")->isChecked());
        QVERIFY(h.Option("optIS")->isChecked());
        QVERIFY(h.Option("optLight")->isChecked());
    }

    void refusalKeepsTheDialogOpen_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("combatValue");
        QTest::addColumn<QString>("tonnage");
        QTest::addColumn<QString>("faulty");
        QTest::addColumn<QString>("says");
        const int mech = int(UnitKind::Mech);
        // Each row gets one field wrong. faulty names the box that must get focus; says is the
        // start of the expected message.
        QTest::newRow("empty name") << mech << "AS7-D"
                                    << ""
                                    << "55"
                                    << "100"
                                    << "txtMechName"
                                    << "Name must not be empty";
        // A name of spaces only counts as empty.
        QTest::newRow("blank name") << mech << "AS7-D"
                                    << "   "
                                    << "55"
                                    << "100"
                                    << "txtMechName"
                                    << "Name must not be empty";
        QTest::newRow("quote in code") << mech << "AS\"7"
                                       << "Atlas"
                                       << "55"
                                       << "100"
                                       << "txtCode"
                                       << "Code cannot contain a double quote";
        QTest::newRow("combat value not a number") << mech << "AS7-D"
                                                   << "Atlas"
                                                   << "lots"
                                                   << "100"
                                                   << "txtCV"
                                                   << "Combat Value must be a number";
        QTest::newRow("'Mech tonnage not a number") << mech << "AS7-D"
                                                    << "Atlas"
                                                    << "55"
                                                    << ""
                                                    << "txtTon2"
                                                    << "Tonnage must be a number";
        QTest::newRow("vehicle tonnage not a number") << int(UnitKind::Vehicle) << ""
                                                      << "Pegasus"
                                                      << ""
                                                      << "heavy"
                                                      << "txtTon2"
                                                      << "Tonnage must be a number";
        QTest::newRow("quote in fighter name") << int(UnitKind::Aero) << ""
                                               << "Stu\"ka"
                                               << ""
                                               << ""
                                               << "txtMechName"
                                               << "Name cannot contain a double quote";
    }

    void refusalKeepsTheDialogOpen() {
        QFETCH(int, mode);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, combatValue);
        QFETCH(QString, tonnage);
        QFETCH(QString, faulty);
        QFETCH(QString, says);
        Harness h;
        h.dialog->OpenMode(ModeOf(mode));
        // A code is only typed in 'Mech mode, and tonnage is skipped for fighters, whose box is
        // hidden. The vehicle gets the valid type "Hover", so tonnage is the check that fails.
        if (ModeOf(mode) == UnitKind::Mech) h.Type("txtCode", code);
        if (ModeOf(mode) == UnitKind::Vehicle) h.TypeBox()->setCurrentText("Hover");
        h.Type("txtMechName", name);
        h.Type("txtCV", combatValue);
        if (ModeOf(mode) != UnitKind::Aero) h.Type("txtTon2", tonnage);

        h.Click("cmdComtinue");

        QCOMPARE(h.messages.size(), std::size_t{1});
        // The message carries the dialog's title for the current mode.
        QCOMPARE(h.messages[0].title, h.dialog->windowTitle());
        QVERIFY2(h.messages[0].text.startsWith(says), qPrintable(h.messages[0].text));
        QVERIFY(h.dialog->isVisible());
        QVERIFY(!h.main.isEnabled());
        // Focus moves to the box that caused the refusal.
        QCOMPARE(h.dialog->focusWidget()->objectName(), faulty);
        QCOMPARE(h.Box("txtMechName")->text(), name);
        QCOMPARE(h.Box("txtCV")->text(), combatValue);
        if (ModeOf(mode) == UnitKind::Mech) QCOMPARE(h.Box("txtCode")->text(), code);
        // All three files keep their unquoted old form.
        QCOMPARE(Q(h.Read("mechdata.dat")), Q(kOldMechs));
        QCOMPARE(Q(h.Read("vehdata.dat")), Q(kOldVehicles));
        QCOMPARE(Q(h.Read("aerodata.dat")), Q(kOldAero));
    }

    void fileProblemNamesTheFileAndLosesNothing() {
        struct Case {
            const char* label;
            std::string mechs;  // empty: mechdata.dat is a folder
            QString reason;
        };
        const std::vector<Case> cases = {
            {"incomplete last record", kOldMechs + "\"Light\",\"X\"\r\n",
             "mechdata.dat:3: 2 fields, a record has 22; the file holds a damaged line"},
            {"folder in the file's place", "", "mechdata.dat: cannot be read: it is a folder"},
        };
        for (const Case& c : cases) {
            Harness h;
            const fs::path file = h.folder.path() / "mechdata.dat";
            // The harness's file is removed first, so a folder can take its name.
            fs::remove(file);
            if (c.mechs.empty())
                fs::create_directory(file);
            else
                h.folder.Write("mechdata.dat", c.mechs);
            h.dialog->OpenMode(UnitKind::Mech);
            h.Type("txtCode", "AS7-D");
            h.Type("txtMechName", "Atlas");
            h.Type("txtCV", "55");
            h.Type("txtTon2", "100");

            h.Click("cmdComtinue");

            QVERIFY2(h.messages.size() == 1, c.label);
            const QString text = h.messages[0].text;
            // The message gives the full path, not only the file name.
            QVERIFY2(text.contains(QString::fromStdString(file.string())), qPrintable(text));
            QVERIFY2(text.contains(c.reason), qPrintable(text));
            QVERIFY2(h.dialog->isVisible() && !h.main.isEnabled(), c.label);
            QCOMPARE(h.Box("txtMechName")->text(), "Atlas");
            if (!c.mechs.empty()) QCOMPARE(Q(h.Read("mechdata.dat")), Q(c.mechs));
            // fs::path(file) makes a copy, so += ".tmp" leaves file unchanged; no
            // "mechdata.dat.tmp" may be left beside the database.
            QVERIFY2(!fs::exists(fs::path(file) += ".tmp"), c.label);
        }
    }

    void addedFighterIsDrawnOnceTheDatabasesAreLoadedAgain() {
        Harness h;
        const Selections garrison{"Small Planetary Garrison", "The Draconis Combine", "Garrison", "None",
                                  "InnerSphere 3050"};
        const auto heavyAeroLances = [&](const LoadResult& loaded) {
            const SharedDatabase database = MakeUnitDatabase(loaded.tables);
            std::vector<RosterLance> lances;
            // The same 40 seeds are used before and after the fighter is added.
            for (std::uint64_t seed = 0; seed < 40; ++seed)
                for (const RosterLance& lance : GenerateRoster(database, garrison, seed).lances)
                    if (lance.kind == UnitKind::Aero && lance.weightClass == "HEAVY") lances.push_back(lance);
            return lances;
        };
        const std::vector<RosterLance> before = heavyAeroLances(LoadStuff(h.folder.path()));
        // The garrison draws heavy fighter lances. With no Inner Sphere 3050 fighter in kOldAero,
        // each lance comes back empty.
        QVERIFY(!before.empty());
        for (const RosterLance& lance : before) QVERIFY(lance.units.empty());

        h.dialog->OpenMode(UnitKind::Aero);
        h.Type("txtMechName", "Stuka");
        h.Click("optIS3050");
        h.Click("optHeavy");
        h.Click("cmdComtinue");
        QVERIFY(h.messages.empty());

        const LoadResult reloaded = LoadStuff(h.folder.path());
        // The table holds Visigoth and the added Stuka.
        QCOMPARE(reloaded.tables.AeroTable.size(), std::size_t{2});
        const std::vector<RosterLance> lances = heavyAeroLances(reloaded);
        QVERIFY(!lances.empty());
        for (const RosterLance& lance : lances) {
            // Each heavy fighter lance now holds 2 units, both Stuka, the only fighter for that
            // level.
            QCOMPARE(lance.units.size(), std::size_t{2});
            for (const RosterUnit& unit : lance.units) QCOMPARE(Q(unit.name), "Stuka");
        }
    }

    void everyControlIsNamedAndTabbedInOrder() {
        Harness h;
        int controls = 0;
        for (QWidget* control : h.dialog->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            // Labels are skipped, and so is any widget whose name lacks one of the four prefixes.
            if (qobject_cast<QLabel*>(control) || !(name.startsWith("txt") || name.startsWith("vsb") ||
                                                    name.startsWith("opt") || name.startsWith("cmd")))
                continue;
            ++controls;
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(name));
        }
        // Six txt boxes (txtCode, txtMechName, txtCV, txtTon2, txtYear, txtType), 16 scroll bars,
        // 5 tech, 3 side and 4 class options, and 2 buttons make 36.
        QCOMPARE(controls, 6 + 16 + 5 + 3 + 4 + 2);
        QCOMPARE(h.Box("txtCV")->accessibleName(), "Combat Value");
        QCOMPARE(h.Box("txtYear")->accessibleName(), "Year introduced");
        QCOMPARE(h.Bar(14)->accessibleName(), "SV");

        h.dialog->OpenMode(UnitKind::Mech);
        QStringList visited;
        QWidget* at = h.Box("txtCode");
        at->setFocus();
        // 33 presses: the 32 stops expected in 'Mech mode plus one more that comes back to the
        // start.
        for (int i = 0; i < 33; ++i) {
            visited << h.dialog->focusWidget()->objectName();
            QTest::keyClick(h.dialog->focusWidget(), Qt::Key_Tab);
        }
        // Hidden controls are passed over, and the order wraps round to the first box.
        QStringList expected = {"txtCode", "txtMechName", "txtCV", "txtTon2", "txtYear"};
        for (int k = 0; k < 16; ++k) expected << QStringLiteral("vsbFacNum%1").arg(k);
        expected << "optTech0"
                 << "optTech1"
                 << "optTech2"
                 << "optTech3"
                 << "optTech4"
                 << "optLight"
                 << "optMedium"
                 << "optHeavy"
                 << "optAssault"
                 << "cmdComtinue"
                 << "cmdCancel"
                 << "txtCode";
        QCOMPARE(visited, expected);
    }
};

}  // namespace ostravane

// QTEST_MAIN makes the application object and runs each private slot in turn.
QTEST_MAIN(ostravane::FrmAddTest)
#include "frmAddTest.moc"
