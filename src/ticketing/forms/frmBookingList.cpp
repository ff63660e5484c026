/*
 * Shows the booking lines of one kind, chosen by the design handed in, and opens, edits or deletes
 * the selected one. The constructor builds the window, has the user admitted and only then sets
 * the filters and loads. LoadList passes the filters to mdlBookingList and gets the lines back in
 * m_rows, from which the view's model is filled in the same order. The row actions go through
 * GetSelectedIDs, which uses the view's row number as an index into m_rows, so the two must change
 * together. A saved edit or a successful delete loads the list again.
 */
#include "frmBookingList.h"
#include "core/base/MsgBox.h"
#include "frmBookingLineBase.h"
#include "frmTicketInvoice.h"
#include "ticketing/mdlTicketLineDelete.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/TextRowsModel.h"
#include "widgets/Twips.h"
#include "widgets/Workspace.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeView>

using namespace NamedControls;

namespace {

const QColor kBand(0, 102, 153);

} // namespace

// m_design is a reference, so the design passed in must outlive the form.
frmBookingList::frmBookingList(const mdlBookingList::Design& design, QWidget* parent)
    : GuardedForm(QString::fromLatin1(design.formName), design.caption, parent), m_design(design)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, design.title, design.sub, {kBand, Qt::white, QColor(204, 229, 255)}));
    auto* fraFilter = MakeNamed<QGroupBox>(fraMain, "fraFilter", QStringLiteral("  FILTERS  "));
    BuildFilters(fraFilter);
    layout->addWidget(fraFilter);
    auto* fraList = MakeNamed<QGroupBox>(fraMain, "fraList", design.listCaption);
    // These three columns come first for each design and the design's own follow. The cells are
    // taken as they stand from Row::shown, whose texts must therefore keep this column order.
    QList<TextRows::Column> columns{{QStringLiteral("Doc No"), 1500},
                                    {QStringLiteral("Date"), 1300},
                                    {QStringLiteral("Customer"), 2400}};
    for (const mdlBookingList::Column& c : design.columns)
        columns.append({c.title, c.twips, c.right ? Qt::AlignRight : Qt::AlignLeft});
    m_list = TextRows::MakeView(fraList, "lvwList", columns);
    (new QVBoxLayout(fraList))->addWidget(m_list);
    layout->addWidget(fraList, 1);
    BuildButtons(fraMain, layout);
    connect(m_list, &QTreeView::doubleClicked, this, [this] { EditLine(); });

    // Returning true reports the key as handled. F5 is tested before the focus so that it reloads
    // from wherever the user is, while F4 and Enter are dealt with here only in the customer box.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5) {
            LoadList();
            return true;
        }
        if (focusWidget() != m_customer)
            return false;
        if (e->key() == Qt::Key_F4) {
            SearchPickers::PickPartyIntoCombo(m_customer, QStringLiteral("CUSTOMER"));
            return true;
        }
        return InputHelpers::MoveNextOnEnter(this, e);
    });
    // The customers and lines are read only after this test, so a user who is not admitted causes
    // no query from here.
    if (!Admit(design.viewKey))
        return;
    const QDate today = QDate::currentDate();
    // addMonths stops at the last day of a shorter month: opened on 31 March, the period starts on
    // 28 February, or on the 29th in a leap year.
    m_from->setDate(today.addMonths(-1));
    m_to->setDate(today);
    QString ignored;
    // Filled before the first LoadList, which reads the chosen customer's id from this box.
    ComboHelpers::FillCombo(m_customer, mdlBookingList::CustomerSource(), QStringLiteral("-- All Customers --"),
                            &ignored);
    LoadList();
}

void frmBookingList::BuildFilters(QWidget* band)
{
    m_from = MakeDatePicker(band, "dtpFromDate");
    m_to = MakeDatePicker(band, "dtpToDate");
    m_customer = MakeNamed<QComboBox>(band, "cmbCustomer");
    m_customer->setMinimumWidth(Twips::ToPx(2500));
    m_search = MakeTextBox(band, "txtSearch");
    auto* cmdFilter = MakeButton(band, "cmdFilter", QStringLiteral("Apply"), true);
    auto* cmdRefresh = MakeButton(band, "cmdRefresh", QStringLiteral("Refresh"), true);
    auto* row = new QHBoxLayout(band);
    row->addWidget(MakeLabel(band, "lblFrom", QStringLiteral("From:")));
    row->addWidget(m_from);
    row->addWidget(MakeLabel(band, "lblTo", QStringLiteral("To:")));
    row->addWidget(m_to);
    row->addWidget(MakeLabel(band, "lblCustomer", QStringLiteral("Customer:")));
    row->addWidget(m_customer, 1);
    row->addWidget(MakeLabel(band, "lblSearch", QStringLiteral("Search:")));
    row->addWidget(m_search, 1);
    row->addWidget(cmdFilter);
    row->addWidget(cmdRefresh);
    // Changing a date, the customer or the search text loads nothing by itself; the new filters
    // count from the next load.
    connect(cmdFilter, &QPushButton::clicked, this, [this] { LoadList(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { LoadList(); });
}

void frmBookingList::BuildButtons(QWidget* parent, QBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    // Each entry holds a pointer to a method without arguments, so another row action needs only
    // such a method and an entry here.
    const struct {
        const char* name;
        const char* caption;
        void (frmBookingList::*action)();
    } buttons[] = {{"cmdOpenInvoice", "Open Invoice", &frmBookingList::OpenInvoice},
                   {"cmdEdit", "Edit Line", &frmBookingList::EditLine},
                   {"cmdDelete", "Delete Line", &frmBookingList::DeleteLine}};
    for (const auto& b : buttons) {
        auto* button = MakeButton(parent, b.name, QString::fromLatin1(b.caption), true);
        connect(button, &QPushButton::clicked, this, b.action);
        row->addWidget(button);
    }
    row->addWidget(MakeLabel(
                       parent, "lblTip",
                       QStringLiteral("Tip: Double-click a row to edit the line. Edit allowed only on DRAFT invoices.")),
                   1);
    auto* cmdClose = MakeButton(parent, "cmdClose", QStringLiteral("Close"), true);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(cmdClose);
    layout->addLayout(row);
}

void frmBookingList::LoadList()
{
    QString error;
    const bool loaded = mdlBookingList::LoadList(
        m_design, {m_from->date(), m_to->date(), ComboHelpers::GetComboID(m_customer), m_search->text()}, &m_rows, &error);
    // Done even after a failed load, so that the view matches whatever m_rows now holds. Each
    // model row carries the line's item id, which GetSelectedIDs compares with 0 to tell whether a
    // row is selected.
    TextRows::ModelOf(m_list)->SetRows(RowsOnDemand<TextRowsModel::Row>::Mapped(
        m_rows, [](const mdlBookingList::Row& row) { return TextRowsModel::Row{row.itemId, row.shown}; }));
    if (!loaded)
        MsgBox(QStringLiteral("Load list error: ") + error);
}

std::optional<frmBookingList::Selected> frmBookingList::GetSelectedIDs() const
{
    if (TextRows::SelectedId(m_list) == 0) {
        MsgBox(QStringLiteral("Please select a row first."), MsgButtons::OK, MsgIcon::Information);
        return std::nullopt;
    }
    // The view's row number is valid here only because the model was filled from m_rows in order.
    // Sorting the view on its own would pick another line.
    const mdlBookingList::Row row = m_rows.at(m_list->currentIndex().row());
    return Selected{row.itemId, row.invoiceId};
}

void frmBookingList::EditLine()
{
    const std::optional<Selected> selected = GetSelectedIDs();
    if (!selected)
        return;
    // The status is asked for at each edit, not taken from the list, because the invoice may have
    // moved on since the last load.
    const std::optional<QString> status = mdlBookingList::InvoiceStatus(selected->invoiceId);
    if (!status)
        return;
    if (*status != QLatin1String("DRAFT")) {
        FormPrompts::Warn(QStringLiteral("Cannot edit line. Invoice status is '") + *status
                          + QStringLiteral("'.\r\n\r\nOnly DRAFT invoices allow line editing."));
        return;
    }
    // The line dialog itself tests no right; editing a line changes the invoice.
    if (!FormPrompts::Allowed(QStringLiteral("TICKET_INVOICE_EDIT")))
        return;
    int saved = 0;
    // SavedItemID is copied when the dialog finishes, so the dialog is not touched after
    // ShowDialog. The captured reference to `saved` relies on the dialog ending before this method
    // returns. The static_cast is not checked at run time: lineDialog must name a form derived
    // from frmBookingLineBase.
    FormRegistry::ShowDialog(QString::fromLatin1(m_design.lineDialog), this, [&](QWidget* widget) {
        auto* dialog = static_cast<frmBookingLineBase*>(widget);
        dialog->EditItemID = selected->itemId;
        connect(dialog, &QDialog::finished, this, [dialog, &saved] { saved = dialog->SavedItemID; });
    });
    // A dialog closed without saving leaves this at 0, and the list stays as it was.
    if (saved > 0)
        LoadList();
}

void frmBookingList::DeleteLine()
{
    const std::optional<Selected> selected = GetSelectedIDs();
    if (!selected)
        return;
    if (MsgBox(m_design.deleteQuestion, MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes)
        return;
    const QString reason = InputBox(QStringLiteral("Reason for deletion:"), QStringLiteral("Delete Reason"));
    QString message;
    if (!mdlTicketLineDelete::DeleteTicketItem(selected->itemId, reason, message)) {
        MsgBox(QStringLiteral("Delete failed: ") + message, MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    MsgBox(m_design.deletedText, MsgButtons::OK, MsgIcon::Information);
    LoadList();
}

void frmBookingList::OpenInvoice()
{
    const std::optional<Selected> selected = GetSelectedIDs();
    if (!selected)
        return;
    // The cast gives null when no form came back or it is of another class, and then no invoice is
    // loaded.
    if (auto* invoice = qobject_cast<frmTicketInvoice*>(OpenWorkspaceForm(QStringLiteral("frmTicketInvoice"))))
        invoice->LoadInvoice(selected->invoiceId);
}
