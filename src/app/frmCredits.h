#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace ostravane {

/// The Credits window: the people thanked for their help. Independent of the other windows: showing it
/// disables nothing, and only its own "OK" hides it.
class frmCredits : public QWidget {
    Q_OBJECT

  public:
    explicit frmCredits(QWidget* parent = nullptr);

  public slots:
    void cmdOk_Click();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QLabel* lblThanks = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* cmdOk = nullptr;
};

}  // namespace ostravane
