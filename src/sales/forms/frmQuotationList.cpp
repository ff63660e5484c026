/*
 * Builds one list screen that serves two document types, with the type read from form state before
 * any control is made, because captions, permission and query depend on it. The filter boxes feed
 * LoadList, which asks mdlSalesLists for rows, fills the tree and counts the summary in one pass.
 * Each tree row carries its document id as hidden data, and SelectedID turns the current row back
 * into that id for opening and converting. Both of those actions end in
 * frmSalesInvoice::OpenInWorkspace, so no document is edited here.
 */
#include "frmQuotationList.h"
#include "core/base/MsgBox.h"
#include "frmSalesInvoice.h"
#include "sales/mdlSalesConversion.h"
#include "sales/mdlSalesDocument.h"
#include "sales/mdlSalesLists.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

VORN_REGISTER_FORM(frmQuotationList);

using namespace NamedControls;

const QColor kQuotationBand(51, 102, 0);

// The texts that differ between the two lists. They point at string literals, which live as long
// as the program, so a Mode can be returned by value and copied freely.
struct Mode {
    const char* caption;
    const char* title;
    const char* sub;
    const char* newCaption;
    const char* noun;
};

// Any type other than kSalesOrder gets the quotation texts, so an unexpected value in the form
// state still yields a complete screen.
Mode ModeOf(const QString& docType)
{
    if (docType == mdlSalesDocument::kSalesOrder)
        return {"Sales Order List", "SALES ORDER LIST", "All sales orders. Double-click a row to open.",
                "New Sales Order", "sales orders"};
    return {"Quotation List", "QUOTATION LIST", "All quotations issued. Double-click a row to open.", "New Quotation",
            "quotations"};
}

} // namespace

frmQuotationList::frmQuotationList(QWidget* parent)
    : GuardedForm(QStringLiteral("frmQuotationList"), QStringLiteral("Quotation List"), parent)
{
    // Upper case matters because the later comparisons with the mdlSalesDocument constants are
    // case-sensitive. A missing state value gives an empty string and falls back to quotations.
    mDocType = FormRegistry::State(objectName()).value(QStringLiteral("mDocType")).toString().toUpper();
    if (mDocType.isEmpty())
        mDocType = mdlSalesDocument::kQuotation;
    const Mode mode = ModeOf(mDocType);
    setWindowTitle(QString::fromLatin1(mode.caption));
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, QString::fromLatin1(mode.title), QString::fromLatin1(mode.sub),
                                       {kQuotationBand, Qt::white, QColor(192, 255, 192)}));
    layout->addWidget(BuildFilter(fraMain));
    lvQuotations = MakeReportList(fraMain, "lvQuotations",
                                  {{QStringLiteral("Number"), 1500},
                                   {QStringLiteral("Date"), 1200},
                                   {QStringLiteral("Customer"), 3500},
                                   {QStringLiteral("Total"), 1500},
                                   {QStringLiteral("Status"), 1500},
                                   {QStringLiteral("Notes"), 2500},
                                   {QStringLiteral("ID"), 0}});
    // The ID column is for the row's data only; SelectedID reads the id from the item's UserRole
    // and not from this text.
    lvQuotations->hideColumn(6);
    lvQuotations->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(lvQuotations, 1);
    auto* fraSummary = MakeNamed<QGroupBox>(fraMain, "fraSummary", QStringLiteral("Summary"));
    lblSummary = MakeLabel(fraSummary, "lblSummary",
                           QStringLiteral("Total: 0 quotations | Approved: 0 | Draft: 0 | Total value: 0.00"));
    (new QHBoxLayout(fraSummary))->addWidget(lblSummary);
    layout->addWidget(fraSummary);
    auto* buttons = new QHBoxLayout;
    auto* cmdOpen = MakeButton(fraMain, "cmdOpen", QStringLiteral("Open Selected"));
    auto* cmdNew = MakeButton(fraMain, "cmdNew", QString::fromLatin1(mode.newCaption));
    auto* cmdConvert = MakeButton(fraMain, "cmdConvert", QStringLiteral("Convert to Invoice"), true);
    for (QPushButton* button : {cmdOpen, cmdNew, cmdConvert})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    AddCloseRow(layout, fraMain);
    connect(cmdOpen, &QPushButton::clicked, this, &frmQuotationList::OpenSelected);
    connect(lvQuotations, &QTreeWidget::itemDoubleClicked, this, &frmQuotationList::OpenSelected);
    // The lambda holds its own copy of the type. Id 0 makes the invoice screen stop after
    // presetting that type, since LoadInvoice ignores ids below 1.
    connect(cmdNew, &QPushButton::clicked, this,
            [type = mDocType] { frmSalesInvoice::OpenInWorkspace(0, type); });
    connect(cmdConvert, &QPushButton::clicked, this, &frmQuotationList::Convert);
    // F5 reloads from anywhere on the form, but Enter does so only while the search box has the
    // focus. True is returned just for those keys, so others go on to their usual handling.
    PreviewKeys([this](QKeyEvent* e) {
        const bool reload = e->key() == Qt::Key_F5 || (InputHelpers::IsEnter(e) && focusWidget() == txtSearch);
        if (reload)
            LoadList();
        return reload;
    });
    // The permission follows the list's type. On refusal the constructor ends before LoadList, so
    // no rows are queried.
    if (!Admit(mDocType == mdlSalesDocument::kSalesOrder ? QStringLiteral("SALESORDER_VIEW")
                                                         : QStringLiteral("QUOTATION_VIEW")))
        return;
    LoadList();
}

QWidget* frmQuotationList::BuildFilter(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QGroupBox>(parent, "fraFilter");
    // The default period runs from three months back up to today. Qt clamps a day the target month
    // lacks: from 31 May, addMonths(-3) gives the last day of February.
    dtpFrom = MakeDatePicker(fraFilter, "dtpFrom", QDate::currentDate().addMonths(-3));
    dtpTo = MakeDatePicker(fraFilter, "dtpTo", QDate::currentDate());
    cboStatus = MakeChoice(fraFilter, "cboStatus",
                           {QStringLiteral("(All)"), QStringLiteral("DRAFT"), QStringLiteral("APPROVED"),
                            QStringLiteral("CONVERTED"), QStringLiteral("CANCELLED")});
    txtSearch = MakeEntryBox(fraFilter, "txtSearch");
    auto* cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("Load (F5)"));
    auto* row = new QHBoxLayout(fraFilter);
    AddLabelledField(row, fraFilter, "lblFrom", QStringLiteral("From:"), dtpFrom);
    AddLabelledField(row, fraFilter, "lblTo", QStringLiteral("To:"), dtpTo);
    AddLabelledField(row, fraFilter, "lblStatus", QStringLiteral("Status:"), cboStatus);
    AddLabelledField(row, fraFilter, "lblSearch", QStringLiteral("Search:"), txtSearch, 1);
    row->addWidget(cmdLoad);
    connect(cmdLoad, &QPushButton::clicked, this, &frmQuotationList::LoadList);
    return fraFilter;
}

// Runs on opening, on the Load button and on the reload keys. It replaces the rows and the summary
// together, so the two describe the same result.
void frmQuotationList::LoadList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Old rows and figures go before the query, so a failed load leaves an empty list and not
    // figures from an earlier filter.
    lvQuotations->clear();
    FigureBoxes::ClearFigures(this, {lblSummary});
    QString error;
    // Index 0 is "(All)" and is sent as an empty status; the other entries are sent as their own
    // text.
    const auto rows = mdlSalesLists::QuotationRows(
        {mDocType, dtpFrom->date(), dtpTo->date(), cboStatus->currentIndex() > 0 ? cboStatus->currentText() : QString(),
         txtSearch->text()},
        &error);
    // Restored before the error box can open, so the user does not answer it under a wait cursor.
    // Each setOverrideCursor needs one restore, on the failure path too.
    QApplication::restoreOverrideCursor();
    // A missing result means failure. An empty result is a success and goes on to show zero
    // counts.
    if (!rows) {
        MsgBox(QStringLiteral("Load error: ") + error, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    int approved = 0;
    int drafts = 0;
    Currency total;
    QList<QTreeWidgetItem*> items;
    for (const auto& row : *rows) {
        // The texts must stay in the order of the columns set in the constructor; colour and
        // alignment below address columns 4 and 3 by number.
        auto* item = new QTreeWidgetItem({row.number, row.date, row.customer, row.total.Format(), row.status, row.notes,
                                          QString::number(row.invoiceId)});
        item->setData(0, Qt::UserRole, row.invoiceId);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        // CONVERTED counts as approved, while CANCELLED joins neither count but stays in the
        // number and value. Four rows of 100, one each DRAFT, APPROVED, CONVERTED and CANCELLED,
        // give 4 documents, 2 approved, 1 draft and a value of 400.
        const QString status = row.status.toUpper();
        if (status == QLatin1String("APPROVED") || status == QLatin1String("CONVERTED")) {
            item->setForeground(4, QColor(51, 102, 0));
            ++approved;
        } else if (status == QLatin1String("DRAFT")) {
            item->setForeground(4, QColor(128, 128, 128));
            ++drafts;
        }
        total += row.total;
        items << item;
    }
    lvQuotations->addTopLevelItems(items);
    lblSummary->setText(QStringLiteral("Total: %1 %2 | Approved/Converted: %3 | Draft: %4 | Total value: ")
                            .arg(rows->size())
                            .arg(QString::fromLatin1(ModeOf(mDocType).noun))
                            .arg(approved)
                            .arg(drafts)
                        + total.Format());
}

// The selected document's id; 0 after `noSelection` when no row is selected.
int frmQuotationList::SelectedID(const QString& noSelection)
{
    QTreeWidgetItem* item = lvQuotations->currentItem();
    if (!item) {
        FormPrompts::Inform(noSelection);
        return 0;
    }
    return item->data(0, Qt::UserRole).toInt();
}

void frmQuotationList::OpenSelected()
{
    // With no row selected SelectedID has already told the user and returns 0, so the test below
    // needs no message.
    const int id = SelectedID(QStringLiteral("Pick a row first."));
    if (id > 0)
        frmSalesInvoice::OpenInWorkspace(id, mDocType);
}

void frmQuotationList::Convert()
{
    const int id = SelectedID(QStringLiteral("Pick a row to convert."));
    // An empty target means this type has no next step, and the method then ends without asking.
    const QString target = mdlSalesConversion::TargetOf(mDocType);
    if (id <= 0 || target.isEmpty())
        return;
    const QString name = mdlSalesConversion::TargetName(target);
    if (MsgBox(QStringLiteral("Convert this ") + mDocType.toLower() + QStringLiteral(" to a ") + name
                   + QLatin1Char('?'),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QString message;
    if (!mdlSalesConversion::ConvertDocument(id, mDocType, &message)) {
        FormPrompts::Warn(message);
        return;
    }
    FormPrompts::Inform(QStringLiteral("Converted to ") + name + QStringLiteral(". Opening the document for review."));
    // The same id is opened under the target type, because the conversion is addressed by that id
    // throughout.
    frmSalesInvoice::OpenInWorkspace(id, target);
}
