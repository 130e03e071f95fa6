#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QString>

class QProgressBar;
class QWidget;

namespace ostravane {

/// Steps of a progress bar made by MakeProgressBar: 0 to 100 per cent in hundredths, so that the bar takes
/// fractional values.
inline constexpr int kProgressSteps = 10000;

/// A progress bar from 0 to 100 per cent that takes fractional values (set it with SetProgress), showing no
/// text.
QProgressBar* MakeProgressBar(QWidget* parent);

/// Moves a bar of MakeProgressBar to `percent`, held within 0 to 100.
void SetProgress(QProgressBar& bar, double percent);

/// Moves a bar of MakeProgressBar as SetProgress does, every time, but lets it repaint itself at once at most
/// once per frame (and at 0 and 100 per cent): a bar repaints on every visible move, which slows a long task.
/// Between those repaints the bar is only marked for the next one.
class FrameProgress {
  public:
    explicit FrameProgress(QProgressBar& bar) : bar_(bar) {}
    void operator()(double percent);

  private:
    QProgressBar& bar_;
    QElapsedTimer sinceRepaint_;
};

/// The value of a bar of MakeProgressBar in per cent.
double Progress(const QProgressBar& bar);

/// The default font family at `points` size, bold.
QFont BoldFont(double points);

/// The roster list's font: "Courier New" where it exists and is fixed-pitch, otherwise the system's
/// fixed-pitch font; 9-point, regular weight, upright. Every attribute is set, so that nothing is inherited
/// from the list's parent (the bold "Specs" frame) or the platform theme.
QFont RosterFont();

/// Makes `window` a transient of `owner`: a window manager keeps it above `owner` (and shows it with it).
void KeepAbove(QWidget& window, QWidget& owner);

/// The program icon from the compiled-in resources.
QIcon ProgramIcon();

/// A picture of res/ from the compiled-in resources, e.g. "logo.png".
QPixmap Picture(const QString& fileName);

/// The splash window's picture, from pixels built into the program.
QPixmap SplashPicture();

/// A one-line label for a text that may outgrow it (a seed line after many re-rolls): what does not fit is
/// left out in the middle with "…", and the whole text shows as its tooltip. text(), and so what a screen
/// reader reads, stays whole, and a long text never widens the window.
class ElidedLabel : public QLabel {
  public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QString Shown() const;
};

/// Sets objectName and accessibleName in one go.
void Name(QWidget& widget, const QString& objectName, const QString& accessibleName);

}  // namespace ostravane
