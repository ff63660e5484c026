/*
 * Collects debit and credit lines in memory and saves them together as one voucher. m_lines holds
 * the entered lines, and the list and totals on screen are derived from it: AddLine, RemoveLine
 * and NewRecord change m_lines and then call RebuildList, which redraws the rows and ends in
 * RefreshTotals. Nothing reaches the database through a line command; SaveRecord passes the header
 * and m_lines to mdlVoucher in one call. After a successful save it offers to print, then starts a
 * new voucher.
 */
#include "frmJournalVoucher.h"
#include "core/base/MsgBox.h"
#include "core/db/TypedAmount.h"
#include "print/mdlVoucherPrintData.h"
#include "services/mdlPermission.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmJournalVoucher);

namespace {

using namespace NamedControls;

// Text of an amount box with nothing entered, and of the totals before the first refresh.
const QString kJvZero = QStringLiteral("0.00");
const QString kJvAuto = QStringLiteral("AUTO");
// Totals that differ by 0.001 or more do not balance.
constexpr Currency kJvTolerance = Currency::FromRaw(10);

// Edits a copy of the label's palette and sets it back, so its other colours are kept.
void JvSetColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// A line's amount: zero or above, to the cent, an empty box 0; nothing with `reason` else.
std::optional<Currency> JvAmount(const QString& text, QString* reason = nullptr)
{
    // Callers may leave `reason` null: the focus handler formats quietly, while ReadBox passes a
    // string because it has to tell the user.
    return TypedAmount::Money(text, TypedAmount::Sign::ZeroOrAbove, reason);
}

void JvWarn(const QString& text)
{
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation);
}

// Zero becomes a blank cell, so a row shows a figure on its debit or its credit side and nothing
// on the other.
QString JvAmountCell(const Currency& amount)
{
    return amount > Currency() ? amount.Format() : QString();
}

} // namespace

frmJournalVoucher::frmJournalVoucher(QWidget* parent) : GuardedForm(QStringLiteral("frmJournalVoucher"),
                                                                     QStringLiteral(" JOURNAL VOUCHER"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(BuildHeader(fraMain));
    main->addWidget(BuildLineEntry(fraMain));
    main->addWidget(BuildLines(fraMain), 1);
    cmdSave = MakeButton(fraMain, "cmdSave", QStringLiteral("SAVE VOUCHER (F6)"), true);
    cmdNew = MakeButton(fraMain, "cmdNew", QStringLiteral("NEW (F2)"));
    cmdCancel = MakeButton(fraMain, "cmdCancel", QStringLiteral("CLOSE (Esc)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdCancel);
    main->addLayout(buttons);

    connect(cmdAddLine, &QPushButton::clicked, this, &frmJournalVoucher::AddLine);
    connect(cmdRemoveLine, &QPushButton::clicked, this, &frmJournalVoucher::RemoveLine);
    connect(cmdSave, &QPushButton::clicked, this, &frmJournalVoucher::SaveRecord);
    connect(cmdNew, &QPushButton::clicked, this, &frmJournalVoucher::NewRecord);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    InstallKeys();

    // The right is checked here rather than by Admit, so that the refusal uses this form's own
    // message.
    if (!mdlPermission::IsActionAllowed(QStringLiteral("JOURNAL_VOUCHER_VIEW"))) {
        JvWarn(QStringLiteral("Access Denied"));
        return; // never admitted: the form closes as it is shown
    }
    // Still needed after the check above, because a form that was never admitted closes as it is
    // shown.
    Admit({});
    Caption()->setObjectName(QStringLiteral("lblTitle"));
    Caption()->setText(QStringLiteral("JOURNAL VOUCHER"));
    dtpDate->setDate(QDate::currentDate());
    LoadAccounts();
    // With no lines yet, this replaces the BALANCED text the label was built with by EMPTY.
    RefreshTotals();
}

QWidget* frmJournalVoucher::BuildHeader(QWidget* parent)
{
    auto* frame = new QGroupBox(QStringLiteral("  HEADER"), parent);
    txtVoucherNo = MakeTextBox(frame, "txtVoucherNo");
    txtVoucherNo->setText(kJvAuto);
    txtVoucherNo->setReadOnly(true);
    dtpDate = MakeDatePicker(frame, "dtpDate");
    txtReference = MakeTextBox(frame, "txtReference");
    txtNarration = MakeTextBox(frame, "txtNarration");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Voucher No:"), frame), 0, 0);
    grid->addWidget(txtVoucherNo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Date:"), frame), 0, 2);
    grid->addWidget(dtpDate, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Reference:"), frame), 0, 4);
    grid->addWidget(txtReference, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Narration:"), frame), 1, 0);
    // Spans columns 1 to 5, so the narration runs under the number, date and reference above it.
    grid->addWidget(txtNarration, 1, 1, 1, 5);
    grid->setColumnStretch(5, 1);
    return frame;
}

QWidget* frmJournalVoucher::BuildLineEntry(QWidget* parent)
{
    auto* frame = new QGroupBox(QStringLiteral("  ADD LINE"), parent);
    cmbAccount = MakeNamed<QComboBox>(frame, "cmbAccount");
    cmbAccount->setMinimumContentsLength(30);
    txtDr = MakeTextBox(frame, "txtDr");
    txtCr = MakeTextBox(frame, "txtCr");
    // Both amount boxes get the same start value, alignment and formatting when they lose the
    // focus.
    for (QLineEdit* box : {txtDr, txtCr}) {
        box->setText(kJvZero);
        box->setAlignment(Qt::AlignRight);
        // The pointer is captured by value: the loop variable is gone by the time the handler
        // runs.
        InputHelpers::InstallFocusHandler(box, [box](bool focused) {
            if (focused)
                return;
            // Text that is no amount stays as typed, so ADD can refuse it.
            if (const std::optional<Currency> amount = JvAmount(box->text()))
                box->setText(amount->Format());
        });
    }
    txtLineNarration = MakeTextBox(frame, "txtLineNarration");
    cmdAddLine = MakeButton(frame, "cmdAddLine", QStringLiteral("ADD"), true);
    auto* grid = new QGridLayout(frame);
    const QStringList titles{QStringLiteral("Account"), QStringLiteral("Debit"), QStringLiteral("Credit"),
                             QStringLiteral("Line Narration")};
    const QList<QWidget*> inputs{cmbAccount, txtDr, txtCr, txtLineNarration, cmdAddLine};
    // There are four titles for five inputs. The last input, the button at index 4, gets no label
    // above it.
    for (int i = 0; i < inputs.size(); ++i) {
        if (i < titles.size())
            grid->addWidget(new QLabel(titles[i], frame), 0, i);
        grid->addWidget(inputs[i], 1, i);
    }
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(3, 2);
    return frame;
}

QWidget* frmJournalVoucher::BuildLines(QWidget* parent)
{
    auto* frame = new QGroupBox(QStringLiteral("  LINES"), parent);
    lvwLines = MakeReportList(frame, "lvwLines",
                              {{QStringLiteral("#"), 600},
                               {QStringLiteral("Account"), 5000},
                               {QStringLiteral("Debit"), 1800},
                               {QStringLiteral("Credit"), 1800},
                               {QStringLiteral("Narration"), 2900}});
    cmdRemoveLine = MakeButton(frame, "cmdRemoveLine", QStringLiteral("REMOVE SELECTED LINE"));
    lblTotalDr = MakeLabel(frame, "lblTotalDr", kJvZero, 0, true);
    lblTotalCr = MakeLabel(frame, "lblTotalCr", kJvZero, 0, true);
    lblBalance = MakeLabel(frame, "lblBalance", QStringLiteral("BALANCED"), 0, true);
    auto* totals = new QHBoxLayout;
    totals->addWidget(cmdRemoveLine);
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Total:"), frame));
    totals->addWidget(lblTotalDr);
    totals->addSpacing(20);
    totals->addWidget(lblTotalCr);
    totals->addSpacing(20);
    totals->addWidget(lblBalance);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(lvwLines, 1);
    layout->addLayout(totals);
    return frame;
}

void frmJournalVoucher::InstallKeys()
{
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return OnPreviewKey(e); });
    // Enter moves on to the next field. The amount boxes have no key filter here, so a text that
    // is no amount is caught by ReadBox when the line is added.
    for (QLineEdit* box : {txtDr, txtCr, txtLineNarration, txtReference, txtNarration})
        InputHelpers::InstallKeyHandler(box, [this](QKeyEvent* e) { return InputHelpers::MoveNextOnEnter(this, e); });
}

bool frmJournalVoucher::OnPreviewKey(QKeyEvent* event)
{
    // The shortcuts are tried first, and the remaining keys go to upper-casing. They call the same
    // methods as the buttons.
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_F6:
        SaveRecord();
        return true;
    case Qt::Key_F2:
        NewRecord();
        return true;
    default:
        return InputHelpers::UpperCaseKeyPress(this, event);
    }
}

void frmJournalVoucher::LoadAccounts()
{
    cmbAccount->clear();
    // The account id is kept as the item's data, from which AddLine takes it; the name is for
    // display.
    for (const mdlVoucher::AccountRow& row : mdlVoucher::GetAllAccounts())
        cmbAccount->addItem(row.displayName, row.accountHeadId);
    cmbAccount->setCurrentIndex(cmbAccount->count() > 0 ? 0 : -1);
}

// Writes to `amount` only when the text is valid. Otherwise it warns, returns the focus to the box
// and selects the text, so that the next key typed replaces it.
bool frmJournalVoucher::ReadBox(QLineEdit* box, Currency* amount)
{
    QString reason;
    if (const std::optional<Currency> read = JvAmount(box->text(), &reason)) {
        *amount = *read;
        return true;
    }
    // A refusal that comes without a reason still gets a message.
    JvWarn(reason.isEmpty() ? QStringLiteral("Enter a valid amount") : reason);
    box->setFocus();
    box->selectAll();
    return false;
}

// Checks the account and both amounts before anything is stored. A refused line leaves m_lines and
// the boxes as they were.
void frmJournalVoucher::AddLine()
{
    if (cmbAccount->currentIndex() < 0) {
        JvWarn(QStringLiteral("Select an account"));
        cmbAccount->setFocus();
        return;
    }
    Currency debit, credit;
    // The credit box is read only if the debit box was valid, so the user sees one warning at a
    // time.
    if (!ReadBox(txtDr, &debit) || !ReadBox(txtCr, &credit))
        return;
    // An empty box reads as zero, so two empty boxes end up here as well.
    if (debit.IsZero() && credit.IsZero()) {
        JvWarn(QStringLiteral("Enter debit OR credit amount"));
        txtDr->setFocus();
        return;
    }
    // Neither amount can be negative after ReadBox. Together with the test above, this leaves
    // exactly one side greater than zero on each stored line.
    if (debit > Currency() && credit > Currency()) {
        JvWarn(QStringLiteral("Enter EITHER debit OR credit, not both"));
        return;
    }
    // The values are given in the order of JournalLine's members, so a change to that struct has
    // to be followed here.
    m_lines.append({cmbAccount->currentData().toInt(), 0, debit, credit, txtLineNarration->text()});
    RebuildList();
    txtDr->setText(kJvZero);
    txtCr->setText(kJvZero);
    txtLineNarration->clear();
    cmbAccount->setFocus();
}

void frmJournalVoucher::RemoveLine()
{
    QTreeWidgetItem* selected = lvwLines->currentItem();
    // A tree can keep a current item after its selection is gone, so the item must also be
    // selected before its line is removed.
    if (!selected || !selected->isSelected()) {
        JvWarn(QStringLiteral("Select a line to remove"));
        return;
    }
    // The row's position serves as the index into m_lines. This holds because RebuildList adds one
    // row per line in the same order; sorting the tree would remove the wrong line.
    m_lines.removeAt(lvwLines->indexOfTopLevelItem(selected));
    RebuildList();
}

void frmJournalVoucher::RebuildList()
{
    lvwLines->clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        const mdlVoucher::JournalLine& line = m_lines[i];
        // If no name comes back for the account, its id is shown so that the row can still be told
        // apart.
        const QString account = mdlVoucher::GetAccountDisplayName(line.accountHeadId);
        auto* item = new QTreeWidgetItem({QString::number(i + 1),
                                          account.isEmpty() ? QString::number(line.accountHeadId) : account,
                                          JvAmountCell(line.debit), JvAmountCell(line.credit), line.narration.value_or(QString())});
        // Columns 2 and 3 are Debit and Credit, counted from 0 in the headers set by BuildLines.
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        lvwLines->addTopLevelItem(item);
    }
    RefreshTotals();
}

void frmJournalVoucher::RefreshTotals()
{
    Currency debit, credit;
    for (const mdlVoucher::JournalLine& line : m_lines) {
        debit += line.debit;
        credit += line.credit;
    }
    lblTotalDr->setText(debit.Format());
    lblTotalCr->setText(credit.Format());
    // Keeps its sign: debits of 150 against credits of 100 give 50, and the reverse gives -50.
    // Testing the difference and its negative against the tolerance covers both directions.
    const Currency difference = debit - credit;
    // Comes first because zero against zero would otherwise be shown as BALANCED.
    if (debit.IsZero() && credit.IsZero()) {
        lblBalance->setText(QStringLiteral("EMPTY"));
        JvSetColour(lblBalance, QColor(85, 85, 85));
    } else if (difference >= kJvTolerance || -difference >= kJvTolerance) {
        lblBalance->setText(QStringLiteral("DIFF: ") + difference.Format());
        JvSetColour(lblBalance, QColor(0, 0, 204));
    } else {
        lblBalance->setText(QStringLiteral("BALANCED"));
        JvSetColour(lblBalance, QColor(51, 102, 0));
    }
}

void frmJournalVoucher::SaveRecord()
{
    if (!mdlPermission::IsActionAllowed(QStringLiteral("JOURNAL_VOUCHER_CREATE"))) {
        JvWarn(QStringLiteral("Access Denied"));
        return;
    }
    // The form itself checks only the number of lines. The state in lblBalance is for display and
    // is not consulted here, so the lines go to SaveJournalVoucher whatever it shows.
    if (m_lines.size() < 2) {
        JvWarn(QStringLiteral("Add at least 2 lines (debit + credit)"));
        return;
    }
    QString error;
    // Only the day matters for the voucher, so the time is fixed at midnight.
    const int id = mdlVoucher::SaveJournalVoucher(QDateTime(dtpDate->date(), QTime(0, 0)), txtReference->text(),
                                                  txtNarration->text(), m_lines, &error);
    // An id of 0 means that the save failed. The lines stay in place so that the voucher can be
    // corrected and saved again.
    if (id == 0) {
        MsgBox(QStringLiteral("Save failed: ") + error, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    MsgBox(QStringLiteral("Journal voucher saved successfully."), MsgButtons::OK, MsgIcon::Information);
    // The voucher is already stored at this point, so answering No skips only the printing. The
    // print data is built from the saved id, not from the fields of the form.
    if (MsgBox(QStringLiteral("Print voucher now?"), MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Print"))
        == MsgResult::Yes)
        mdlPrintEngine::PrintDocument(QStringLiteral("VOUCHER"), QStringLiteral("A4"),
                                      mdlVoucherPrintData::BuildVoucherPrintData(id));
    NewRecord();
}

// Drops the lines entered so far and resets the header and the line boxes. The account chosen in
// the combo is kept.
void frmJournalVoucher::NewRecord()
{
    txtVoucherNo->setText(kJvAuto);
    dtpDate->setDate(QDate::currentDate());
    txtReference->clear();
    txtNarration->clear();
    txtLineNarration->clear();
    txtDr->setText(kJvZero);
    txtCr->setText(kJvZero);
    m_lines.clear();
    // Has to come after m_lines is cleared: it then empties the list and, through RefreshTotals,
    // sets the totals to zero and the state to EMPTY.
    RebuildList();
    cmbAccount->setFocus();
}
