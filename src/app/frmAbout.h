#pragma once

#include <QSize>
#include <QWidget>
#include <memory>
#include <vector>

class QFont;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace ostravane {

class frmCredits;

/// The splash window at start-up and, once the databases are loaded, the About window. It has no close
/// control: only "Ok" closes it.
class frmAbout : public QWidget {
    Q_OBJECT

  public:
    /// The window's size when it maps with the usual font: what its text takes with DejaVu Sans at 9 points
    /// and 96 dots an inch (12 pixels), of which the text column is 280 pixels wide.
    static constexpr QSize kStartSize{508, 418};
    static constexpr double kStartPixels = 12;
    static constexpr int kStartTextWidth = 280;
    /// The size it maps at with `font` on a screen of `dotsPerInch`: kStartSize, its text grown in proportion
    /// to a larger font.
    static QSize StartSize(const QFont& font, int dotsPerInch);

    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    /// Set by the loader when it has finished; never unset.
    bool databasesLoaded() const { return databasesLoaded_; }
    void markDatabasesLoaded() { databasesLoaded_ = true; }

    /// Makes the Credits window (hidden) if it is not made yet; the splash leaves it until it is on the
    /// screen.
    void PrepareCredits();

    /// The main window, once it is shown: Credits then stay above it too.
    void setOwner(QWidget* owner) { owner_ = owner; }

    /// The load progress bar (0 to 100 per cent, see SetProgress).
    QProgressBar& PB() { return *PB_; }

    /// True when "Ok" was pressed before anything listened for loadRequested; the listener then loads at
    /// once.
    bool loadPending() const { return loadPending_; }

  signals:
    /// "Ok" was pressed while the databases are not loaded yet.
    void loadRequested();
    /// "Ok" was pressed on the About window, which has hidden itself.
    void aboutClosed();
    /// The window has been painted on the screen for the first time.
    void firstPainted();

  public slots:
    void cmdOk_Click();
    void Command1_Click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void Form_Load();
    /// Shows the text and controls that stay hidden until the picture has been painted.
    void RevealText();

    bool databasesLoaded_ = false;
    bool loadPending_ = false;
    bool painted_ = false;
    QWidget* owner_ = nullptr;
    std::unique_ptr<frmCredits> credits_;
    std::vector<QWidget*> hiddenAtStart_;
    QVBoxLayout* textColumn_ = nullptr;

    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* lblLicence = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Text2 = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Label11 = nullptr;
    QProgressBar* PB_ = nullptr;
    QLabel* Label3 = nullptr;
};

}  // namespace ostravane
