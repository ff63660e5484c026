#include "frmOpeningCheque.h"
#include "books/mdlOpeningCheque.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "core/mdlComboData.h"
#include "ledger/mdlLedgerLookup.h"
#include "services/mdlPermission.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

VORN_REGISTER_FORM(frmOpeningCheque);

using namespace NamedControls;

// A record as the lists show it: its name, a blank and "[ID:" + id + "]".
QString WithId(const QString& name, int id)
{
    return name + QStringLiteral(" [ID:") + QString::number(id) + QLatin1Char(']');
}

QString TotalsText(const mdlOpeningCheque::Totals& totals)
{
    return QStringLiteral("Total Receivable: ") + totals.receivable.Format() + QStringLiteral("  |  Total Payable: ")
        + totals.payable.Format();
}

} // namespace

frmOpeningCheque::frmOpeningCheque(QWidget* parent) : GuardedForm(QStringLiteral("frmOpeningCheque"), QStringLiteral(" OPENING CHEQUES"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* lblHint = MakeLabel(fraMain, "lblHint",
                              QStringLiteral("Enter cheques that already exist when migrating to VORN. RECEIVABLE = "
                                             "customer cheques pending deposit. PAYABLE = your cheques pending clearance."));
    lblHint->setWordWrap(true);
    QWidget* fraEntry = BuildEntry(fraMain);
    lvCheques = MakeReportList(fraMain, "lvCheques");
    lblTotals = MakeLabel(fraMain, "lblTotals", TotalsText({}));
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(lblHint);
    main->addWidget(fraEntry);
    main->addWidget(lvCheques, 1);
    main->addWidget(lblTotals);
    InstallKeys();

    if (!mdlPermission::IsActionAllowed(QStringLiteral("OPENING_CHEQUE_ENTRY"))) {
        MsgBox(QStringLiteral("Access Denied - You don't have permission to enter opening cheques."), MsgButtons::OK,
               MsgIcon::Exclamation);
        return;
    }
    if (!Admit({}))
        return;
    Caption()->setText(QStringLiteral("OPENING CHEQUES"));
    cmbType->addItems({mdlCheque::kReceivable, mdlCheque::kPayable});
    cmbType->setCurrentIndex(0);
    LoadPartyCombo();
    LoadBankCombo();
    SetReportColumns(lvCheques, {{QStringLiteral("ID"), 600},
                                 {QStringLiteral("Type"), 1500},
                                 {QStringLiteral("Cheque #"), 1500},
                                 {QStringLiteral("Bank"), 2500},
                                 {QStringLiteral("Party"), 3000},
                                 {QStringLiteral("Date"), 1300},
                                 {QStringLiteral("Amount"), 1500},
                                 {QStringLiteral("Remarks"), 2400}});
    LoadExistingOpeningCheques();
    dtChequeDate->setDate(QDate::currentDate());
}

QWidget* frmOpeningCheque::BuildEntry(QWidget* parent)
{
    auto* fraEntry = MakeNamed<QGroupBox>(parent, "fraEntry", QStringLiteral("  ADD OPENING CHEQUE"));
    cmbType = MakeNamed<QComboBox>(fraEntry, "cmbType");
    cmbParty = MakeNamed<QComboBox>(fraEntry, "cmbParty");
    txtChequeNo = MakeTextBox(fraEntry, "txtChequeNo");
    cmbBank = MakeNamed<QComboBox>(fraEntry, "cmbBank");
    txtAmount = MakeTextBox(fraEntry, "txtAmount");
    txtRemarks = MakeTextBox(fraEntry, "txtRemarks");
    dtChequeDate = MakeDatePicker(fraEntry, "dtChequeDate", QDate::currentDate());
    auto* cmdAdd = MakeButton(fraEntry, "cmdAdd", QStringLiteral("ADD CHEQUE"), true);
    auto* cmdClear = MakeButton(fraEntry, "cmdClear", QStringLiteral("Clear"));
    connect(cmdAdd, &QPushButton::clicked, this, &frmOpeningCheque::AddCheque);
    connect(cmdClear, &QPushButton::clicked, this, &frmOpeningCheque::ClearEntry);

    LayOutFieldGrid(fraEntry,
                    {{"Type:", cmbType},
                     {"Party:", cmbParty},
                     {"Cheque #:", txtChequeNo},
                     {"Bank A/C:", cmbBank},
                     {"Amount:", txtAmount},
                     {"Cheque Date:", dtChequeDate},
                     {"Remarks:", txtRemarks}},
                    {cmdAdd, cmdClear}, 1, 1);
    return fraEntry;
}

void frmOpeningCheque::InstallKeys()
{
    using namespace InputHelpers;
    const auto moveOn = [this](QKeyEvent* e) { return MoveNextOnEnter(this, e); };
    const auto noEnter = [](int key, const QString&) { return SuppressEnterKey(key); };
    InstallKeyRule(cmbType, noEnter);
    InstallKeyRule(cmbBank, noEnter);
    InstallKeyHandler(cmbParty, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F4)
            return MoveNextOnEnter(this, e);
        SearchPickers::PickPartyIntoCombo(cmbParty, {});
        return true;
    });
    InstallKeyHandler(txtChequeNo, moveOn);
    InstallKeyHandler(txtRemarks, moveOn);
    InstallKeyRule(txtAmount, [](int key, const QString& text) { return FilterDecimalKey(key, text); });
    InstallKeyHandler(txtAmount, [this](QKeyEvent* e) { return RequireNumericOnEnter(this, txtAmount, e); });
    InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });
}

bool frmOpeningCheque::OnPreviewKey(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return InputHelpers::UpperCaseKeyPress(this, event);
    close();
    return true;
}

void frmOpeningCheque::LoadPartyCombo()
{
    cmbParty->clear();
    mdlComboData::Items parties;
    QString error;
    if (!mdlComboData::ReadItems(mdlComboData::Parties({}), &parties, &error))
        MsgBox(QStringLiteral("LoadPartyCombo Error: ") + error);
    for (const mdlComboData::Item& party : parties)
        cmbParty->addItem(WithId(party.text, party.id), party.id);
    cmbParty->setCurrentIndex(-1);
}

void frmOpeningCheque::LoadBankCombo()
{
    cmbBank->clear();
    for (const mdlLedgerLookup::AccountChoice& account : mdlLedgerLookup::GetCashBankAccounts())
        cmbBank->addItem(WithId(account.name, account.id), account.id);
    if (cmbBank->count() == 0)
        cmbBank->addItem(QStringLiteral("(No bank accounts found - add in Account Heads)"), 0);
    cmbBank->setCurrentIndex(-1);
}

void frmOpeningCheque::LoadExistingOpeningCheques()
{
    lvCheques->clear();
    QList<mdlCheque::ListRow> rows;
    QString error;
    if (!mdlOpeningCheque::LoadOpeningCheques(&rows, &error))
        MsgBox(QStringLiteral("LoadExistingOpeningCheques Error: ") + error);
    for (const mdlCheque::ListRow& r : rows) {
        auto* item = new QTreeWidgetItem({QString::number(r.id), r.chequeType, r.chequeNo, r.bankName, r.partyName,
                                          r.chequeDate.toString(QStringLiteral("yyyy-MM-dd")), r.amount.Format(),
                                          r.remarks});
        item->setTextAlignment(6, Qt::AlignRight | Qt::AlignVCenter);
        lvCheques->addTopLevelItem(item);
    }
    lblTotals->setText(TotalsText(mdlOpeningCheque::TotalsOf(rows)));
}

bool frmOpeningCheque::EntryIsComplete()
{
    const struct {
        bool missing;
        const char* text;
        QWidget* control;
    } checks[] = {
        {cmbType->currentIndex() < 0, "Please pick a cheque type (RECEIVABLE / PAYABLE).", cmbType},
        {cmbParty->currentIndex() < 0, "Please pick a party.", cmbParty},
        {txtChequeNo->text().trimmed().isEmpty(), "Please enter cheque number.", txtChequeNo},
        {cmbBank->currentIndex() < 0, "Please pick a bank account.", cmbBank},
        {!TypedAmount::Money(txtAmount->text(), TypedAmount::Sign::AboveZero), "Please enter a valid amount.", txtAmount},
    };
    for (const auto& check : checks) {
        if (check.missing) {
            MsgBox(QString::fromLatin1(check.text), MsgButtons::OK, MsgIcon::Exclamation);
            check.control->setFocus();
            return false;
        }
    }
    return true;
}

void frmOpeningCheque::AddCheque()
{
    if (!EntryIsComplete())
        return;
    const int bankId = ComboHelpers::GetComboID(cmbBank);
    if (bankId <= 0) {
        MsgBox(QStringLiteral("Selected bank is not valid. Please pick from the dropdown."), MsgButtons::OK,
               MsgIcon::Exclamation);
        cmbBank->setFocus();
        return;
    }
    const QString bankText = cmbBank->currentText();
    const mdlOpeningCheque::Entry entry{.chequeType = cmbType->currentText(),
                                        .partyId = ComboHelpers::GetComboID(cmbParty),
                                        .chequeNo = txtChequeNo->text(),
                                        .bankAccountHeadId = bankId,
                                        .bankName = bankText.left(bankText.indexOf(QStringLiteral("[ID:"))).trimmed(),
                                        .amount = Currency::FromString(txtAmount->text()),
                                        .chequeDate = dtChequeDate->date(),
                                        .remarks = txtRemarks->text()};
    QString error;
    if (mdlOpeningCheque::AddOpeningCheque(entry, &error) <= 0) {
        MsgBox(QStringLiteral("cmdAdd_Click Error: ") + error);
        return;
    }
    MsgBox(QStringLiteral("Opening cheque added successfully."), MsgButtons::OK, MsgIcon::Information);
    ClearEntry();
    LoadExistingOpeningCheques();
}

void frmOpeningCheque::ClearEntry()
{
    txtChequeNo->clear();
    txtAmount->clear();
    txtRemarks->clear();
    cmbBank->setCurrentIndex(-1);
    cmbParty->setCurrentIndex(-1);
    dtChequeDate->setDate(QDate::currentDate());
    cmbType->setFocus();
}
