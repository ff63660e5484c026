/*
 * Shows the held bills of one terminal in a list and hands the chosen one back through two public
 * fields. LoadForTerminal stores the terminal and FillList reads its bills, keeping each bill's id
 * in its row; Resume and DeleteBill get that id back through SelectedID. Resume only reports the
 * choice, so bringing the bill back into the cart is left to the caller.
 */
#include "frmPOSHeldBills.h"
#include "core/base/MsgBox.h"
#include "pos/mdlPOSHeldBill.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmPOSHeldBills);

using namespace NamedControls;

} // namespace

frmPOSHeldBills::frmPOSHeldBills(QWidget* parent)
    : frmPOSDialog(QStringLiteral("frmPOSHeldBills"), QStringLiteral("Held Bills"), QStringLiteral("POS_HELD_BILLS"),
                   parent)
{
    QVBoxLayout* page = StartPage(QStringLiteral("  HELD BILLS - Select to Resume"), {});
    lvHeld = MakeReportList(this, "lvHeld",
                            {{"Bill Code", 2400}, {"Customer Info", 2800}, {"Items", 800}, {"Held At", 1700},
                             {"Expires", 1500}},
                            {2});
    page->addWidget(lvHeld, 1);
    lblCount = MakeLabel(this, "lblCount", QStringLiteral("0 held bills"));
    auto* cmdResume = MakeButton(this, "cmdResume", QStringLiteral("RESUME (Enter)"), true);
    cmdResume->setDefault(true);
    auto* cmdDelete = MakeButton(this, "cmdDelete", QStringLiteral("Delete Held Bill"));
    auto* cmdClose = MakeButton(this, "cmdClose", QStringLiteral("Cancel (Esc)"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblCount);
    buttons->addStretch(1);
    buttons->addWidget(cmdResume);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClose);
    page->addLayout(buttons);
    resize(680, 420);

    connect(cmdResume, &QPushButton::clicked, this, [this] { Resume(); });
    connect(lvHeld, &QTreeWidget::itemDoubleClicked, this, [this] { Resume(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { DeleteBill(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Cancel and Esc both end here, so a choice left from an earlier run of the same dialog object
    // is not taken for a new one.
    connect(this, &QDialog::rejected, this, [this] {
        SelectedHoldID = 0;
        ResumeAccepted = false;
    });
}

void frmPOSHeldBills::LoadForTerminal(int terminalID)
{
    m_terminalID = terminalID;
    FillList();
}

void frmPOSHeldBills::FillList()
{
    // Cleared before the read, so a failed load leaves an empty list with no row to resume or
    // delete.
    lvHeld->clear();
    QList<mdlPOSHeldBill::HeldBill> bills;
    QString error;
    if (!mdlPOSHeldBill::GetHeldBills(m_terminalID, &bills, &error)) {
        lblCount->setText(QStringLiteral("(load failed)"));
        return;
    }
    for (const mdlPOSHeldBill::HeldBill& b : bills) {
        // A bill without a valid expiry date shows an empty last column.
        auto* row = new QTreeWidgetItem(lvHeld, {b.code, b.customerInfo, QString::number(b.items),
                                                 b.created.toString(QStringLiteral("MM-dd HH:mm")),
                                                 b.expiry.isValid() ? b.expiry.toString(QStringLiteral("MM-dd")) : QString()});
        row->setTextAlignment(2, Qt::AlignRight);
        // The id travels unseen in the first column's user role, where SelectedID reads it.
        row->setData(0, Qt::UserRole, b.id);
    }
    lblCount->setText(QString::number(bills.size()) + QStringLiteral(" held bill(s)"));
    // The first row is made current, so Enter on the default button resumes it straight away.
    if (lvHeld->topLevelItemCount() > 0)
        lvHeld->setCurrentItem(lvHeld->topLevelItem(0));
}

int frmPOSHeldBills::SelectedID() const
{
    const QTreeWidgetItem* row = lvHeld->currentItem();
    // 0 stands for no selection; DeleteBill stops on it before asking anything.
    return row ? row->data(0, Qt::UserRole).toInt() : 0;
}

void frmPOSHeldBills::Resume()
{
    if (!lvHeld->currentItem()) {
        MsgBox(QStringLiteral("Select a held bill first."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    // Both fields are set before accept ends exec, so the caller finds them ready.
    SelectedHoldID = SelectedID();
    ResumeAccepted = true;
    accept();
}

void frmPOSHeldBills::DeleteBill()
{
    const int id = SelectedID();
    if (id <= 0
        || MsgBox(QStringLiteral("Delete this held bill?"), MsgButtons::YesNo, MsgIcon::Exclamation) != MsgResult::Yes)
        return;
    QString error;
    if (!mdlPOSHeldBill::DeleteHeldBill(id, &error)) {
        Fail(QStringLiteral("Delete error: ") + error);
        return;
    }
    // Read again after the delete, so rows and count match what is stored.
    FillList();
}
