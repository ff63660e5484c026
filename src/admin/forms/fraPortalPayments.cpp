/*
 * Shows pending portal payments in a list and lets the user settle the current one. The
 * constructor builds the list and buttons but loads nothing, so the owner has to call LoadPayments
 * before any row appears. Both button handlers take the id from ChosenPayment, ask for
 * confirmation, call the payment service and then reload the list. The list itself is the only
 * state kept between these steps.
 */
#include "fraPortalPayments.h"
#include "core/base/MsgBox.h"
#include "selfservice/mdlPortalPayment.h"
#include "widgets/GuardedForm.h"
#include "widgets/NamedControls.h"
#include <QLocale>
#include <QTreeWidget>

fraPortalPayments::fraPortalPayments(QWidget* parent)
    : QGroupBox(QStringLiteral("  PORTAL PAYMENTS AWAITING VERIFICATION"), parent)
{
    using namespace NamedControls;
    setObjectName(QStringLiteral("fraPortalPayments"));
    // The column order is shared with LoadPayments, which fills the cells by position, and with
    // ChosenPayment, which reads the id from column 0. Moving a column means changing all three.
    lvwPayments = GuardedForm::MakeReportList(this, "lvwPayments",
                                              {{QStringLiteral("ID"), 800}, {QStringLiteral("Date"), 1500},
                                               {QStringLiteral("Party"), 2400}, {QStringLiteral("Amount"), 1500},
                                               {QStringLiteral("Method"), 1500}, {QStringLiteral("Reference"), 1800},
                                               {QStringLiteral("Notes"), 3000}});
    auto* cmdVerify = MakeButton(this, "cmdVerifyPayment", QStringLiteral("VERIFY"), true);
    auto* cmdReject = MakeButton(this, "cmdRejectPayment", QStringLiteral("REJECT"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdVerify);
    buttons->addWidget(cmdReject);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lvwPayments, 1);
    layout->addLayout(buttons);
    connect(cmdVerify, &QPushButton::clicked, this, &fraPortalPayments::VerifyPayment);
    connect(cmdReject, &QPushButton::clicked, this, &fraPortalPayments::RejectPayment);
}

void fraPortalPayments::LoadPayments()
{
    // Clearing deletes the old rows and with them the current one, so nothing read from a row may
    // be kept across a reload.
    lvwPayments->clear();
    for (const mdlPortalPayment::PendingPayment& p : mdlPortalPayment::AwaitingVerification()) {
        // Passing the list as parent both appends the row and gives the list ownership of it. The
        // C locale keeps month names in English on every machine, as in 05-Jan-2025.
        auto* item = new QTreeWidgetItem(
            lvwPayments, {QString::number(p.id), QLocale::c().toString(p.date, QStringLiteral("dd-MMM-yyyy")),
                          p.partyName, p.amount.Format(), p.method, p.reference, p.notes});
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
}

int fraPortalPayments::ChosenPayment() const
{
    if (const QTreeWidgetItem* row = lvwPayments->currentItem())
        return row->text(0).toInt();
    MsgBox(QStringLiteral("Select a payment first"), MsgButtons::OK, MsgIcon::Exclamation);
    return 0;
}

void fraPortalPayments::VerifyPayment()
{
    const int id = ChosenPayment();
    // The id is tested first, so when no row was chosen the confirmation question is never put.
    if (id <= 0
        || MsgBox(QStringLiteral("Create the party's receipt for payment #%1?").arg(id), MsgButtons::YesNo,
                  MsgIcon::Question, QStringLiteral("Verify Payment"))
               != MsgResult::Yes)
        return;
    QString message;
    const QString number = mdlPortalPayment::Verify(id, &message);
    // An empty receipt number means that none was created. The reason is shown only when the
    // service gave one, which avoids an empty message box.
    if (number.isEmpty()) {
        if (!message.isEmpty())
            MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    } else {
        MsgBox(QStringLiteral("Receipt created!\r\nReceipt No: ") + number, MsgButtons::OK, MsgIcon::Information);
    }
    // Runs after success and failure alike, so the list shows the stored state; only a missing
    // choice or a declined question returns earlier.
    LoadPayments();
}

void fraPortalPayments::RejectPayment()
{
    const int id = ChosenPayment();
    if (id <= 0
        || MsgBox(QStringLiteral("Reject payment #%1?").arg(id), MsgButtons::YesNo, MsgIcon::Question,
                  QStringLiteral("Reject Payment"))
               != MsgResult::Yes)
        return;
    QString message;
    // Here the result is a plain flag, and on failure the message is shown as the service left it.
    if (mdlPortalPayment::Reject(id, &message))
        MsgBox(QStringLiteral("Payment rejected"), MsgButtons::OK, MsgIcon::Information);
    else
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    LoadPayments();
}
