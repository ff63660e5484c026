/*
 * Lists donors, beneficiaries or families that are both, and shows the history of a selected row
 * on request. The radio buttons set m_mode, and RefreshPartyList reads it with the search text and
 * the year to choose columns and rows. Each row carries a key, and ViewDetail needs nothing but
 * that key to load the history. Every refresh empties the history, since the row it belonged to
 * may be gone.
 */
#include "frmVCPartyList.h"
#include "core/base/MsgBox.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/ReportRows.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCPartyList);

namespace {

using namespace NamedControls;
using mdlVCPartyList::Mode;

// The module describes its columns in a type of its own; this copies title, width in twips and
// right alignment into the type the list widget takes.
QList<ReportRows::Column> PartyListColumns(const QList<mdlVCPartyList::Column>& columns)
{
    QList<ReportRows::Column> shown;
    for (const auto& c : columns)
        shown.append({c.title, c.twips, c.right});
    return shown;
}

} // namespace

frmVCPartyList::frmVCPartyList(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCPartyList"), QStringLiteral(" VILLAGE CARE - PARTY LIST"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    // Starts without columns because they depend on the mode; RefreshPartyList sets them. The
    // history list has one fixed set.
    lvwData = ReportRows::MakeList(fraMain, "lvwData", {});
    auto* fraDetail = MakeNamed<QGroupBox>(fraMain, "fraDetail",
                                           QStringLiteral(" History (select a row above + click DRILL-THROUGH) "));
    lvwDetail = ReportRows::MakeList(fraDetail, "lvwDetail", PartyListColumns(mdlVCPartyList::HistoryColumns()));
    (new QVBoxLayout(fraDetail))->addWidget(lvwDetail);
    lblFooter = MakeLabel(fraMain, "lblFooter");
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildFilters(fraMain));
    layout->addWidget(lvwData, 3);
    layout->addWidget(fraDetail, 2);
    layout->addWidget(lblFooter);
    // Returning true marks F5 as handled; false lets any other key go on to the control that has
    // the focus.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        RefreshPartyList();
        return true;
    });

    if (!Admit(mdlVCPartyList::kViewKey))
        return;
    Caption()->setText(QStringLiteral("VILLAGE CARE - PARTY LIST"));
    // Filled before the first refresh, which reads the chosen year from it.
    FillYearCombo();
    connect(cmbYear, &QComboBox::activated, this, &frmVCPartyList::RefreshPartyList);
    RefreshPartyList();
}

QWidget* frmVCPartyList::BuildFilters(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilter");
    auto* row = new QHBoxLayout(frame);
    const struct {
        const char* name;
        const char* caption;
        Mode mode;
    } modes[] = {{"optDonors", "Donors", Mode::Donors},
                 {"optBeneficiaries", "Beneficiaries", Mode::Beneficiaries},
                 {"optBoth", "Donor+Beneficiary", Mode::Both}};
    for (const auto& m : modes) {
        auto* option = MakeNamed<QRadioButton>(frame, m.name, QString::fromLatin1(m.caption));
        // Checks the button that matches m_mode, Donors at the start, so the buttons and the first
        // load agree.
        option->setChecked(m.mode == m_mode);
        // The lambda outlives this loop and the local array, so it must hold its own copy of the
        // mode and not a reference to m.
        const Mode mode = m.mode;
        // clicked fires once, for the button pressed. toggled would also fire for the button being
        // switched off and load the list twice.
        connect(option, &QRadioButton::clicked, this, [this, mode] { SetMode(mode); });
        row->addWidget(option);
    }
    txtSearch = MakeTextBox(frame, "txtSearch");
    // Typing alone does not search; Enter or another refresh applies the text.
    InputHelpers::InstallKeyHandler(txtSearch, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        RefreshPartyList();
        return true;
    });
    cmbYear = MakeNamed<QComboBox>(frame, "cmbYear");
    auto* cmdRefresh = MakeButton(frame, "cmdRefresh", QStringLiteral("REFRESH"), true);
    auto* cmdViewDetail = MakeButton(frame, "cmdViewDetail", QStringLiteral("DRILL-THROUGH"), true);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmVCPartyList::RefreshPartyList);
    connect(cmdViewDetail, &QPushButton::clicked, this, &frmVCPartyList::ViewDetail);
    AddLabelledField(row, frame, "lblSearch", QStringLiteral("Search"), txtSearch, 2);
    AddLabelledField(row, frame, "lblYear", QStringLiteral("Year"), cmbYear, 0);
    row->addWidget(cmdRefresh);
    row->addWidget(cmdViewDetail);
    return frame;
}

void frmVCPartyList::FillYearCombo()
{
    cmbYear->clear();
    // The year 0 stands for no year limit and is what RefreshPartyList passes on for "ALL".
    cmbYear->addItem(QStringLiteral("ALL"), 0);
    const int year = QDate::currentDate().year();
    // Both ends are included: in 2025 the entries run from 2025 down to 2020, six years.
    for (int y = year; y >= year - 5; --y)
        cmbYear->addItem(QString::number(y), y);
    cmbYear->setCurrentIndex(0);
}

void frmVCPartyList::SetMode(Mode mode)
{
    // Set first, because the refresh takes both the columns and the rows from m_mode.
    m_mode = mode;
    RefreshPartyList();
}

void frmVCPartyList::RefreshPartyList()
{
    // The columns are set before the rows, so that the cells meet the headings of the current
    // mode.
    ReportRows::SetColumns(lvwData, PartyListColumns(mdlVCPartyList::ListColumns(m_mode)));
    lvwDetail->clear();
    QList<QStringList> rows;
    QStringList keys;
    // Cells and keys are collected in step, so that each row keeps the key ViewDetail will look
    // up.
    for (const auto& r : mdlVCPartyList::LoadPartyRows(m_mode, txtSearch->text(), cmbYear->currentData().toInt())) {
        rows.append(r.cells);
        keys.append(r.key);
    }
    ReportRows::Fill(lvwData, rows, keys);
    lblFooter->setText(QString::number(rows.size()) + QStringLiteral(" row(s) shown."));
}

void frmVCPartyList::ViewDetail()
{
    QTreeWidgetItem* row = lvwData->currentItem();
    // A list can have a current row that is not selected, so both are tested; otherwise a row the
    // user does not see highlighted could be opened.
    if (!row || !row->isSelected()) {
        MsgBox(QStringLiteral("Pick a row first."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // Neither mode nor year is passed, so the key alone has to say whose history is meant, and the
    // year filter does not narrow it.
    ReportRows::Fill(lvwDetail, mdlVCPartyList::LoadHistory(ReportRows::Key(row)));
}
