#include "frmBankReconciliation.h"
#include "books/mdlBankReconciliation.h"
#include "core/base/MsgBox.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlPermission.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmBankReconciliation);

constexpr int kLedgerIdColumn = 0; // hidden
constexpr int kCheckColumn = 1;    // the first one shown

} // namespace

frmBankReconciliation::frmBankReconciliation(QWidget* parent)
    : frmBankLedgerForm({.formName = QStringLiteral("frmBankReconciliation"),
                         .title = QStringLiteral(" BANK RECONCILIATION"),
                         .viewKey = QStringLiteral("BANK_RECON_VIEW"),
                         .filterTitle = QStringLiteral("  BANK ACCOUNT"),
                         .listTitle = QStringLiteral("  TRANSACTIONS (check box to mark reconciled)"),
                         .allAccounts = {},
                         .columns = {{QStringLiteral("LedgerID"), 0},
                                     {QStringLiteral("Date"), 1700},
                                     {QStringLiteral("Ref Type"), 1500},
                                     {QStringLiteral("Ref No"), 1400},
                                     {QStringLiteral("Description"), 5000},
                                     {QStringLiteral("Debit"), 1300},
                                     {QStringLiteral("Credit"), 1300}},
                         .firstAmountColumn = 5},
                        parent)
{
    auto* cmdSave = NamedControls::MakeButton(lblSummary->parentWidget(), "cmdSave",
                                              QStringLiteral("SAVE RECONCILIATION"), true);
    summaryLayout->addWidget(cmdSave);
    connect(cmdSave, &QPushButton::clicked, this, &frmBankReconciliation::Save);
    Start();
}

void frmBankReconciliation::Load()
{
    lvwLedger->clear();
    if (SelectedAccount() <= 0) {
        MsgBox(mdlBankReconciliation::kSelectAccountText, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    mdlBankReconciliation::Statement statement;
    QString error;
    if (!mdlBankReconciliation::LoadStatement(SelectedAccount(), From(), To(), &statement, &error)) {
        MsgBox(QStringLiteral("Load error: ") + error);
        return;
    }
    for (const mdlBankBook::Entry& e : statement.book.entries) {
        auto* row = AddRow({QString::number(e.ledgerId), DateCell(e.entryDate), e.refType, e.refNo, e.description,
                            AmountCell(e.debit), AmountCell(e.credit)});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(kCheckColumn, e.reconciled ? Qt::Checked : Qt::Unchecked);
    }
    lblSummary->setText(QStringLiteral("Total: %1 | Reconciled: %2 | Unreconciled: %3")
                            .arg(statement.total.Format(), statement.reconciled.Format(),
                                 statement.unreconciled.Format()));
}

void frmBankReconciliation::Save()
{
    if (lvwLedger->topLevelItemCount() == 0)
        return;
    if (!mdlPermission::IsActionAllowed(mdlSeedBookKeys::kBankReconSave)) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    QList<mdlBankReconciliation::Mark> marks;
    for (int i = 0; i < lvwLedger->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvwLedger->topLevelItem(i);
        marks.append({row->text(kLedgerIdColumn).toLongLong(), row->checkState(kCheckColumn) == Qt::Checked});
    }
    int updated = 0;
    QString error;
    if (!mdlBankReconciliation::SaveReconciliation(SelectedAccount(), marks, &updated, &error)) {
        MsgBox(QStringLiteral("Save error: ") + error);
        return;
    }
    MsgBox(QString::number(updated) + QStringLiteral(" entries updated."), MsgButtons::OK, MsgIcon::Information);
    Load();
}
