/*
 * Shows what one family was charged and paid between two days, and hands the same figures to the
 * print preview. ShowStatement reads the family and the dates from the filter, loads a statement
 * into m_shown and fills the list and the totals line from it. PreviewStatement runs ShowStatement
 * first and prints from m_shown, so the page and the screen come from one load. m_shown is empty
 * when no family is chosen or the load failed, and that is how PreviewStatement knows there is
 * nothing to print.
 */
#include "frmVCFamilyStatement.h"
#include "print/mdlPrintEngine.h"
#include "reports/mdlReportPages.h"
#include "villagecare/forms/CollectionScreens.h"
#include "villagecare/forms/VCFamilyChoice.h"
#include "villagecare/mdlVCCollectionLists.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/TypedWork.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCFamilyStatement);

using namespace NamedControls;

namespace {

const QString kFirstFamily = QStringLiteral("-- Select Family --");

} // namespace

frmVCFamilyStatement::frmVCFamilyStatement(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCFamilyStatement"), QStringLiteral("Family Statement"), parent)
{
    auto* fraMain = MakeMainFrame();
    lvwData = MakeReportList(fraMain, "lvwData",
                             {{QStringLiteral("Date"), 1300},
                              {QStringLiteral("Reference"), 1700},
                              {QStringLiteral("Description"), 5400},
                              {QStringLiteral("Charged"), 1400},
                              {QStringLiteral("Paid"), 1400},
                              {QStringLiteral("Balance"), 1400}});
    for (const int column : {3, 4, 5})
        lvwData->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    lblTotals = MakeLabel(fraMain, "lblTotals", QStringLiteral("Brought forward 0.00  -  Charged 0.00  -  Paid 0.00  -  Closing 0.00"),
                          0, true);
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(BuildFilter(fraMain));
    main->addWidget(lvwData, 1);
    main->addWidget(lblTotals);
    // Only F5 is reported as handled; the modifiers are not looked at, so F5 with Ctrl or Shift
    // shows the statement too.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        ShowStatement();
        return true;
    });
    TypedWork::LeaveUnwatched(this);

    // The view right is asked for once the controls exist but before the families are read, so a
    // refused user gets no family names in the combo.
    if (!Admit(mdlVCCollectionLists::kReportViewKey))
        return;
    Caption()->setText(windowTitle());
    VCFamilyChoice::FollowSearch(txtFamilySearch, cmbFamily, kFirstFamily);
    VCFamilyChoice::FillFamilies(cmbFamily, kFirstFamily, {});
    // Qt sends activated when the user picks an entry, not when code changes the index, so filling
    // the combo loads no statement.
    connect(cmbFamily, &QComboBox::activated, this, &frmVCFamilyStatement::ShowStatement);
}

QWidget* frmVCFamilyStatement::BuildFilter(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilter", QString());
    const QDate today = QDate::currentDate();
    txtFamilySearch = MakeTextBox(frame, "txtFamilySearch");
    txtFamilySearch->setPlaceholderText(QStringLiteral("Search"));
    cmbFamily = MakeNamed<QComboBox>(frame, "cmbFamily");
    cmbFamily->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmbFamily->setMinimumContentsLength(28);
    // The period starts as this year up to today: opened on 14 August, it runs from 1 January to
    // 14 August. Both ends use one reading of the date, so they cannot land in different years.
    dtpFrom = MakeDatePicker(frame, "dtpFrom", QDate(today.year(), 1, 1));
    dtpTo = MakeDatePicker(frame, "dtpTo", today);
    auto* cmdShow = MakeButton(frame, "cmdShow", QStringLiteral("SHOW (F5)"), true);
    auto* cmdPreview = MakeButton(frame, "cmdPreview", QStringLiteral("PREVIEW / PDF"), true);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(txtFamilySearch, 1);
    AddLabelledField(row, frame, "lblFamily", QStringLiteral("Family:"), cmbFamily, 2);
    AddLabelledField(row, frame, "lblFrom", QStringLiteral("From:"), dtpFrom);
    AddLabelledField(row, frame, "lblTo", QStringLiteral("To:"), dtpTo);
    row->addWidget(cmdShow);
    row->addWidget(cmdPreview);
    connect(cmdShow, &QPushButton::clicked, this, &frmVCFamilyStatement::ShowStatement);
    connect(cmdPreview, &QPushButton::clicked, this, &frmVCFamilyStatement::PreviewStatement);
    return frame;
}

void frmVCFamilyStatement::ShowStatement()
{
    // The rows and m_shown go before anything is checked, so an early return cannot leave the
    // previous family's lines on screen or its statement ready to print.
    lvwData->clear();
    m_shown.reset();
    const int familyId = ComboHelpers::GetComboID(cmbFamily);
    if (familyId <= 0)
        return;
    QString message;
    m_shown = mdlVCFamilyStatement::LoadStatement(familyId, dtpFrom->date(), dtpTo->date(), &message);
    if (!m_shown) {
        CollectionScreens::Warn(message);
        return;
    }
    const QLocale english(QLocale::English);
    const auto row = [this](const QStringList& cells) {
        auto* item = new QTreeWidgetItem(lvwData, cells);
        for (const int column : {3, 4, 5})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    };
    // A zero charge or payment becomes an empty cell: a line with 500 charged and 0 paid shows 500
    // and a blank. The brought forward and balance figures bypass this, so a zero balance is still
    // written out.
    const auto amount = [](Currency value) { return value == Currency() ? QString() : value.Format(); };
    const QString format = QStringLiteral("dd-MMM-yyyy");
    row({english.toString(m_shown->from, format), {}, QStringLiteral("Brought forward"), {}, {}, m_shown->broughtForward.Format()});
    for (const mdlVCFamilyStatement::Line& l : m_shown->lines)
        row({english.toString(l.date, format), l.reference, l.description, amount(l.charged), amount(l.paid), l.balance.Format()});
    lblTotals->setText(QStringLiteral("Brought forward %1  -  Charged %2  -  Paid %3  -  Closing %4")
                           .arg(m_shown->broughtForward.Format(), m_shown->charged.Format(), m_shown->paid.Format(),
                                m_shown->closing.Format()));
}

void frmVCFamilyStatement::PreviewStatement()
{
    // Loading again picks up a family or date changed since the last SHOW.
    ShowStatement();
    if (!m_shown) {
        // A failed load was already reported by ShowStatement, so only the case it passes over
        // silently, no family chosen, is reported here.
        if (ComboHelpers::GetComboID(cmbFamily) <= 0)
            CollectionScreens::Warn(QStringLiteral("Select a family."));
        return;
    }
    QString error;
    if (!mdlPrintEngine::PreviewPage(QStringLiteral("VC_FAMILY_STATEMENT"), QStringLiteral("A4"),
                                     mdlVCFamilyStatement::StatementPage(*m_shown, mdlReportPages::ReadLetterhead().companyName),
                                     &error))
        CollectionScreens::Warn(error);
}
