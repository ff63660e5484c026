/*
 * Runs the sales document screen: member fields hold the document's id, customer, lines, rules,
 * redeemed amount and totals, and the controls show them. Loading and resetting change those
 * fields first and then call RecalcTotals, which redraws the lines and computes the totals anew.
 * Document() gathers fields and boxes into one SalesDocument. One screen serves several document
 * types; the type combo decides titles and the post and void buttons, and the status decides
 * whether those buttons can be pressed. Other screens enter through OpenInWorkspace, which presets
 * a type and then loads an id.
 */
#include "frmSalesInvoice.h"
#include "sales/mdlSaleHints.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "inventory/mdlStockMovement.h"
#include "pricing/mdlLoyalty.h"
#include "sales/mdlSales.h"
#include "services/mdlPermission.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/TypedWork.h"
#include "widgets/Workspace.h"
#include <QCloseEvent>
#include <QDateEdit>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmSalesInvoice);

using namespace NamedControls;
using mdlSalesDocument::LineKind;
using mdlSalesDocument::SalesLine;

const QColor kSalesBand(153, 102, 0);
// Marks the salesman offered only for the document that holds him.
constexpr int kInactiveRole = Qt::UserRole + 1;

// A percentage or quantity as the list shows it.
QString OneDecimalText(const Currency& value)
{
    // For display only: 12.34 shows as 12.3, while the line keeps its exact value.
    return value.Round(1).ToString(1);
}

// Gives the 13 texts in the column order of SetupLineColumns; a text added or moved here needs the
// same change there. A free line shows FREE in place of its discount percentage.
QStringList LineRowTexts(const SalesLine& line)
{
    return {QString::number(line.lineNo),
            line.code,
            line.name,
            mdlStockMovement::QuantityText(line.quantity),
            line.price.Format(),
            line.IsFree() ? QStringLiteral("FREE") : OneDecimalText(line.discountPercent),
            line.discountAmount.Format(),
            OneDecimalText(line.taxRate),
            line.taxAmount.Format(),
            line.lineTotal.Format(),
            line.salesmanName,
            QString::number(line.salesmanId),
            line.Options()};
}

// Returns the value label, not the caption, since RecalcTotals rewrites only the value.
QLabel* AddTotalLabel(QWidget* parent, QBoxLayout* row, const QString& caption, const char* name)
{
    row->addWidget(new QLabel(caption, parent));
    QLabel* value = MakeLabel(parent, name, QStringLiteral("0.00"), 0, true);
    row->addWidget(value);
    return value;
}

} // namespace

frmSalesInvoice::frmSalesInvoice(QWidget* parent)
    : GuardedForm(QStringLiteral("frmSalesInvoice"), QStringLiteral(" SALES INVOICE"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    QFrame* band = HeaderBand::Make(fraMain, QStringLiteral("SALES INVOICE"),
                                    QStringLiteral("F12 = Line Options (UOM/Variant/Serial) when a product is picked"),
                                    {kSalesBand, Qt::white, QColor(255, 224, 176)});
    // The title label is kept because UpdateHeaderForDocType rewrites it whenever the document
    // type changes.
    lblTitle = band->findChild<QLabel*>(QStringLiteral("lblTitle"));
    HeaderBand::Fill(lblTitle, kSalesBand);
    layout->addWidget(band);
    layout->addWidget(BuildHeader(fraMain));
    layout->addWidget(BuildLineEntry(fraMain));
    lvLines = MakeReportList(fraMain, "lvLines");
    layout->addWidget(lvLines, 1);
    layout->addWidget(BuildTotals(fraMain));
    layout->addWidget(BuildButtons(fraMain));
    InstallKeys();
    // Enter in the product box looks the code up and moves on to the quantity. Returning false for
    // other keys leaves them to the box.
    InputHelpers::InstallKeyHandler(txtLineProduct, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        LookupProductByCode(txtLineProduct->text().trimmed());
        txtLineQty->setFocus();
        return true;
    });
    Admit(QString());
    // The order counts from here on. ResetDocument redraws the line list, selects a type and a
    // salesman and reads mOwn, so columns, types and salesmen must be in place before it runs.
    SetupLineColumns();
    LoadDocumentTypes();
    LoadSalesmen();
    ResetDocument();
}

QWidget* frmSalesInvoice::BuildHeader(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraDocument");
    txtInvoiceNo = MakeEntryBox(frame, "txtInvoiceNo", QStringLiteral("AUTO"));
    dtpInvoiceDate = MakeDatePicker(frame, "dtpInvoiceDate");
    dtpDueDate = MakeDatePicker(frame, "dtpDueDate");
    cboInvoiceType = MakeNamed<QComboBox>(frame, "cboInvoiceType");
    txtCustomerName = MakeEntryBox(frame, "txtCustomerName");
    auto* cmdSelectCustomer = MakeButton(frame, "cmdSelectCustomer", QStringLiteral("..."));
    txtPONumber = MakeEntryBox(frame, "txtPONumber");
    cboSalesman = MakeNamed<QComboBox>(frame, "cboSalesman");
    txtNotes = MakeEntryBox(frame, "txtNotes");
    lblStatus = MakeLabel(frame, "lblStatus", QStringLiteral("  DRAFT"), 0, true);
    HeaderBand::Colour(lblStatus, Qt::white);

    auto* grid = new QGridLayout(frame);
    // Puts the caption in the given column and the control in the next. Notes starts at column 0
    // with span 5, so its box fills columns 1 to 5 and leaves 6 and 7 to the status label.
    auto add = [&](int row, int column, const QString& caption, QWidget* control, int span = 1) {
        grid->addWidget(new QLabel(caption, frame), row, column);
        grid->addWidget(control, row, column + 1, 1, span);
    };
    add(0, 0, QStringLiteral("Invoice #:"), txtInvoiceNo);
    add(0, 2, QStringLiteral("Date:"), dtpInvoiceDate);
    add(0, 4, QStringLiteral("Due Date:"), dtpDueDate);
    add(0, 6, QStringLiteral("Type:"), cboInvoiceType);
    auto* customer = new QHBoxLayout;
    customer->addWidget(txtCustomerName, 1);
    customer->addWidget(cmdSelectCustomer);
    grid->addWidget(new QLabel(QStringLiteral("Customer:"), frame), 1, 0);
    grid->addLayout(customer, 1, 1, 1, 3);
    add(1, 4, QStringLiteral("Cust PO:"), txtPONumber);
    add(1, 6, QStringLiteral("Salesman:"), cboSalesman);
    add(2, 0, QStringLiteral("Notes:"), txtNotes, 5);
    grid->addWidget(lblStatus, 2, 6, 1, 2);
    for (int column : {1, 3, 5, 7})
        grid->setColumnStretch(column, 1);

    // The lambda drops the button's checked flag, because SelectCustomer's parameter is a search
    // text.
    connect(cmdSelectCustomer, &QPushButton::clicked, this, [this] { SelectCustomer(); });
    // activated fires only when the user picks an entry. Code that calls setCurrentIndex must
    // therefore call UpdateHeaderForDocType itself, as ResetDocument and PresetInvoiceType do.
    connect(cboInvoiceType, qOverload<int>(&QComboBox::activated), this, [this] { UpdateHeaderForDocType(); });
    // The due date follows the invoice date by the terms; a loaded document's stored one is set after.
    connect(dtpInvoiceDate, &QDateEdit::dateChanged, this,
            [this](const QDate& day) { dtpDueDate->setDate(mdlSaleHints::DueDate(day)); });
    return frame;
}

QWidget* frmSalesInvoice::BuildTotals(QWidget* parent)
{
    auto* frame = MakeNamed<QWidget>(parent, "fraTotals");
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    auto* info = new QHBoxLayout;
    lblCustomerInfo = MakeLabel(frame, "lblCustomerInfo");
    lblEngineNote = MakeLabel(frame, "lblEngineNote");
    info->addWidget(lblCustomerInfo, 1);
    info->addWidget(lblEngineNote, 2);
    column->addLayout(info);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    lblSubTotalValue = AddTotalLabel(frame, row, QStringLiteral("Sub-Total:"), "lblSubTotalValue");
    lblDiscValue = AddTotalLabel(frame, row, QStringLiteral("Discount:"), "lblDiscValue");
    lblTaxValue = AddTotalLabel(frame, row, QStringLiteral("Tax:"), "lblTaxValue");
    lblTotalValue = AddTotalLabel(frame, row, QStringLiteral("TOTAL:"), "lblTotalValue");
    column->addLayout(row);
    return frame;
}

QWidget* frmSalesInvoice::BuildButtons(QWidget* parent)
{
    auto* frame = MakeNamed<QWidget>(parent, "fraButtons");
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    auto* cmdNew = MakeButton(frame, "cmdNew", QStringLiteral("&New (F2)"));
    auto* cmdSave = MakeButton(frame, "cmdSave", QStringLiteral("&Save"), true);
    // Post and Void are members because the document's type and status change them later; the
    // other buttons stay as built.
    cmdPost = MakeButton(frame, "cmdPost", QStringLiteral("&Post Invoice"), true);
    cmdVoid = MakeButton(frame, "cmdVoid", QStringLiteral("&Void"));
    auto* cmdPrint = MakeButton(frame, "cmdPrint", QStringLiteral("&Print"));
    auto* cmdEmail = MakeButton(frame, "cmdEmail", QStringLiteral("&Email"));
    auto* cmdRedeem = MakeButton(frame, "cmdRedeem", QStringLiteral("&Redeem Points (F8)"));
    auto* cmdClose = MakeButton(frame, "cmdClose", QStringLiteral("&Close (Esc)"));
    for (QPushButton* button : {cmdNew, cmdSave, cmdPost, cmdVoid, cmdPrint, cmdEmail, cmdRedeem})
        row->addWidget(button);
    row->addStretch(1);
    row->addWidget(cmdClose);
    // New goes back to the first document type as well, since ResetDocument resets the type before
    // the rest.
    connect(cmdNew, &QPushButton::clicked, this, &frmSalesInvoice::ResetDocument);
    connect(cmdSave, &QPushButton::clicked, this, &frmSalesInvoice::SaveDocument);
    connect(cmdPost, &QPushButton::clicked, this, &frmSalesInvoice::PostDocument);
    connect(cmdVoid, &QPushButton::clicked, this, &frmSalesInvoice::VoidDocument);
    connect(cmdPrint, &QPushButton::clicked, this, &frmSalesInvoice::PrintDocument);
    connect(cmdEmail, &QPushButton::clicked, this, &frmSalesInvoice::EmailDocument);
    connect(cmdRedeem, &QPushButton::clicked, this, &frmSalesInvoice::RedeemLoyalty);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return frame;
}

void frmSalesInvoice::SetupLineColumns()
{
    SetReportColumns(lvLines, {{QStringLiteral("#"), 500},
                               {QStringLiteral("Code"), 1200},
                               {QStringLiteral("Product"), 4000},
                               {QStringLiteral("Qty"), 800},
                               {QStringLiteral("Price"), 1200},
                               {QStringLiteral("Disc%"), 800},
                               {QStringLiteral("Disc Amt"), 1200},
                               {QStringLiteral("Tax%"), 800},
                               {QStringLiteral("Tax"), 1200},
                               {QStringLiteral("Total"), 1500},
                               {QStringLiteral("Salesman"), 1800},
                               {QStringLiteral("SMID"), 0},
                               {QStringLiteral("Opts"), 0}});
    // Salesman id and options stay in the row but out of sight. Hiding uses column numbers, so a
    // column inserted before them shifts these two calls.
    lvLines->hideColumn(11);
    lvLines->hideColumn(12);
    // Columns 3 to 9 are the figures, Qty to Total; FillLines aligns the same range in the rows.
    for (int column = 3; column <= 9; ++column)
        lvLines->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

void frmSalesInvoice::LoadDocumentTypes()
{
    cboInvoiceType->clear();
    // The combo must hold exactly this list in this order, because PresetInvoiceType uses a
    // position in DocumentTypes() as the combo index.
    cboInvoiceType->addItems(mdlSalesDocument::DocumentTypes());
    cboInvoiceType->setCurrentIndex(0);
}

void frmSalesInvoice::LoadSalesmen()
{
    // An unreadable list leaves only "-- None --": the invoice can still be made.
    QString error;
    ComboHelpers::FillCombo(cboSalesman, mdlSales::Salesmen(), QStringLiteral("-- None --"), &error);
    // Tells whether the signed-in user may choose a salesman. If not, the combo is locked here and
    // ResetDocumentKeepingType puts the user's own entry into it.
    mOwn = mdlOwnSalesman::SignedInUser();
    cboSalesman->setEnabled(mOwn.mayAssign);
    // The line button is looked up by name, so it must already be built when this runs; if none is
    // found the step is skipped.
    if (auto* lineSalesman = findChild<QPushButton*>(QStringLiteral("cmdSetLineSalesman")))
        lineSalesman->setEnabled(mOwn.mayAssign);
}

// Selects the salesman if the combo offers him; otherwise it adds an entry for him and selects
// that. An id of 0 or less leaves the selection alone. An active salesman who is not offered is
// added without the "(inactive)" suffix.
void frmSalesInvoice::ShowSalesman(int salesmanId, const QString& name, bool active)
{
    if (salesmanId > 0 && !ComboHelpers::SelectComboByID(cboSalesman, salesmanId)) {
        // Not offered for new documents, but the document keeps him.
        cboSalesman->addItem(active ? name : name + QStringLiteral(" (inactive)"), salesmanId);
        // The mark lets ResetDocumentKeepingType find the added entry and take it out again.
        cboSalesman->setItemData(cboSalesman->count() - 1, true, kInactiveRole);
        cboSalesman->setCurrentIndex(cboSalesman->count() - 1);
    }
}

void frmSalesInvoice::PresetInvoiceType(const QString& type)
{
    // The caller may pass any letter case. An unknown type gives index -1 and changes nothing, so
    // the current type stays.
    const int index = mdlSalesDocument::DocumentTypes().indexOf(type.toUpper());
    if (index < 0)
        return;
    cboInvoiceType->setCurrentIndex(index);
    UpdateHeaderForDocType();
}

// Puts the type's title on the band, the window and the form's caption, if it has one. It must run
// after each change of type, or the buttons keep the wording of the previous one.
void frmSalesInvoice::UpdateHeaderForDocType()
{
    const QString title = mdlSalesDocument::TitleFor(cboInvoiceType->currentText());
    lblTitle->setText(title);
    setWindowTitle(QLatin1Char(' ') + title);
    if (Caption())
        Caption()->setText(QLatin1Char(' ') + title);
    // A quotation or an order is approved, never posted, so it has nothing to void either.
    const bool approved = mdlSalesDocument::IsApprovalType(cboInvoiceType->currentText());
    cmdPost->setText(approved ? QStringLiteral("&Approve") : QStringLiteral("&Post Invoice"));
    // This governs visibility only; whether Void can be pressed comes from the status in
    // ShowStoredStatus.
    cmdVoid->setVisible(!approved);
}

void frmSalesInvoice::ResetDocument()
{
    cboInvoiceType->setCurrentIndex(0);
    UpdateHeaderForDocType();
    ResetDocumentKeepingType();
}

// Empties the document but leaves the type, so LoadInvoice can start clean without undoing the
// type that OpenInWorkspace has just preset.
void frmSalesInvoice::ResetDocumentKeepingType()
{
    mInvoiceID = 0;
    mCustomerID = 0;
    mLineProductID = 0;
    mRedeemed = Currency();
    // Rules and redeemed amount feed ComputeTotals, so they are cleared before RecalcTotals below;
    // otherwise the empty document would be totalled with the last one's.
    mRules = {};
    txtInvoiceNo->setText(QStringLiteral("AUTO"));
    dtpInvoiceDate->setDate(QDate::currentDate());
    // Set directly because dateChanged fires only on a real change: if the invoice date was
    // already today, a due date altered by hand would stay.
    dtpDueDate->setDate(mdlSaleHints::DueDate(QDate::currentDate()));
    for (QLineEdit* box : {txtCustomerName, txtPONumber, txtNotes})
        box->clear();
    ResetLineEntry();
    // A salesman who left is offered only on the document he holds.
    const int kept = cboSalesman->findData(true, kInactiveRole);
    // findData gives -1 when nothing is marked, and row 0 is "-- None --"; testing above 0 leaves
    // both cases alone.
    if (kept > 0)
        cboSalesman->removeItem(kept);
    cboSalesman->setCurrentIndex(0);
    // Comes after the return to row 0, which would otherwise undo it.
    if (!mOwn.mayAssign)
        ShowSalesman(mOwn.partyId, mOwn.name, mOwn.active);
    mLines.clear();
    ShowStatus(QStringLiteral("DRAFT"));
    RecalcTotals();
    ShowCustomerInfo();
    cmdPost->setEnabled(true);
    cmdVoid->setEnabled(false);
}

// Resets the screen and then copies the stored document over it. Ids below 1 return at once, which
// keeps a new document with its preset type on the screen.
void frmSalesInvoice::LoadInvoice(int invoiceId)
{
    if (invoiceId < 1)
        return;
    ResetDocumentKeepingType();
    mInvoiceID = invoiceId;
    QString error;
    const auto loaded = mdlSales::LoadSalesDocument(invoiceId, &error);
    if (!loaded) {
        // A missing document without an error text ends quietly; only a reported error is shown.
        if (!error.isEmpty())
            FormPrompts::Warn(QStringLiteral("LoadInvoice error: ") + error);
        return;
    }
    const auto& doc = loaded->doc;
    PresetInvoiceType(doc.invoiceType);
    txtInvoiceNo->setText(doc.typedNumber);
    // An invalid stored date leaves today's date from the reset in place.
    if (doc.invoiceDate.isValid())
        dtpInvoiceDate->setDate(doc.invoiceDate);
    // Must follow the invoice date, whose change signal rewrites the due date by the terms. With
    // no valid stored due date, the one worked out from the terms remains.
    if (doc.dueDate.isValid())
        dtpDueDate->setDate(doc.dueDate);
    mCustomerID = doc.customerId;
    txtCustomerName->setText(loaded->customerName);
    txtPONumber->setText(doc.poNumber);
    txtNotes->setText(doc.notes);
    ShowSalesman(doc.salesmanId, loaded->salesmanName, loaded->salesmanActive);
    // Lines, customer and redeemed amount must be set before RecalcTotals, which works from these
    // fields and not from the stored totals.
    mLines = doc.lines;
    mRedeemed = doc.totals.redeemed;
    // Replaces the DRAFT label and the button states that the reset left.
    ShowStoredStatus(loaded->status);
    RecalcTotals();
    ShowCustomerInfo();
}

// The colour ignores letter case, but the text is shown as passed. Words other than the three
// tested, such as APPROVED, stay grey.
void frmSalesInvoice::ShowStatus(const QString& status)
{
    const QString word = status.toUpper();
    QColor colour(128, 128, 128);
    if (word == QLatin1String("DRAFT"))
        colour = QColor(0, 128, 0);
    else if (word == QLatin1String("POSTED"))
        colour = QColor(0, 100, 200);
    else if (word == QLatin1String("VOID"))
        colour = QColor(192, 0, 0);
    lblStatus->setText(QStringLiteral("  ") + status);
    HeaderBand::Fill(lblStatus, colour);
}

void frmSalesInvoice::OpenInWorkspace(int invoiceId, const QString& presetType)
{
    auto* screen = qobject_cast<frmSalesInvoice*>(OpenWorkspaceForm(QStringLiteral("frmSalesInvoice")));
    if (!screen)
        return;
    // Preset before loading: for id 0 this type is what remains, and for a stored document
    // LoadInvoice then applies the type read with it.
    if (!presetType.isEmpty())
        screen->PresetInvoiceType(presetType);
    screen->LoadInvoice(invoiceId);
}

// The buttons follow what posting, approving and voiding leave.
void frmSalesInvoice::ShowStoredStatus(const QString& status)
{
    const QString word = status.toUpper();
    ShowStatus(word);
    // Post needs a draft and Void a posted document. Another status, such as a voided one, turns
    // both off, so neither button can repeat its step.
    cmdPost->setEnabled(word == mdlSales::kDraft);
    cmdVoid->setEnabled(word == mdlSales::kPosted);
}

void frmSalesInvoice::SelectCustomer(const QString& typed)
{
    QString name;
    const int id = SearchPickers::PickParty(QStringLiteral("CUSTOMER"), &name, typed);
    // Without a pick the current customer, prices and info line stay as they are.
    if (id < 1)
        return;
    // Set before the lines are repriced and the info line is read, since ShowCustomerInfo and
    // ComputeTotals go by mCustomerID.
    mCustomerID = id;
    txtCustomerName->setText(name);
    RepriceLinesForCustomer();
    ShowCustomerInfo();
    txtPONumber->setFocus();
}

// Rebuilds the list from mLines, one row per line in the same order. The list is only a view: a
// change has to be made in mLines, or the next call drops it.
void frmSalesInvoice::FillLines()
{
    lvLines->clear();
    for (const SalesLine& line : mLines) {
        auto* item = new QTreeWidgetItem(lvLines, LineRowTexts(line));
        item->setData(0, Qt::UserRole, line.productId);
        for (int column = 3; column <= 9; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        if (line.IsFree()) {
            // Two shades tell lines of kind AutoFree from other free lines.
            const QColor colour = line.kind == LineKind::AutoFree ? QColor(0, 136, 0) : QColor(51, 102, 0);
            for (int column = 0; column < lvLines->columnCount(); ++column)
                item->setForeground(column, colour);
        }
    }
}

// Reads the balance only for a chosen customer and a user with PARTY_VIEW. No customer, no
// permission and a failed read end alike, with the label hidden.
void frmSalesInvoice::ShowCustomerInfo()
{
    // A balance that could not be read is not shown.
    const std::optional<Currency> owed = mCustomerID > 0 && mdlPermission::IsActionAllowed(QStringLiteral("PARTY_VIEW"))
        ? mdlSaleHints::GetCustomerOutstanding(mCustomerID)
        : std::nullopt;
    if (!owed) {
        lblCustomerInfo->clear();
        lblCustomerInfo->setVisible(false);
        return;
    }
    const Currency outstanding = *owed;
    QString text = QStringLiteral("Outstanding: ") + outstanding.Format();
    // Points are added only while loyalty is enabled, and are reached only when a balance was
    // available.
    if (mdlLoyalty::IsLoyaltyEnabled())
        text += QStringLiteral("   |   Loyalty pts: ") + QString::number(mdlLoyalty::GetLoyaltyPoints(mCustomerID));
    lblCustomerInfo->setText(text);
    lblCustomerInfo->setVisible(true);
    QPalette palette = lblCustomerInfo->palette();
    palette.setColor(QPalette::WindowText, outstanding > Currency() ? QColor(34, 34, 178) : QColor(51, 102, 0));
    lblCustomerInfo->setPalette(palette);
}

// Call it after changing lines, customer, rules or redeemed amount. It keeps the result in
// mTotals, which Document() copies without computing again, so a skipped call would hand on old
// totals.
void frmSalesInvoice::RecalcTotals()
{
    FillLines();
    mTotals = mdlSalesDocument::ComputeTotals(mLines, mCustomerID, mRules, mRedeemed);
    lblSubTotalValue->setText(mTotals.subTotal.Format());
    lblDiscValue->setText(mTotals.discount.Format());
    lblTaxValue->setText(mTotals.tax.Format());
    lblTotalValue->setText(mTotals.total.Format());
    lblEngineNote->setText(mTotals.note.isEmpty() ? QString() : QStringLiteral("Applied: ") + mTotals.note);
    lblEngineNote->setVisible(!mTotals.note.isEmpty());
}

// Takes a snapshot and changes nothing on the screen. An untouched new document has id 0 and the
// number text AUTO.
mdlSalesDocument::SalesDocument frmSalesInvoice::Document() const
{
    mdlSalesDocument::SalesDocument doc;
    doc.invoiceId = mInvoiceID;
    doc.customerId = mCustomerID;
    // An entry whose data is no number gives 0, which ShowSalesman treats as no salesman.
    doc.salesmanId = cboSalesman->currentData().toInt();
    doc.invoiceType = cboInvoiceType->currentText();
    doc.typedNumber = txtInvoiceNo->text().trimmed();
    doc.invoiceDate = dtpInvoiceDate->date();
    doc.dueDate = dtpDueDate->date();
    doc.poNumber = txtPONumber->text().trimmed();
    doc.notes = txtNotes->text().trimmed();
    doc.lines = mLines;
    doc.totals = mTotals;
    return doc;
}

// Asks before losing lines of a document that has no id yet; one with an id, or without lines,
// goes straight to the base class. The tests run before MsgBox in the condition, so the question
// appears only when they hold. One line and several lines get different wording, for example "The
// 3 lines".
void frmSalesInvoice::closeEvent(QCloseEvent* event)
{
    // Typed boxes have asked already; lines the entry took up left its boxes empty.
    if (mInvoiceID == 0 && !mLines.isEmpty() && !TypedWork::HasTypedWork(this)
        && MsgBox((mLines.size() == 1 ? QStringLiteral("The line of this invoice is not saved.")
                                      : QStringLiteral("The %1 lines of this invoice are not saved.").arg(mLines.size()))
                      + QStringLiteral("\r\n\r\nClose it and lose what was added?"),
                  MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Unsaved Work"))
               != MsgResult::Yes) {
        // Ignoring the event keeps the window open, and the return keeps the base class from
        // handling a close the user has declined.
        event->ignore();
        return;
    }
    GuardedForm::closeEvent(event);
}
