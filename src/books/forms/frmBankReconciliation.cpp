#include "frmBankReconciliation.h"
#include "books/mdlBankReconciliation.h"
#include "core/base/MsgBox.h"
#include "schema/mdlSeedBookKeys.h"
#include "services/mdlPermission.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmBankReconciliation);

constexpr int kCheckColumn = 1; // the ledger id before it is hidden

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
    auto* fraSummary = lblSummary->parentWidget();
    txtStatementBalance = NamedControls::MakeTextBox(fraSummary, "txtStatementBalance");
    txtStatementBalance->setMaximumWidth(Twips::ToPx(2200));
    txtStatementBalance->setAlignment(Qt::AlignRight);
    lblDifference = NamedControls::MakeLabel(fraSummary, "lblDifference");
    auto* cmdSave = NamedControls::MakeButton(fraSummary, "cmdSave", QStringLiteral("SAVE RECONCILIATION"), true);
    auto* row = new QHBoxLayout;
    row->addWidget(NamedControls::MakeLabel(fraSummary, "lblStatementBalance", QStringLiteral("Statement Balance:")));
    row->addWidget(txtStatementBalance);
    row->addSpacing(Twips::ToPx(240));
    row->addWidget(lblDifference);
    row->addStretch(1);
    row->addWidget(cmdSave);
    summaryLayout->addLayout(row);

    InputHelpers::InstallKeyRule(txtStatementBalance, InputHelpers::FilterDecimalKey);
    FormLook::InstallFocusHighlight(txtStatementBalance);
    connect(txtStatementBalance, &QLineEdit::textChanged, this, &frmBankReconciliation::ShowDifference);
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
        auto* row = AddRow(e.ledgerId, {DateCell(e.entryDate), e.refType, e.refNo, e.description, AmountCell(e.debit),
                                        AmountCell(e.credit)});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(kCheckColumn, e.reconciled ? Qt::Checked : Qt::Unchecked);
    }
    lblSummary->setText(QStringLiteral("Total: %1 | Reconciled: %2 | Unreconciled: %3")
                            .arg(statement.total.Format(), statement.reconciled.Format(),
                                 statement.unreconciled.Format()));
    m_bookBalance = statement.BookBalance();
    ShowDifference();
}

void frmBankReconciliation::ShowDifference()
{
    Currency statementBalance;
    Currency::Parse(txtStatementBalance->text(), statementBalance); // a box left empty counts as 0
    lblDifference->setText(QStringLiteral("Book Balance: %1 | Difference: %2")
                               .arg(m_bookBalance.Format(), (statementBalance - m_bookBalance).Format()));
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
        marks.append({LedgerIdOf(row), row->checkState(kCheckColumn) == Qt::Checked});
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
