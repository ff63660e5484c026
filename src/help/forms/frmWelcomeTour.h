#pragma once
// Dialog: the six pages of the welcome tour for the tenant's kind of business. Finish,
// Skip and Esc store whether the tour shows at the next login and close it.
#include "help/mdlWelcomeTour.h"
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class frmWelcomeTour : public QDialog {
    Q_OBJECT
public:
    explicit frmWelcomeTour(QWidget* parent = nullptr);

    void reject() override; // Skip and Esc

private:
    void ShowStep();
    void Finish();

    const QList<mdlWelcomeTour::TourPage>& mPages; // read once, as the window opens
    int mStep = 1;
    QLabel* lblTitle = nullptr;
    QLabel* lblStep = nullptr;
    QLabel* lblContent = nullptr;
    QCheckBox* chkShowAgain = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdSkip = nullptr;
};
