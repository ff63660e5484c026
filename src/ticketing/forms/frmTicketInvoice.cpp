/*
 * Edits one ticket invoice at a time: the header is saved first, then ticket lines are typed into
 * the embedded ticket tab, and hotel, car and service lines into dialogs. mInvoiceID tells which
 * invoice is on show (0 before its first save) and mEditItemID which ticket line the tab will
 * overwrite (0 for a new one). A saved line leads to CommitAfterLine, which commits the whole
 * invoice and reads it back, so header and list show what is stored. Handlers check for an invoice
 * and for rights themselves, because function keys reach some of them without a button.
 */
#include "frmTicketInvoice.h"
#include "frmTicketFormParts.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "fraTicketLine.h"
#include "frmBookingLineBase.h"
#include "frmTicketSettlement.h"
#include "notify/mdlDirectSend.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlTicketInvoicePrintData.h"
#include "services/mdlPermission.h"
#include "ticketing/mdlTicketCommit.h"
#include "ticketing/mdlTicketInvoice.h"
#include "ticketing/mdlTicketInvoiceRead.h"
#include "ticketing/mdlTicketItem.h"
#include "ticketing/mdlTicketLineDelete.h"
#include "ticketing/mdlTicketLines.h"
#include "ticketing/mdlTicketVoid.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/TypedWork.h"
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmTicketInvoice);

// ShowInvoiceTab compares against these two words; with another value both pages would be hidden.
const QString kMaster = QStringLiteral("MASTER");
const QString kTicket = QStringLiteral("TICKET");
using TicketFormParts::kCrLf;

// A label of the tab strip acts as a button.
class LabelClick : public QObject {
public:
    // The label is the parent of its filter, so the filter lives exactly as long as the label and
    // nobody has to keep a pointer to it.
    LabelClick(QLabel* label, std::function<void()> action) : QObject(label), m_action(std::move(action))
    {
        label->installEventFilter(this);
        label->setCursor(Qt::PointingHandCursor);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The event type is tested before the cast, because only then is the event known to be a
        // mouse event. Returning false lets the label go on handling the event itself.
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_action();
        return false;
    }

private:
    std::function<void()> m_action;
};

// Makes a strip label in the inactive look. Only Master and Ticket are restyled later by
// ShowTabActive; the labels that merely start an action stay grey.
QLabel* TabLabel(QWidget* parent, const char* name, const QString& text, std::function<void()> action)
{
    auto* label = MakeLabel(parent, name, text, 0, true);
    label->setStyleSheet(QStringLiteral("background: rgb(208,208,208); color: rgb(80,80,80); padding: 4px;"));
    new LabelClick(label, std::move(action));
    return label;
}

// The inactive colours repeat those of TabLabel, so that a page tab left behind looks like the
// labels beside it; a change belongs in both.
void ShowTabActive(QLabel* label, bool active)
{
    label->setStyleSheet(active ? QStringLiteral("background: rgb(255,255,255); color: rgb(0,51,102); padding: 4px;")
                                : QStringLiteral("background: rgb(208,208,208); color: rgb(80,80,80); padding: 4px;"));
}

// A booking line has a word in brackets in the ticket number column; a line of another type shows
// its ticket number.
QString LineTicketCell(const mdlTicketInvoiceRead::Line& line)
{
    if (line.itemType == QLatin1String("HOTEL"))
        return QStringLiteral("(Hotel)");
    if (line.itemType == QLatin1String("CAR"))
        return QStringLiteral("(Car)");
    if (line.itemType == QLatin1String("SERVICE"))
        return QStringLiteral("(Service)");
    return line.ticketNo;
}

// The comparison is exact, so the type has to arrive in capitals.
bool IsBookingLine(const QString& itemType)
{
    return itemType == QLatin1String("HOTEL") || itemType == QLatin1String("CAR") || itemType == QLatin1String("SERVICE");
}

} // namespace

// Builds the tab strip, toolbar, header page, ticket page and line list, wires them, and loads the
// lists only for an admitted user. The toolbar and both pages must exist before Load, which
// switches buttons and fills combos through the members set while building.
frmTicketInvoice::frmTicketInvoice(QWidget* parent)
    : GuardedForm(QStringLiteral("frmTicketInvoice"), QStringLiteral(" Ticket Invoice"), parent)
{
    QGroupBox* main = MakeMainFrame();
    auto* fraTabs = MakeNamed<QFrame>(main, "fraTabs");
    // The action uses both pages, which are created further down; it runs only on a click, when
    // they exist.
    lblTabMaster = TabLabel(fraTabs, "lblTabMaster", QStringLiteral("  Master  "), [this] { ShowInvoiceTab(kMaster); });
    lblTabTicket = TabLabel(fraTabs, "lblTabTicket", QStringLiteral("  Ticket  "), [this] { ShowInvoiceTab(kTicket); });
    auto* tabRow = new QHBoxLayout(fraTabs);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->addWidget(lblTabMaster);
    tabRow->addWidget(lblTabTicket);
    // This label and Services have no page of their own: a click starts a dialog, and the page on
    // show stays where it is.
    tabRow->addWidget(TabLabel(fraTabs, "lblTabHotel", QStringLiteral("  Hotel / Car (V9.7) "),
                               [this] { AddBookingLine(true); }));
    tabRow->addWidget(TabLabel(fraTabs, "lblTabService", QStringLiteral("  Services (V9.7)  "),
                               [this] { AddBookingLine(false); }));
    tabRow->addWidget(TabLabel(fraTabs, "lblTabAdjust", QStringLiteral("  Adjustment (V9.7) "), [] {
        FormPrompts::Inform(QStringLiteral("Adjustment is part of a future release."));
    }));
    tabRow->addStretch(1);

    auto* page = new QVBoxLayout(main);
    page->addWidget(fraTabs);
    page->addWidget(BuildToolbar(main));
    fraMaster = BuildMaster(main);
    fraTicketTab = new fraTicketLine(main);
    page->addWidget(fraMaster);
    page->addWidget(fraTicketTab);
    lvwItems = MakeReportList(main, "lvwItems");
    page->addWidget(lvwItems, 1);

    connect(fraTicketTab->cmdAddItem, &QPushButton::clicked, this, &frmTicketInvoice::AddItem);
    // The id is dropped with the boxes. If it were kept, the next line typed would overwrite the
    // one opened for editing before.
    connect(fraTicketTab->cmdClearItem, &QPushButton::clicked, this, [this] {
        mEditItemID = 0;
        fraTicketTab->Clear();
    });
    connect(fraTicketTab->cmdDeleteLine, &QPushButton::clicked, this, &frmTicketInvoice::DeleteLine);
    connect(lvwItems, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) { EditLine(row); });
    for (QLineEdit* box : {fraTicketTab->txtTax, fraTicketTab->txtDiscount})
        InputHelpers::InstallKeyRule(box, InputHelpers::FilterDecimalKey);
    PreviewKeys([this](QKeyEvent* e) { return OnPreviewKey(e); });
    // The customer, airline and supplier chosen are the invoice being typed as much as its boxes.
    TypedWork::CountChoicesAsWork(this);

    // A user who is not admitted gets no lists: Load, which reads the customers and fills the
    // ticket tab, does not run.
    if (!Admit(QStringLiteral("TICKET_INVOICE_VIEW")))
        return;
    Load();
}

// Makes the command row. Settlement, Email, Print and Delete are members because
// SetInvoiceCommandsEnabled switches them; Save, New and Cancel work with or without a stored
// invoice and stay local.
QWidget* frmTicketInvoice::BuildToolbar(QWidget* parent)
{
    auto* fraToolbar = MakeNamed<QFrame>(parent, "fraToolbar");
    auto* cmdSave = MakeButton(fraToolbar, "cmdSave", QStringLiteral("Save"), true);
    cmdSettlement = MakeButton(fraToolbar, "cmdSettlement", QStringLiteral("Settlement"));
    cmdEmail = MakeButton(fraToolbar, "cmdEmail", QStringLiteral("Email"));
    cmdPrint = MakeButton(fraToolbar, "cmdPrint", QStringLiteral("Print"));
    cmdDelete = MakeButton(fraToolbar, "cmdDelete", QStringLiteral("Delete"));
    auto* cmdNew = MakeButton(fraToolbar, "cmdNew", QStringLiteral("New"));
    auto* cmdCancel = MakeButton(fraToolbar, "cmdCancel", QStringLiteral("Cancel"));
    lblFormTitle = MakeLabel(fraToolbar, "lblFormTitle", QStringLiteral("TICKET INVOICE"), 12, true);
    auto* row = new QHBoxLayout(fraToolbar);
    row->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {cmdSave, cmdSettlement, cmdEmail, cmdPrint, cmdDelete, cmdNew, cmdCancel})
        row->addWidget(button);
    row->addStretch(1);
    row->addWidget(lblFormTitle);
    connect(cmdSave, &QPushButton::clicked, this, &frmTicketInvoice::Save);
    connect(cmdSettlement, &QPushButton::clicked, this, &frmTicketInvoice::OpenSettlement);
    connect(cmdEmail, &QPushButton::clicked, this, &frmTicketInvoice::Email);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTicketInvoice::Print);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTicketInvoice::DeleteInvoice);
    connect(cmdNew, &QPushButton::clicked, this, &frmTicketInvoice::NewInvoice);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    return fraToolbar;
}

QWidget* frmTicketInvoice::BuildMaster(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraMaster");
    // The number is drawn at the header's save; one typed here with Enter opens that invoice.
    txtDocNo = MakeTextBox(frame, "txtDocNo");
    dtpDocDate = MakeDatePicker(frame, "dtpDocDate");
    cmbCustomer = MakeNamed<QComboBox>(frame, "cmbCustomer");
    txtReference = MakeTextBox(frame, "txtReference");
    txtNarration = MakeTextBox(frame, "txtNarration");
    txtFootnote = MakeTextBox(frame, "txtFootnote");
    chkPrePrinted = MakeNamed<QCheckBox>(frame, "chkPrePrinted", QStringLiteral("Pre-Printed Paper"));
    lblStatusBadge = MakeLabel(frame, "lblStatusBadge", {}, 11, true);
    // A form without a stored invoice counts as a draft from the start.
    TicketFormParts::ShowStatus(lblStatusBadge, mdlTicketInvoice::kDraft);
    const std::pair<const char*, QWidget*> fields[] = {
        {"Document No:", txtDocNo}, {"Document Date:", dtpDocDate}, {"Customer:", cmbCustomer},
        {"Reference:", txtReference}, {"Narration:", txtNarration}, {"Footnote:", txtFootnote}};
    auto* grid = new QGridLayout(frame);
    // The bound has to equal the number of entries in `fields`.
    for (int i = 0; i < 6; ++i) {
        // Two fields go on each row, each taking a label cell and a box cell: entry 3, Reference,
        // has its label in row 1, column 2 and its box in column 3.
        grid->addWidget(new QLabel(QString::fromLatin1(fields[i].first), frame), i / 2, (i % 2) * 2);
        grid->addWidget(fields[i].second, i / 2, (i % 2) * 2 + 1);
    }
    // The six fields fill rows 0 to 2, so row 3 is the first free one.
    grid->addWidget(chkPrePrinted, 3, 1);
    grid->addWidget(lblStatusBadge, 3, 3, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return frame;
}

// Brings the form to its starting state: no invoice, list columns set, combos filled, today's date
// and the Master page. NewInvoice later resets the entries without reading the customer list
// again.
void frmTicketInvoice::Load()
{
    mInvoiceID = 0;
    mEditItemID = 0;
    SetReportColumns(lvwItems, {{QStringLiteral("#"), 400},
                                {QStringLiteral("Type"), 800},
                                {QStringLiteral("Ticket No"), 1400},
                                {QStringLiteral("Passenger"), 2400},
                                {QStringLiteral("Sector"), 1100},
                                {QStringLiteral("Cost"), 1100},
                                {QStringLiteral("Profit"), 1000},
                                {QStringLiteral("Selling"), 1200},
                                {QStringLiteral("Status"), 900}});
    TicketFormParts::FillItems(cmbCustomer, mdlTicketInvoiceRead::ListParties(mdlTicketInvoiceRead::PartyRole::Customer));
    fraTicketTab->FillLists();
    fraTicketTab->Clear();
    dtpDocDate->setDate(QDate::currentDate());
    SetInvoiceCommandsEnabled(false);
    ShowInvoiceTab(kMaster);
}

// Puts another stored invoice on show. mInvoiceID changes first, so that whatever the user does
// next acts on this invoice; LoadInvoiceHeader alone serves to refresh the one already shown.
void frmTicketInvoice::LoadInvoice(int invoiceID)
{
    mInvoiceID = invoiceID;
    LoadInvoiceHeader(invoiceID);
    SetInvoiceCommandsEnabled(true);
}

// Shows one page and hides the other. The line list lies outside both pages and stays visible.
void frmTicketInvoice::ShowInvoiceTab(const QString& tab)
{
    mCurrentTab = tab;
    fraMaster->setVisible(tab == kMaster);
    fraTicketTab->setVisible(tab == kTicket);
    ShowTabActive(lblTabMaster, tab == kMaster);
    ShowTabActive(lblTabTicket, tab == kTicket);
}

// Reads header and lines of an invoice back into the form. When the header cannot be read it
// returns early and leaves boxes and list as they are.
void frmTicketInvoice::LoadInvoiceHeader(int invoiceID)
{
    const std::optional<mdlTicketInvoiceRead::Header> header = mdlTicketInvoiceRead::LoadHeader(invoiceID);
    if (!header)
        return;
    txtDocNo->setText(header->documentNo);
    // QDateEdit ignores an invalid date, so without this fallback the date of the invoice shown
    // before would stay in the box.
    dtpDocDate->setDate(header->documentDate.isValid() ? header->documentDate : QDate::currentDate());
    txtReference->setText(header->referenceNo);
    txtNarration->setText(header->narration);
    txtFootnote->setText(header->footnote);
    chkPrePrinted->setChecked(header->prePrinted);
    // A customer who is not in the list leaves the combo without a selection, and Save then asks
    // for one.
    TicketFormParts::SelectEntryByID(cmbCustomer, header->customerPartyID);
    TicketFormParts::ShowStatus(lblStatusBadge, header->status);
    lblFormTitle->setText(QStringLiteral("Invoice ") + header->documentNo);
    LoadItems(invoiceID);
}

// Fills the line list afresh. It is emptied before the read, so a failed read or an id below 1
// leaves an empty list and not the lines of another invoice.
void frmTicketInvoice::LoadItems(int invoiceID)
{
    lvwItems->clear();
    if (invoiceID < 1)
        return;
    QList<mdlTicketInvoiceRead::Line> lines;
    QString error;
    if (!mdlTicketInvoiceRead::LoadLines(invoiceID, &lines, &error)) {
        FormPrompts::Warn(QStringLiteral("LoadItems Error: ") + error);
        return;
    }
    int number = 0;
    for (const mdlTicketInvoiceRead::Line& line : lines) {
        // Booking lines have their remarks in the Passenger column and leave Sector blank.
        const bool booking = IsBookingLine(line.itemType);
        // Given the list as parent, the row adds itself to it and is owned by it. The number shown
        // is only the position, counted from 1.
        auto* row = new QTreeWidgetItem(lvwItems, {QString::number(++number), line.itemType, LineTicketCell(line),
                                                   booking ? line.remarks : line.paxName, booking ? QString() : line.sector,
                                                   line.cost.Format(), line.profit.Format(), line.selling.Format(),
                                                   line.status});
        // The item id is kept behind the first cell; DeleteLine and EditLine find the line by it
        // and not by the number shown.
        row->setData(0, Qt::UserRole, line.itemID);
        // Cost, Profit and Selling, by their places in the column list set in Load.
        for (int column : {5, 6, 7})
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Switches the commands that need a stored invoice. Turning them off also shows DRAFT; turning
// them on leaves the badge alone, because LoadInvoiceHeader has set it from the stored status.
void frmTicketInvoice::SetInvoiceCommandsEnabled(bool enabled)
{
    for (QPushButton* button : {cmdSettlement, cmdPrint, cmdEmail, cmdDelete})
        button->setEnabled(enabled);
    if (!enabled)
        TicketFormParts::ShowStatus(lblStatusBadge, mdlTicketInvoice::kDraft);
}

// Handles the form's keys and returns true for those it acted on. F6, F7 and F9 work wherever the
// focus is; F4 and Enter depend on the control that has it.
bool frmTicketInvoice::OnPreviewKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F6:
        Save();
        return true;
    case Qt::Key_F7:
        Print();
        return true;
    case Qt::Key_F9:
        // The key follows the button's state, and counts as handled even when the button is off.
        if (cmdSettlement->isEnabled())
            OpenSettlement();
        return true;
    default:
        break;
    }
    QWidget* focused = focusWidget();
    // Both controls compared are combo boxes, which is what makes the cast below valid. F4
    // elsewhere falls through to the Enter test and is returned unhandled.
    if (event->key() == Qt::Key_F4 && (focused == cmbCustomer || focused == fraTicketTab->cmbSupplier)) {
        SearchPickers::PickPartyIntoCombo(static_cast<QComboBox*>(focused),
                                          focused == cmbCustomer ? QStringLiteral("CUSTOMER") : QStringLiteral("SUPPLIER"));
        return true;
    }
    if (!InputHelpers::IsEnter(event))
        return false;
    // Enter in the narration saves the header, as F6 does.
    if (focused == txtNarration) {
        Save();
        return true;
    }
    if (focused == txtDocNo)
        return OpenTypedInvoice();
    // These two amounts go through a number check on Enter, in addition to the key filter
    // installed in the constructor.
    if (focused == fraTicketTab->txtTax || focused == fraTicketTab->txtDiscount)
        return InputHelpers::RequireNumericOnEnter(this, static_cast<QLineEdit*>(focused), event);
    // Matched by object name, so renaming one of these controls would silently end its move on
    // Enter.
    const QStringList movesOn{QStringLiteral("txtReference"), QStringLiteral("txtTicketNo"), QStringLiteral("txtPaxName"),
                              QStringLiteral("txtMarketFare"), QStringLiteral("cmbCustomer"),
                              QStringLiteral("cmbSupplier")};
    // focusWidget() can be null, hence the test before the name is read.
    return focused && movesOn.contains(focused->objectName()) && InputHelpers::MoveNextOnEnter(this, event);
}

// Saves the header only, for a new invoice as well as a stored one; lines are saved by AddItem or
// by their dialogs. Customer and date are checked before rights, and the control at fault gets the
// focus.
void frmTicketInvoice::Save()
{
    if (cmbCustomer->currentIndex() < 0) {
        FormPrompts::Warn(QStringLiteral("Please select a customer"));
        cmbCustomer->setFocus();
        return;
    }
    if (!dtpDocDate->date().isValid()) {
        FormPrompts::Warn(QStringLiteral("Invalid document date"));
        dtpDocDate->setFocus();
        return;
    }
    // Id 0 means a first save, which needs the right to create; a later save needs the right to
    // edit.
    if (!FormPrompts::Allowed(mInvoiceID == 0 ? QStringLiteral("TICKET_INVOICE_CREATE")
                                              : QStringLiteral("TICKET_INVOICE_EDIT")))
        return;
    QString message;
    // The document number typed in the box is not passed on. The customer is passed as the id
    // FillItems stored behind the combo entry.
    if (!mdlTicketInvoice::SaveTicketInvoiceHeader(mInvoiceID,
                                                   {.customerPartyID = cmbCustomer->currentData().toInt(),
                                                    .documentDate = dtpDocDate->date(),
                                                    .referenceNo = txtReference->text(),
                                                    .narration = txtNarration->text(),
                                                    .footnote = txtFootnote->text(),
                                                    .prePrinted = chkPrePrinted->isChecked()},
                                                   message)) {
        MsgBox(QStringLiteral("Save failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // Relies on mInvoiceID holding the stored invoice's id by now, also after a first save. The
    // read brings the document number and status into the form.
    LoadInvoiceHeader(mInvoiceID);
    SetInvoiceCommandsEnabled(true);
    FormPrompts::Inform(QStringLiteral("Invoice header saved.") + kCrLf + kCrLf
                        + QStringLiteral("Now add items via Ticket, Hotel, Car, or Service tab. ")
                        + QStringLiteral("An invoice can have any combination of these."));
}

void frmTicketInvoice::OpenSettlement()
{
    if (mInvoiceID == 0) {
        FormPrompts::Warn(QStringLiteral("No invoice selected"));
        return;
    }
    frmTicketSettlement::ShowFor(mInvoiceID, this);
    // Read again after the settlement screen, so that a status changed there shows on the badge.
    LoadInvoiceHeader(mInvoiceID);
}

// Sends the selected customer a short text about the invoice. Without an invoice it returns
// without a word, since its only way in is a button that is off in that state.
void frmTicketInvoice::Email()
{
    if (mInvoiceID == 0 || !FormPrompts::Allowed(QStringLiteral("TICKET_EMAIL")))
        return;
    const std::optional<mdlTicketInvoiceRead::Contact> customer
        = mdlTicketInvoiceRead::PartyContact(cmbCustomer->currentData().toInt());
    // A customer who cannot be found and one without an address get the same warning.
    if (!customer || customer->email.isEmpty()) {
        FormPrompts::Warn(QStringLiteral("Customer has no email on file."));
        return;
    }
    const QString number = txtDocNo->text();
    // The message carries no file: it gives the invoice's number and date in its text.
    const QString body = QStringLiteral("Dear ") + customer->name + QStringLiteral(",") + kCrLf + kCrLf
                         + QStringLiteral("This is to let you know about your ticket invoice.") + kCrLf + kCrLf
                         + QStringLiteral("Invoice No: ") + number + kCrLf + QStringLiteral("Date: ")
                         + dtpDocDate->date().toString(QStringLiteral("dd/MM/yyyy")) + kCrLf + kCrLf
                         + QStringLiteral("Thank you for your business.");
    QString result;
    if (mdlDirectSend::SendTenantEmail(customer->email, QStringLiteral("Your Ticket Invoice - ") + number, body,
                                       QStringLiteral("TICKET_INVOICE"), customer->name, &result))
        FormPrompts::Inform(QStringLiteral("Invoice emailed to ") + customer->email);
    else
        MsgBox(QStringLiteral("Email failed: ") + result, MsgButtons::OK, MsgIcon::Critical);
}

// Prints the stored invoice, not unsaved entries in the boxes. F7 calls it even while the button
// is off, so a missing invoice gets a message here.
void frmTicketInvoice::Print()
{
    if (mInvoiceID == 0) {
        FormPrompts::Warn(QStringLiteral("Save the invoice first."));
        return;
    }
    if (!FormPrompts::Allowed(QStringLiteral("TICKET_PRINT")))
        return;
    QString error;
    const std::optional<mdlTicketInvoiceRead::Summary> invoice = mdlTicketInvoiceRead::FindInvoice(mInvoiceID, &error);
    if (!invoice) {
        // No invoice and no error text means the read worked but found nothing; with a text, the
        // read itself failed and that text is shown.
        MsgBox(error.isEmpty() ? QStringLiteral("Document not found. Nothing to print.") : error);
        return;
    }
    // The amount paid comes from the summary just read.
    mdlPrintEngine::PrintDocument(QStringLiteral("TICKET"), QStringLiteral("A4"),
                                  mdlTicketInvoicePrintData::BuildTicketInvoicePrintData(mInvoiceID, invoice->Paid()));
}

// Opens the invoice whose number was typed and confirmed with Enter. It returns true on every
// path, so this Enter is treated as handled whether an invoice was found or not.
bool frmTicketInvoice::OpenTypedInvoice()
{
    const QString number = txtDocNo->text().trimmed();
    // The number on show is read from the store, because the box may already hold a different one
    // typed over it.
    const std::optional<mdlTicketInvoiceRead::Summary> shown =
        mInvoiceID > 0 ? mdlTicketInvoiceRead::FindInvoice(mInvoiceID) : std::nullopt;
    // Nothing typed, or the number of the invoice on show: Enter moves on.
    if (number.isEmpty() || (shown && shown->documentNo.compare(number, Qt::CaseInsensitive) == 0)) {
        InputHelpers::FocusNextControl(this);
        return true;
    }
    QString error;
    const std::optional<mdlTicketInvoiceRead::Summary> found = mdlTicketInvoiceRead::FindInvoiceByNo(number, &error);
    if (!found) {
        FormPrompts::Warn(error.isEmpty() ? QStringLiteral("Invoice %1 not found.").arg(number) : error);
        // The number is selected so that the next typing replaces it; the invoice on show stays
        // open.
        txtDocNo->selectAll();
        return true;
    }
    // A line being edited belongs to the invoice that was open. If its id were kept, AddItem would
    // save that line together with the id of the invoice opened now.
    fraTicketTab->Clear();
    mEditItemID = 0;
    LoadInvoice(found->invoiceID);
    return true;
}

// Empties the form for the next invoice, from the New button or after a void. Both ids go back to
// 0, so the next save creates an invoice and the next ticket line is a new one.
void frmTicketInvoice::NewInvoice()
{
    mInvoiceID = 0;
    mEditItemID = 0;
    for (QLineEdit* box : {txtDocNo, txtReference, txtNarration, txtFootnote})
        box->clear();
    chkPrePrinted->setChecked(false);
    dtpDocDate->setDate(QDate::currentDate());
    // No customer is preselected, so Save insists on a choice.
    cmbCustomer->setCurrentIndex(-1);
    lvwItems->clear();
    lblFormTitle->setText(QStringLiteral("Invoice"));
    fraTicketTab->Clear();
    SetInvoiceCommandsEnabled(false);
    ShowInvoiceTab(kMaster);
    cmbCustomer->setFocus();
}

// Voids the invoice with the reason "Manual delete" after a confirmation. A failed void leaves it
// on show.
void frmTicketInvoice::DeleteInvoice()
{
    if (mInvoiceID == 0 || !FormPrompts::Allowed(QStringLiteral("TICKET_INVOICE_DELETE")))
        return;
    if (MsgBox(QStringLiteral("Delete this invoice? This will reverse all ledger entries."), MsgButtons::YesNo,
               MsgIcon::Exclamation)
        != MsgResult::Yes)
        return;
    QString message;
    if (!mdlTicketVoid::VoidTicketInvoice(mInvoiceID, mdlTicketInvoice::kVoided, QStringLiteral("Manual delete"), message)) {
        MsgBox(QStringLiteral("Delete failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Invoice voided successfully."));
    // Clears mInvoiceID, so no command can still act on the voided invoice from here.
    NewInvoice();
}

// Tells whether a booking line may be added, and shows the first reason against it. AddItem does
// not use it, because it may also be changing an existing line and has the boxes to check.
bool frmTicketInvoice::MayAddLine(const QString& noHeaderText)
{
    if (mInvoiceID == 0) {
        FormPrompts::Warn(noHeaderText);
        return false;
    }
    // True asks for the right to add, the same value AddItem passes when mEditItemID is 0. The
    // invoice itself is asked only when the rights raise no objection.
    QString refusal = mdlTicketLines::RightsRefusal(true);
    if (refusal.isEmpty())
        refusal = mdlTicketInvoice::LineChangeRefusal(mInvoiceID);
    if (refusal.isEmpty())
        return true;
    FormPrompts::Warn(refusal);
    return false;
}

// Commits the invoice after a line was saved and returns whether that worked, so that AddItem
// confirms only a success.
bool frmTicketInvoice::CommitAfterLine()
{
    QString message;
    const bool committed = mdlTicketCommit::CommitTicketInvoice(mInvoiceID, message);
    // Read again even when the commit failed: the line is already stored by then and has to appear
    // in the list. It comes before the message, so the user sees the current state behind it.
    LoadInvoiceHeader(mInvoiceID);
    if (!committed)
        MsgBox(QStringLiteral("Commit failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
    return committed;
}

// Saves the ticket tab as a new line or, with mEditItemID set, over the line opened by EditLine,
// then commits the invoice. Every refusal before the save leaves the typed entry in place.
void frmTicketInvoice::AddItem()
{
    if (mInvoiceID == 0) {
        FormPrompts::Warn(QStringLiteral("Save invoice header first (Save button on toolbar)."));
        ShowInvoiceTab(kMaster);
        return;
    }
    if (!fraTicketTab->CheckEntry())
        return;
    // The argument is true for a new line and false for a changed one, so each is held to its own
    // right.
    const QString denied = mdlTicketLines::RightsRefusal(mEditItemID == 0);
    if (!denied.isEmpty()) {
        FormPrompts::Warn(denied);
        return;
    }
    const QVariantMap fields = fraTicketTab->Fields();
    // The airline would be owed for one ticket twice.
    const QString ticketNo = fields.value(QStringLiteral("TicketNo")).toString().trimmed();
    // The question appears only when other invoices carry the number. Answering no returns with
    // the boxes unchanged, so the number can be corrected.
    if (const QString others = mdlTicketItem::InvoicesIssuing(ticketNo, mEditItemID);
        !others.isEmpty()
        && !FormPrompts::Ask(QStringLiteral("Ticket Already Issued"),
                             QStringLiteral("Ticket number %1 is already issued on %2.\nTake it on this invoice too?")
                                 .arg(ticketNo, others)))
        return;
    QString message;
    if (!mdlTicketItem::SaveTicketItem(mEditItemID, mInvoiceID, fields, message)) {
        MsgBox(QStringLiteral("Add item failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // Reset before the commit, because the line is stored whatever the commit answers; what is
    // typed next starts a new line.
    mEditItemID = 0;
    fraTicketTab->Clear();
    if (CommitAfterLine())
        FormPrompts::Inform(QStringLiteral("Ticket item added to invoice."));
}

// Marks the selected line as deleted, on a draft invoice only. Selection, right, status and the
// user's confirmation are checked in that order, and the first that fails ends it.
void frmTicketInvoice::DeleteLine()
{
    QTreeWidgetItem* row = lvwItems->currentItem();
    if (!row) {
        FormPrompts::Inform(QStringLiteral("Please select a line to delete."));
        return;
    }
    const int itemID = row->data(0, Qt::UserRole).toInt();
    if (itemID < 1) {
        FormPrompts::Warn(QStringLiteral("Invalid selection."));
        return;
    }
    if (!mdlPermission::IsActionAllowed(QStringLiteral("TICKET_LINE_DELETE"))) {
        FormPrompts::Warn(QStringLiteral("You don't have permission to delete line items."));
        return;
    }
    // The status is read anew and not taken from the badge, because it may have changed since the
    // invoice was shown.
    const std::optional<mdlTicketInvoiceRead::Header> header = mdlTicketInvoiceRead::LoadHeader(mInvoiceID);
    const QString status = header ? header->status.toUpper() : mdlTicketInvoice::kDraft;
    if (status != mdlTicketInvoice::kDraft) {
        FormPrompts::Warn(QStringLiteral("Cannot delete line from invoice with status '") + status + QStringLiteral("'.")
                          + kCrLf + kCrLf + QStringLiteral("Only DRAFT invoices allow line deletion.") + kCrLf
                          + QStringLiteral("To remove a line from a posted invoice, you must VOID the invoice and "
                                           "create a new one."));
        return;
    }
    if (MsgBox(QStringLiteral("Delete this line item?") + kCrLf + kCrLf + row->text(0) + QStringLiteral(" - ")
                   + row->text(1) + kCrLf + kCrLf
                   + QStringLiteral("The line will be marked as deleted but kept for audit trail."),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Confirm Delete"))
        != MsgResult::Yes)
        return;
    // The deletion is already confirmed here, so whatever this box returns, an empty text
    // included, is passed on as the reason.
    const QString reason = InputBox(QStringLiteral("Reason for deletion (optional):"), QStringLiteral("Delete Reason"));
    QString message;
    if (!mdlTicketLineDelete::DeleteTicketItem(itemID, reason, message)) {
        MsgBox(QStringLiteral("Delete failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Line deleted successfully."));
    // Only the list is read again; the header boxes keep what is typed in them.
    LoadItems(mInvoiceID);
}

// Opens the double-clicked line where its type is edited: booking lines in their dialogs, all
// others in the ticket tab.
void frmTicketInvoice::EditLine(QTreeWidgetItem* row)
{
    const int itemID = row ? row->data(0, Qt::UserRole).toInt() : 0;
    if (itemID < 1)
        return;
    QString error;
    const std::optional<db::Recordset> line = mdlTicketInvoiceRead::LoadLine(itemID, &error);
    if (!line || line->Eof())
        return;
    // TICKET is given as the fallback type, and the capitals make the comparisons below
    // independent of how the type was stored.
    const QString itemType = line->Text(QStringLiteral("ItemType"), QStringLiteral("TICKET")).toUpper();
    if (itemType == QLatin1String("HOTEL"))
        return RunLineDialog(QStringLiteral("frmHotelLineEntry"), itemID);
    if (itemType == QLatin1String("CAR"))
        return RunLineDialog(QStringLiteral("frmCarLineEntry"), itemID);
    if (itemType == QLatin1String("SERVICE"))
        return RunLineDialog(QStringLiteral("frmServiceLineEntry"), itemID);
    // From here AddItem overwrites this line, until a save, Clear, New or another invoice sets the
    // id back to 0.
    mEditItemID = itemID;
    fraTicketTab->ShowLine(*line);
    ShowInvoiceTab(kTicket);
}

// Adds a hotel or car line (true) or a service line (false) to the stored invoice. The checks come
// first, so nobody fills in a dialog for a line that would be refused.
void frmTicketInvoice::AddBookingLine(bool hotelOrCar)
{
    if (!MayAddLine(hotelOrCar ? QStringLiteral("Save the invoice header first before adding hotel lines.")
                               : QStringLiteral("Save the invoice header first before adding service lines.")))
        return;
    if (!hotelOrCar)
        return RunLineDialog(QStringLiteral("frmServiceLineEntry"), 0);
    const MsgResult choice = MsgBox(QStringLiteral("HOTEL line item:") + kCrLf + kCrLf
                                        + QStringLiteral("YES = Add Hotel booking") + kCrLf
                                        + QStringLiteral("NO  = Add Car rental") + kCrLf
                                        + QStringLiteral("CANCEL = Stay on this tab"),
                                    MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Select Line Type"));
    // Yes opens the hotel dialog and No the car dialog; Cancel matches neither, and nothing
    // happens.
    if (choice == MsgResult::Yes)
        RunLineDialog(QStringLiteral("frmHotelLineEntry"), 0);
    else if (choice == MsgResult::No)
        RunLineDialog(QStringLiteral("frmCarLineEntry"), 0);
}

// Runs a booking dialog for a new line (editItemID 0) or a stored one, and commits the invoice
// when the dialog reports a saved item.
void frmTicketInvoice::RunLineDialog(const QString& formName, int editItemID)
{
    int saved = 0;
    FormRegistry::ShowDialog(formName, this, [&](QWidget* widget) {
        // The cast is unchecked, so formName must name a form derived from frmBookingLineBase.
        auto* dialog = static_cast<frmBookingLineBase*>(widget);
        // A stored line is found by its own id and gets invoice id 0; only a new line is told
        // which invoice it joins.
        dialog->invoiceID = editItemID > 0 ? 0 : mInvoiceID;
        dialog->EditItemID = editItemID;
        // The saved id is copied as the dialog finishes, so the dialog is not touched after
        // ShowDialog returns. `saved` is a local held by reference, so ShowDialog must not return
        // before the dialog has ended.
        connect(dialog, &QDialog::finished, this, [dialog, &saved] { saved = dialog->SavedItemID; });
    });
    // Stays 0 when no item was saved, and the invoice is then neither committed nor read again.
    if (saved > 0)
        CommitAfterLine();
}
