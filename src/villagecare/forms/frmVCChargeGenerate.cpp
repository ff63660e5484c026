/*
 * Creates the monthly charge schedule rows for a year and month, optionally for one area or with
 * an override amount, and shows beforehand who would be charged. Preview and Generate both take
 * their values from ReadInputs, so they work on the same period as long as the inputs are
 * unchanged. Preview only fills the list and the summary. Generate checks the right, asks for
 * confirmation, creates the rows and then runs Preview again to show the new state.
 */
#include "frmVCChargeGenerate.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/forms/VCAreaCombos.h"
#include "villagecare/mdlVCArea.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <tuple>

VORN_REGISTER_FORM(frmVCChargeGenerate);

using namespace NamedControls;

frmVCChargeGenerate::frmVCChargeGenerate(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCChargeGenerate"), QStringLiteral(" VILLAGE CARE - GENERATE MONTHLY CHARGES"),
                  parent)
{
    auto* fraMain = MakeMainFrame();
    lvwPreview = MakeReportList(fraMain, "lvwPreview",
                                {{QStringLiteral("Token"), 1400},
                                 {QStringLiteral("Family Name"), 3000},
                                 {QStringLiteral("Area"), 2000},
                                 {QStringLiteral("Family Default"), 1500},
                                 {QStringLiteral("Will Charge"), 1500},
                                 {QStringLiteral("Status"), 1300}});
    // Family Default and Will Charge hold amounts; Preview passes the same two column numbers for
    // its rows.
    for (const int column : {3, 4})
        lvwPreview->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    lblSummary = MakeLabel(fraMain, "lblSummary", QStringLiteral("Use PREVIEW first."), 0, true);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(BuildInput(fraMain));
    main->addWidget(lvwPreview, 1);
    main->addWidget(lblSummary);
    PreviewKeys();

    // On refusal the year and month combos stay empty, so ReadInputs accepts nothing.
    if (!Admit(mdlVCChargeGeneration::kGenerateKey))
        return;
    Caption()->setText(windowTitle().trimmed());
    const QDate today = QDate::currentDate();
    // In 2025 the bounds passed are 2023 and 2026.
    CollectionScreens::FillYears(cmbYear, today.year() - 2, today.year() + 1);
    CollectionScreens::FillMonths(cmbMonth);
    VCAreaCombos::LoadAreasCombo(cmbArea, true, 0);
    cmbYear->setCurrentIndex(cmbYear->findText(QString::number(today.year())));
    // Both selections go by text, so the month name must be spelled as FillMonths spells it. A
    // text that is not found gives -1, which leaves the combo unselected and makes ReadInputs ask
    // for year and month.
    cmbMonth->setCurrentIndex(cmbMonth->findText(QLocale().monthName(today.month(), QLocale::LongFormat)));
}

QWidget* frmVCChargeGenerate::BuildInput(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraInput", QStringLiteral(" Generate For "));
    cmbYear = MakeNamed<QComboBox>(frame, "cmbYear");
    cmbMonth = MakeNamed<QComboBox>(frame, "cmbMonth");
    cmbArea = MakeNamed<QComboBox>(frame, "cmbArea");
    txtOverride = MakeTextBox(frame, "txtOverride");
    txtOverride->setText(QStringLiteral("0.00"));
    txtOverride->setAlignment(Qt::AlignRight);
    InputHelpers::InstallKeyRule(txtOverride, InputHelpers::MoneyKeyRule(txtOverride));
    auto* cmdPreview = MakeButton(frame, "cmdPreview", QStringLiteral("PREVIEW"), true);
    auto* cmdGenerate = MakeButton(frame, "cmdGenerate", QStringLiteral("GENERATE"), true);
    auto* lblHelp = MakeLabel(frame, "lblHelp",
                              QStringLiteral("Click PREVIEW to see who would be charged. Click GENERATE to create the "
                                             "schedule rows. Re-running is safe - existing rows are skipped."));
    lblHelp->setWordWrap(true);
    auto* grid = new QGridLayout(frame);
    // Counts the grid columns: the four fields take 0 to 3, PREVIEW 4 and GENERATE 5. The counter
    // stays at 5 after the last button, so the help text spans column + 1 = 6 columns. A field
    // added to the loop moves the buttons along by itself.
    int column = 0;
    for (const auto& [name, caption, control] :
         {std::tuple<const char*, const char*, QWidget*>{"lblYear", "Period Year", cmbYear},
          std::tuple<const char*, const char*, QWidget*>{"lblMonth", "Month", cmbMonth},
          std::tuple<const char*, const char*, QWidget*>{"lblArea", "Area Filter", cmbArea},
          std::tuple<const char*, const char*, QWidget*>{"lblOverride", "Override Amount", txtOverride}}) {
        grid->addWidget(MakeLabel(frame, name, QString::fromLatin1(caption)), 0, column);
        grid->addWidget(control, 1, column++);
    }
    grid->addWidget(cmdPreview, 1, column++);
    grid->addWidget(cmdGenerate, 1, column);
    grid->addWidget(lblHelp, 2, 0, 1, column + 1);
    // Column 2 holds the area combo, which takes the spare width. The number is fixed, so it has
    // to follow if the fields are reordered.
    grid->setColumnStretch(2, 1);
    connect(cmdPreview, &QPushButton::clicked, this, &frmVCChargeGenerate::Preview);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmVCChargeGenerate::Generate);
    return frame;
}

// Fills the period only when every input is usable; on false it is left untouched and the caller
// must stop.
bool frmVCChargeGenerate::ReadInputs(mdlVCChargeGeneration::Period* period)
{
    if (cmbYear->currentIndex() < 0 || cmbMonth->currentIndex() < 0) {
        CollectionScreens::Warn(QStringLiteral("Pick year and month."));
        return false;
    }
    // An empty result means the text was not accepted as an amount, which differs from an accepted
    // amount of zero.
    const std::optional<Currency> override = CollectionScreens::TypedMoney(txtOverride);
    if (!override)
        return false;
    *period = {.year = CollectionScreens::ComboValue(cmbYear),
               .month = CollectionScreens::ComboValue(cmbMonth),
               .areaId = CollectionScreens::ComboValue(cmbArea),
               .override = *override};
    return true;
}

// Writes no schedule rows, so it can be repeated freely. It needs no right of its own beyond the
// one that admitted the user.
void frmVCChargeGenerate::Preview()
{
    mdlVCChargeGeneration::Period period;
    if (!ReadInputs(&period))
        return;
    mdlVCChargeGeneration::Preview preview;
    QString message;
    // On failure the previous list and summary stay, because the list is cleared only after the
    // query succeeds.
    if (!mdlVCChargeGeneration::PreviewCharges(period, &preview, &message)) {
        MsgBox(message);
        return;
    }
    lvwPreview->clear();
    // The cells follow the column order set in the constructor. Family Default and Will Charge are
    // separate values, so a difference between them can be seen before generating.
    for (const mdlVCChargeGeneration::PreviewRow& row : preview.rows)
        CollectionScreens::AddListRow(lvwPreview,
                   {row.token, row.familyName, row.areaName, row.familyCharge.Format(), row.willCharge.Format(), row.status},
                   {3, 4});
    lblSummary->setText(QStringLiteral("Preview: %1 new (%2 exempt), %3 skipped, expected total %4")
                            .arg(preview.newCount)
                            .arg(preview.exemptCount)
                            .arg(preview.skippedCount)
                            .arg(preview.expectedTotal.Format()));
}

void frmVCChargeGenerate::Generate()
{
    // The key that admitted the user is checked again just before writing, as the screen may have
    // been open for some time.
    if (!mdlPermission::IsActionAllowed(mdlVCChargeGeneration::kGenerateKey)) {
        CollectionScreens::Warn(mdlPermission::DeniedRight(mdlVCChargeGeneration::kGenerateKey));
        return;
    }
    mdlVCChargeGeneration::Period period;
    if (!ReadInputs(&period))
        return;
    // The question names exactly what will be generated, for example "Generate charges for March
    // 2025?". The area and override lines are added only when they apply.
    QString question = QStringLiteral("Generate charges for %1 %2?").arg(cmbMonth->currentText()).arg(period.year);
    if (period.areaId > 0)
        question += QStringLiteral("\nArea filter: ") + mdlVCArea::GetAreaName(period.areaId);
    // Zero, the box's initial value, counts as no override and is not mentioned.
    if (period.override > Currency())
        question += QStringLiteral("\nOverride amount: ") + period.override.Format();
    question += QStringLiteral("\n\nRun PREVIEW first if you haven't.");
    if (!CollectionScreens::AskYesNo(QStringLiteral("Confirm Generation"), question))
        return;
    QString message;
    // A negative result means failure, with the reason in the message. Zero is a normal result,
    // for instance when every row for the period already exists.
    const int created = mdlVCChargeGeneration::GenerateMonthlyCharges(period, &message);
    if (created < 0)
        CollectionScreens::Warn(message);
    CollectionScreens::Inform(QStringLiteral("%1 charge schedule rows created.").arg(std::max(created, 0)));
    // Reads the inputs again and refreshes the list and summary, which otherwise would still show
    // the state before the rows were created.
    Preview();
}
