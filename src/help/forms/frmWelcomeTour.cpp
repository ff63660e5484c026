/*
 * Shows the welcome tour one page at a time and stores on leaving whether it returns at the next
 * login. mStep, counted from 1, is the one piece of position state: the buttons change it and
 * ShowStep redraws everything from it. Finish and reject each save the checkbox before closing.
 */
#include "frmWelcomeTour.h"
#include "help/mdlHelp.h"
#include "help/mdlWelcomeTour.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QFontDatabase>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmWelcomeTour);

// The login shows the tour through the module, which knows nothing of windows.
const bool kWelcomeTourPresenter = [] {
    // Runs during static initialisation; the constant exists only to make that happen. The
    // callback opens the dialog by its registered name.
    mdlHelp::SetWelcomeTourPresenter([] { FormRegistry::ShowDialog(QStringLiteral("frmWelcomeTour")); });
    return true;
}();

} // namespace

// mPages only refers to the list, which must outlive the dialog. The list needs at least one page,
// because the constructor ends by showing the first.
frmWelcomeTour::frmWelcomeTour(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), mPages(mdlWelcomeTour::TenantTourPages())
{
    setObjectName(QStringLiteral("frmWelcomeTour"));
    setWindowTitle(QStringLiteral("Welcome to VORN"));
    setStyleSheet(QStringLiteral("frmWelcomeTour { border: 2px solid rgb(153,102,0); }"));
    lblTitle = MakeLabel(this, "lblTitle", {}, 14, true);
    lblStep = MakeLabel(this, "lblStep");
    lblContent = MakeLabel(this, "lblContent");
    // Left to detect the format itself, the label could take a page for rich text and collapse its
    // spaces and line breaks.
    lblContent->setTextFormat(Qt::PlainText);
    lblContent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The cheque stages are drawn with aligned characters.
    lblContent->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    chkShowAgain = MakeNamed<QCheckBox>(this, "chkShowAgain", QStringLiteral("Show this tour on next login"));
    // Starts checked, so the tour keeps coming back until the user clears the box.
    chkShowAgain->setChecked(true);
    cmdBack = MakeButton(this, "cmdBack", QStringLiteral("< Back"));
    cmdNext = MakeButton(this, "cmdNext", QStringLiteral("NEXT >"), true);
    cmdSkip = MakeButton(this, "cmdSkip", QStringLiteral("Skip Tour"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkShowAgain);
    buttons->addStretch(1);
    buttons->addWidget(cmdSkip);
    buttons->addWidget(cmdBack);
    buttons->addWidget(cmdNext);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(24, 18, 24, 18);
    main->addWidget(lblStep);
    main->addWidget(lblTitle);
    main->addWidget(lblContent, 1);
    main->addLayout(buttons);
    setMinimumSize(640, 480);

    connect(cmdNext, &QPushButton::clicked, this, [this] {
        // On the last page this button ends the tour: with six pages, step 6 finishes and never
        // becomes 7.
        if (mStep >= mPages.size()) {
            Finish();
            return;
        }
        ++mStep;
        ShowStep();
    });
    connect(cmdBack, &QPushButton::clicked, this, [this] {
        // Keeps mStep at 1 or above; step 0 would ask the list for index -1.
        if (mStep <= 1)
            return;
        --mStep;
        ShowStep();
    });
    connect(cmdSkip, &QPushButton::clicked, this, &frmWelcomeTour::reject);
    ShowStep();
}

void frmWelcomeTour::reject()
{
    mdlWelcomeTour::SaveShowAgain(chkShowAgain->isChecked());
    QDialog::reject();
}

void frmWelcomeTour::ShowStep()
{
    lblStep->setText(QStringLiteral("Step %1 of %2").arg(mStep).arg(mPages.size()));
    // Steps count from 1 and the list from 0, so step 1 reads index 0.
    lblTitle->setText(mPages.at(mStep - 1).title);
    lblContent->setText(mPages.at(mStep - 1).content);
    cmdNext->setText(mStep == mPages.size() ? QStringLiteral("FINISH") : QStringLiteral("NEXT >"));
    cmdBack->setEnabled(mStep > 1);
}

// accept() does not pass through reject(), so the choice is saved here as well.
void frmWelcomeTour::Finish()
{
    mdlWelcomeTour::SaveShowAgain(chkShowAgain->isChecked());
    accept();
}
