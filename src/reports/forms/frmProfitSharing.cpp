/*
 * Shows the partners and the past distributions in two lists and passes each change to
 * mdlProfitSharing, reading the list concerned again once the change succeeds. Calculate stores
 * the net profit and the dates it belongs to in periodProfit, calcFrom and calcTo;
 * DistributeProfit works from these three and calculates again if the dates have moved. Each row
 * carries its record id as text in a hidden first column, from which deleting and reversing read
 * it back. All controls are built before the permission test, and the lists are filled only after
 * it.
 */
#include "frmProfitSharing.h"
#include "widgets/BoxAmounts.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "services/mdlPermission.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmProfitSharing);

namespace {

using namespace NamedControls;
using mdlBookResult::Report;

// Colours of the period's result above zero, at zero and below zero, chosen in Calculate.
const QColor kSharingProfit(51, 102, 0);
const QColor kSharingZero(85, 85, 85);
const QColor kSharingLoss(204, 0, 0);

// Column positions in lvwPartners. The headings and the strings in LoadPartners follow this order,
// and DeletePartner reads the id from column 0 and the name from column 1, so a column moved in
// one place must move in all.
enum PartnerColumn { PsColId, PsColName, PsColShare, PsColNotes, PsColAction };
// The same for lvwHistory; ReverseDistribution reads the id, the period and the profit back
// through these positions.
enum HistoryColumn { PsHistId, PsHistPeriod, PsHistDistributed, PsHistProfit, PsHistStatus, PsHistNotes };

// The locale is fixed to English, so month names such as "Mar" stay the same whatever the system
// language.
QString SharingDate(const QDateTime& when, const char* format)
{
    return QLocale(QLocale::English).toString(when, QString::fromLatin1(format));
}

// An invalid day is shown as today. The day is turned into its first moment because SharingDate
// takes a date with a time.
QString SharingDay(const QDate& day)
{
    return SharingDate((day.isValid() ? day : QDate::currentDate()).startOfDay(), "dd-MMM-yyyy");
}

} // namespace

frmProfitSharing::frmProfitSharing(QWidget* parent)
    : GuardedForm(QStringLiteral("frmProfitSharing"), QStringLiteral(" PROFIT SHARING"), parent)
{
    fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    // The partners and the history share the spare height equally, with a stretch of 1 each; the
    // distribution row between them keeps its own height.
    layout->addWidget(BuildPartners(), 1);
    layout->addWidget(BuildDistribute());
    auto* fraHistory = MakeNamed<QGroupBox>(fraMain, "fraHistory", QStringLiteral("  DISTRIBUTION HISTORY"));
    lvwHistory = MakeReportList(fraHistory, "lvwHistory");
    auto* cmdReverse = MakeButton(fraHistory, "cmdReverse", QStringLiteral("REVERSE"));
    auto* historyLayout = new QVBoxLayout(fraHistory);
    historyLayout->addWidget(lvwHistory);
    historyLayout->addWidget(cmdReverse, 0, Qt::AlignRight);
    connect(cmdReverse, &QPushButton::clicked, this, &frmProfitSharing::ReverseDistribution);
    layout->addWidget(fraHistory, 1);
    PreviewKeys();

    if (!mdlPermission::IsActionAllowed(QStringLiteral("PROFIT_SHARING_VIEW"))) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return; // never admitted: the form closes as it is shown
    }
    // Reached only with the permission; without this call the form would not stay open.
    Admit({});
    Caption()->setText(QStringLiteral("PROFIT SHARING"));
    SetReportColumns(lvwPartners, {{QStringLiteral("ID"), 0},
                                   {QStringLiteral("Name"), 4000},
                                   {QStringLiteral("Share %"), 1200},
                                   {QStringLiteral("Notes"), 5000},
                                   {QStringLiteral("Action"), 1500}});
    // Hiding the column keeps the id out of sight while the row's text can still be read by code.
    lvwPartners->setColumnHidden(PsColId, true);
    lvwPartners->headerItem()->setTextAlignment(PsColShare, Qt::AlignRight | Qt::AlignVCenter);
    SetReportColumns(lvwHistory, {{QStringLiteral("DistID"), 0},
                                  {QStringLiteral("Period"), 2800},
                                  {QStringLiteral("Distributed"), 2200},
                                  {QStringLiteral("Total Profit"), 1800},
                                  {QStringLiteral("Status"), 1200},
                                  {QStringLiteral("Notes"), 4000}});
    lvwHistory->setColumnHidden(PsHistId, true);
    lvwHistory->headerItem()->setTextAlignment(PsHistProfit, Qt::AlignRight | Qt::AlignVCenter);
    const QDate today = QDate::currentDate();
    // Setting the dates calculates nothing: calcFrom stays invalid, so DISTRIBUTE asks for a
    // calculation first.
    dtpFrom->setDate(QDate(today.year(), today.month(), 1));
    dtpTo->setDate(today);
    LoadPartners();
    LoadHistory();
}

QGroupBox* frmProfitSharing::BuildPartners()
{
    auto* frame = MakeNamed<QGroupBox>(fraMain, "fraPartners", QStringLiteral("  PARTNERS"));
    txtName = MakeTextBox(frame, "txtName");
    // The box itself stops typing at 200 characters, and the notes box below at 500.
    txtName->setMaxLength(200);
    txtSharePct = MakeTextBox(frame, "txtSharePct");
    txtSharePct->setMaximumWidth(Twips::ToPx(1500));
    txtNotes = MakeTextBox(frame, "txtNotes");
    txtNotes->setMaxLength(500);
    auto* cmdAddPartner = MakeButton(frame, "cmdAddPartner", QStringLiteral("ADD"), true);
    lvwPartners = MakeReportList(frame, "lvwPartners");

    auto* entry = new QHBoxLayout;
    AddLabelledField(entry, frame, "lblPP1", QStringLiteral("Name:"), txtName, 2);
    AddLabelledField(entry, frame, "lblPP2", QStringLiteral("Share %:"), txtSharePct);
    AddLabelledField(entry, frame, "lblPP3", QStringLiteral("Notes:"), txtNotes, 3);
    entry->addWidget(cmdAddPartner);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(entry);
    layout->addWidget(lvwPartners, 1);

    connect(cmdAddPartner, &QPushButton::clicked, this, &frmProfitSharing::AddPartner);
    // The signal's item and column are dropped: a double click in any column counts, not just in
    // "Delete", and DeletePartner takes the current row, which the click has just set.
    connect(lvwPartners, &QTreeWidget::itemDoubleClicked, this, &frmProfitSharing::DeletePartner);
    return frame;
}

QGroupBox* frmProfitSharing::BuildDistribute()
{
    auto* frame = MakeNamed<QGroupBox>(fraMain, "fraDistribute", QStringLiteral("  DISTRIBUTE PROFIT"));
    dtpFrom = MakeDatePicker(frame, "dtpFrom");
    dtpTo = MakeDatePicker(frame, "dtpTo");
    auto* cmdCalcProfit = MakeButton(frame, "cmdCalcProfit", QStringLiteral("CALC PROFIT"));
    auto* cmdDistribute = MakeButton(frame, "cmdDistribute", QStringLiteral("DISTRIBUTE"), true);
    lblPeriodProfit = MakeLabel(frame, "lblPeriodProfit", QStringLiteral("Period Net Profit: 0.00"));

    auto* layout = new QHBoxLayout(frame);
    AddLabelledField(layout, frame, "lblP1", QStringLiteral("From:"), dtpFrom);
    AddLabelledField(layout, frame, "lblP2", QStringLiteral("To:"), dtpTo);
    layout->addWidget(cmdCalcProfit);
    layout->addWidget(cmdDistribute);
    layout->addSpacing(Twips::ToPx(240));
    layout->addWidget(lblPeriodProfit, 1);

    connect(cmdCalcProfit, &QPushButton::clicked, this, &frmProfitSharing::CalcProfit);
    connect(cmdDistribute, &QPushButton::clicked, this, &frmProfitSharing::DistributeProfit);
    return frame;
}

// Rebuilds the list from the stored partners. The window title is made from the same rows, so it
// follows each addition and deletion, and is set for an empty list too.
void frmProfitSharing::LoadPartners()
{
    lvwPartners->clear();
    QList<mdlProfitSharing::Partner> partners;
    QString error;
    mdlProfitSharing::LoadPartners(&partners, &error); // a failed read leaves the list empty
    for (const mdlProfitSharing::Partner& p : partners) {
        auto* item = new QTreeWidgetItem(QStringList{QString::number(p.partnerId), p.name, p.share.ToString(4),
                                                     p.notes, QStringLiteral("Delete")});
        item->setTextAlignment(PsColShare, Qt::AlignRight | Qt::AlignVCenter);
        lvwPartners->addTopLevelItem(item);
    }
    setWindowTitle(mdlProfitSharing::WindowCaption(partners));
}

void frmProfitSharing::LoadHistory()
{
    lvwHistory->clear();
    QList<mdlProfitSharing::Distribution> rows;
    QString error;
    mdlProfitSharing::LoadHistory(&rows, &error); // a failed read leaves the list empty
    for (const mdlProfitSharing::Distribution& d : rows) {
        const QDateTime distributed = d.distributed.isValid() ? d.distributed : QDateTime::currentDateTime();
        // The period becomes one text, such as "01-Mar-2024 to 31-Mar-2024", which the question in
        // ReverseDistribution repeats as it stands.
        auto* item = new QTreeWidgetItem(
            QStringList{QString::number(d.distributionId),
                        SharingDay(d.periodFrom) + QStringLiteral(" to ") + SharingDay(d.periodTo),
                        SharingDate(distributed, "dd-MMM-yyyy HH:mm"), d.totalProfit.Format(), d.status, d.notes});
        item->setTextAlignment(PsHistProfit, Qt::AlignRight | Qt::AlignVCenter);
        lvwHistory->addTopLevelItem(item);
    }
}

void frmProfitSharing::AddPartner()
{
    BoxAmounts amounts(TypedAmount::Separators::Dropped);
    // The share box is read while the record is being built, so Refused can be asked only
    // afterwards; a refused share ends the method before anything is stored.
    const mdlProfitSharing::NewPartner partner{.name = txtName->text(), .share = amounts(txtSharePct), .notes = txtNotes->text()};
    if (amounts.Refused())
        return;
    if (!Report(mdlProfitSharing::AddPartner(partner), QStringLiteral("Add error: ")))
        return;
    // Cleared only after success, so a rejected entry stays in the boxes for correction.
    for (QLineEdit* box : {txtName, txtSharePct, txtNotes})
        box->clear();
    LoadPartners();
    // Puts the cursor where the next partner's entry begins.
    txtName->setFocus();
}

void frmProfitSharing::DeletePartner()
{
    // No row is current in an empty list, and then nothing happens.
    QTreeWidgetItem* row = lvwPartners->currentItem();
    if (!row)
        return;
    if (MsgBox(QStringLiteral("Delete partner '") + row->text(PsColName) + QStringLiteral("'?"), MsgButtons::YesNo,
               MsgIcon::Question)
        != MsgResult::Yes)
        return;
    // The id is read from the row before LoadPartners runs, because clearing the list deletes the
    // row.
    if (Report(mdlProfitSharing::DeletePartner(row->text(PsColId).toInt()), QStringLiteral("Delete error: ")))
        LoadPartners();
}

// The one place that sets periodProfit, calcFrom and calcTo. If the calculation fails, all three
// and the label keep their earlier values, so the profit still belongs to the period stored with
// it.
bool frmProfitSharing::Calculate(mdlProfitSharing::PeriodProfit* profit)
{
    QString error;
    if (!mdlProfitSharing::CalcPeriodProfit(dtpFrom->date(), dtpTo->date(), profit, &error)) {
        MsgBox(QStringLiteral("Calc error: ") + error);
        return false;
    }
    // These three must change together; DistributeProfit compares the dates to tell whether the
    // profit still fits the period on screen.
    periodProfit = profit->Net();
    calcFrom = dtpFrom->date();
    calcTo = dtpTo->date();
    lblPeriodProfit->setText(mdlProfitSharing::PeriodProfitText(*profit));
    QPalette palette = lblPeriodProfit->palette();
    // Tested from the top: 1,250.00 is above zero and takes the first colour, 0.00 takes the
    // second, and -300.00 fails both tests and takes the last.
    palette.setColor(QPalette::WindowText, periodProfit > Currency()    ? kSharingProfit
                                           : periodProfit.IsZero()     ? kSharingZero
                                                                        : kSharingLoss);
    lblPeriodProfit->setPalette(palette);
    return true;
}

void frmProfitSharing::CalcProfit()
{
    mdlProfitSharing::PeriodProfit profit;
    if (!Calculate(&profit))
        return;
    // The notice depends on the result and may be empty, in which case the label alone tells the
    // outcome.
    const mdlProfitSharing::Notice notice = mdlProfitSharing::CalcNotice(profit);
    if (!notice.text.isEmpty())
        MsgBox(notice.text, MsgButtons::OK, notice.warning ? MsgIcon::Exclamation : MsgIcon::Information);
}

// Distributes in a fixed order: a usable calculation, a fresh one if the dates have changed, the
// module's check, the user's consent, and only then the recording. Each step that fails or is
// declined ends the method.
void frmProfitSharing::DistributeProfit()
{
    // Judges the last calculation, whatever dates are shown now. Before the first one calcFrom is
    // invalid; after a zero or negative result CALC PROFIT has to be run again.
    if (!calcFrom.isValid() || periodProfit <= Currency()) {
        MsgBox(mdlProfitSharing::kCalcFirst, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The profit distributed is always the one of the dates shown.
    mdlProfitSharing::PeriodProfit recalculated;
    // With unchanged dates the second half is skipped. If the 1st to the 31st was calculated and
    // the end is now the 15th, Calculate runs and renews periodProfit, calcFrom, calcTo and the
    // label; the result is used through those members, not through recalculated.
    if ((dtpFrom->date() != calcFrom || dtpTo->date() != calcTo) && !Calculate(&recalculated))
        return;
    const QDate from = dtpFrom->date();
    const QDate to = dtpTo->date();
    // Checked before the question, so the user is not asked to confirm a distribution that is
    // turned down here. On refusal the partners are read again, so the list shows what is stored
    // now.
    if (!Report(mdlProfitSharing::CheckDistribution(from, to, periodProfit), QStringLiteral("Distribute error: "))) {
        LoadPartners();
        return;
    }
    // Text for the question and the closing message only; the module is given periodProfit itself.
    const QString amount = periodProfit.ToColumn2().Format();
    if (MsgBox(QStringLiteral("Distribute ") + amount + QStringLiteral(" profit across active partners?"),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    if (!Report(mdlProfitSharing::Distribute(from, to, periodProfit), QStringLiteral("Distribute error: ")))
        return;
    MsgBox(QStringLiteral("Profit distribution recorded.\nTotal distributed: ") + amount, MsgButtons::OK,
           MsgIcon::Information);
    LoadHistory();
}

// Started by a button that can be pressed with no row chosen, so it says what is needed, where
// DeletePartner simply returns.
void frmProfitSharing::ReverseDistribution()
{
    QTreeWidgetItem* row = lvwHistory->currentItem();
    if (!row) {
        MsgBox(QStringLiteral("Select the distribution to reverse."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The period and the profit are quoted from the row's own cells, so the user confirms exactly
    // what the list shows.
    if (MsgBox(QStringLiteral("Reverse the distribution of ") + row->text(PsHistPeriod) + QStringLiteral(" (")
                   + row->text(PsHistProfit)
                   + QStringLiteral(")?\n\nIts partners' shares are taken back; the period can then be distributed "
                                    "again from the profit it shows now."),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    if (!Report(mdlProfitSharing::ReverseDistribution(row->text(PsHistId).toInt()), QStringLiteral("Reverse error: ")))
        return;
    // Replaces all rows, so row must not be used after this call.
    LoadHistory();
}
