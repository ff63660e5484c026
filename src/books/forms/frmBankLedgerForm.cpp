/*
 * Common frame of the bank ledger forms: an account and date filter, a list and a summary line,
 * shaped by the Traits the derived form passes. The constructor only builds and connects; the
 * derived constructor then calls Start, which tests the right, fills the filters and runs the
 * first Load. Load belongs to the derived form, which reads SelectedAccount, From and To and fills
 * the list. Which list exists depends on readAsShown: lvwRows with a row model, or lvwLedger with
 * tree items.
 */
#include "frmBankLedgerForm.h"
#include "widgets/TextRowsModel.h"
#include "core/base/MsgBox.h"
#include "services/mdlPermission.h"
#include "widgets/FormLook.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
using namespace NamedControls;
}

frmBankLedgerForm::frmBankLedgerForm(const Traits& traits, QWidget* parent)
    : GuardedForm(traits.formName, traits.title, parent), t(traits)
{
    auto* fraMain = MakeMainFrame();
    auto* fraFilter = MakeNamed<QGroupBox>(fraMain, "fraFilter", t.filterTitle);
    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", t.listTitle);
    auto* fraSummary = MakeNamed<QGroupBox>(fraMain, "fraSummary");

    cmbAccount = MakeNamed<QComboBox>(fraFilter, "cmbAccount");
    cmbAccount->setMinimumWidth(Twips::ToPx(4500));
    dtpFrom = MakeDatePicker(fraFilter, "dtpFrom");
    dtpTo = MakeDatePicker(fraFilter, "dtpTo");
    auto* cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("LOAD (F9)"));
    auto* filters = new QHBoxLayout(fraFilter);
    filters->addWidget(MakeLabel(fraFilter, "lblAccount", QStringLiteral("Account:")));
    filters->addWidget(cmbAccount);
    filters->addSpacing(Twips::ToPx(240));
    filters->addWidget(MakeLabel(fraFilter, "lblFrom", QStringLiteral("From:")));
    filters->addWidget(dtpFrom);
    filters->addWidget(MakeLabel(fraFilter, "lblTo", QStringLiteral("To:")));
    filters->addWidget(dtpTo);
    filters->addSpacing(Twips::ToPx(240));
    filters->addWidget(cmdLoad);
    filters->addStretch(1);

    QTreeView* list = nullptr;
    // Only one of lvwRows and lvwLedger is set here, and a derived form may use only that one.
    // Both carry the control name "lvwLedger".
    if (t.readAsShown) {
        QList<TextRows::Column> columns;
        // Columns from firstAmountColumn on are right-aligned: with 5 and seven columns, those at
        // 5 and 6.
        for (int column = 0; column < t.columns.size(); ++column)
            columns.append({t.columns.at(column).title, t.columns.at(column).twips,
                            column >= t.firstAmountColumn ? Qt::AlignRight : Qt::AlignLeft});
        list = lvwRows = TextRows::MakeView(fraList, "lvwLedger", columns);
    } else {
        list = lvwLedger = MakeReportList(fraList, "lvwLedger", t.columns);
        for (int column = t.firstAmountColumn; column < t.columns.size(); ++column)
            lvwLedger->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // A width of 0 marks a column that keeps its data but is not shown.
    for (int column = 0; column < t.columns.size(); ++column)
        list->setColumnHidden(column, t.columns.at(column).twips == 0);
    (new QVBoxLayout(fraList))->addWidget(list);

    lblSummary = MakeLabel(fraSummary, "lblSummary", {}, 0, true);
    summaryLayout = new QHBoxLayout(fraSummary);
    summaryLayout->addWidget(lblSummary, 1);

    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(fraFilter);
    main->addWidget(fraList, 1);
    main->addWidget(fraSummary);

    // Called through a lambda, the virtual Load reaches the derived form's version.
    connect(cmdLoad, &QPushButton::clicked, this, [this] { Load(); });
    // `activated` fires only on a choice by the user, so filling the combo in FillAccounts starts
    // no load; choosing the same account again does reload.
    connect(cmbAccount, &QComboBox::activated, this, [this] { Load(); });
    InputHelpers::InstallKeyRule(cmbAccount, [](int key, const QString&) { return InputHelpers::SuppressEnterKey(key); });
    FormLook::InstallFocusHighlight(cmbAccount);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });
}

void frmBankLedgerForm::Start()
{
    // The refusal reads "Access Denied" alone, so the right is tested here rather than by Admit.
    if (!mdlPermission::IsActionAllowed(t.viewKey)) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return; // never admitted: the form closes as it is shown
    }
    // The right has been tested above, so no key is passed.
    Admit({});
    Caption()->setText(t.title.trimmed());
    FillAccounts();
    // From the first of the month to today: on 9 March, 01/03 to 09/03.
    const QDate today = QDate::currentDate();
    dtpFrom->setDate(QDate(today.year(), today.month(), 1));
    dtpTo->setDate(today);
    // With no account to choose there is nothing to load yet; the user is told when they ask.
    if (cmbAccount->count() > 0)
        Load();
}

void frmBankLedgerForm::FillAccounts()
{
    // The entry for all accounts carries 0 as its data and comes first, so it is the one
    // preselected. A form without this text starts on its first account.
    if (!t.allAccounts.isEmpty())
        cmbAccount->addItem(t.allAccounts, 0);
    for (const mdlLedgerLookup::AccountChoice& account : mdlLedgerLookup::GetCashBankAccounts())
        cmbAccount->addItem(account.name, account.id);
    cmbAccount->setCurrentIndex(cmbAccount->count() > 0 ? 0 : -1);
}

int frmBankLedgerForm::SelectedAccount() const
{
    // 0 stands both for "all accounts" and for nothing chosen.
    return cmbAccount->currentIndex() >= 0 ? cmbAccount->currentData().toInt() : 0;
}

QDate frmBankLedgerForm::From() const
{
    return dtpFrom->date();
}

QDate frmBankLedgerForm::To() const
{
    return dtpTo->date();
}

QTreeWidgetItem* frmBankLedgerForm::AddRow(const QStringList& cells)
{
    // For forms with tree items only, since lvwLedger is not created under readAsShown. The tree
    // takes ownership; the returned pointer lets the caller adjust the row.
    auto* row = new QTreeWidgetItem(cells);
    for (int column = t.firstAmountColumn; column < row->columnCount(); ++column)
        row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    lvwLedger->addTopLevelItem(row);
    return row;
}

QString frmBankLedgerForm::DateCell(const QDateTime& date)
{
    // An entry without a valid date is shown under today's date.
    return (date.isValid() ? date.date() : QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy"));
}

QString frmBankLedgerForm::AmountCell(const Currency& amount)
{
    // Zero and negative amounts leave the cell blank, so an entry with debit 500 and credit 0
    // shows a figure on one side only.
    return amount > Currency() ? amount.Format() : QString();
}

bool frmBankLedgerForm::OnPreviewKey(QKeyEvent* event)
{
    // F9 and Escape are used up here by returning true; for other keys the answer is that of
    // UpperCaseKeyPress.
    if (event->key() == Qt::Key_F9)
        Load();
    else if (event->key() == Qt::Key_Escape)
        close();
    else
        return InputHelpers::UpperCaseKeyPress(this, event);
    return true;
}
