/*
 * Lists what each party owes or is owed, split by age, for customers or suppliers according to the
 * Kind handed to the constructor. A run puts its result in m_aging, which the grid, the summary
 * figures and the CSV export all read, so it has to be filled before the rows and figures are
 * drawn. A long list arrives in two stages: the first rows are shown at once, then the rest are
 * aged and appended. A row can be opened as a ledger statement, which replaces this report.
 */
#include "frmPartyAgingReport.h"
#include "core/base/MsgBox.h"
#include "widgets/FormLook.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/PartyFilterBox.h"
#include "widgets/ReadingNote.h"
#include "widgets/Workspace.h"
#include "widgets/TypedWork.h"
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmCustomerAgingReport);
VORN_REGISTER_FORM(frmSupplierAgingReport);

const QColor kAgingOverdueRow(192, 0, 0);
// The columns strictly between these two, 2 to 7, hold the total and the five buckets and are
// right-aligned. Both numbers must follow the header list in the constructor and the order of the
// cells in AddRows.
constexpr int kAgingNameColumn = 1;
constexpr int kAgingOldestColumn = 8;

// The form keeps a reference to its Kind and not a copy, so a Kind must outlive every form built
// on it; these two last as long as the program.
const frmPartyAgingReport::Kind kCustomerAging{
    .side = mdlPartyAging::Side::Customer,
    .formName = "frmCustomerAgingReport",
    .caption = " Customer Aging Report",
    .heading = "CUSTOMER AGING REPORT",
    .subHeading = "Outstanding amounts owed by customers, bucketed by days",
    .viewKey = "CUSTOMER_AGING_VIEW",
    .partyWord = "Customer",
    .allParties = "-- All Customers --",
    .pickerType = "CUSTOMER",
    .noRowText = "Please select a customer row first.",
    .readingNote = "Ageing the customers' charges...",
    .band = QColor(102, 51, 0),
    .subText = QColor(222, 196, 176),
    .helpTopic = ""};

const frmPartyAgingReport::Kind kSupplierAging{
    .side = mdlPartyAging::Side::Supplier,
    .formName = "frmSupplierAgingReport",
    .caption = " Supplier Aging Report",
    .heading = "SUPPLIER AGING REPORT",
    .subHeading = "Outstanding supplier payables grouped by aging buckets",
    .viewKey = "SUPPLIER_AGING_VIEW",
    .partyWord = "Supplier",
    .allParties = "-- All Suppliers --",
    .pickerType = "SUPPLIER",
    .noRowText = "Please select a supplier row first.",
    .readingNote = "Ageing the suppliers' bills...",
    .band = QColor(153, 102, 0),
    .subText = QColor(255, 224, 176),
    .helpTopic = "PURCHASE"};

// Each byte becomes one character, so the texts in a Kind must stay within Latin-1; UTF-8 accents
// would come out garbled.
QString AgingText(const char* text)
{
    return QString::fromLatin1(text);
}

} // namespace

frmCustomerAgingReport::frmCustomerAgingReport(QWidget* parent) : frmPartyAgingReport(kCustomerAging, parent) {}

frmSupplierAgingReport::frmSupplierAgingReport(QWidget* parent) : frmPartyAgingReport(kSupplierAging, parent) {}

frmPartyAgingReport::frmPartyAgingReport(const Kind& kind, QWidget* parent)
    : GuardedForm(AgingText(kind.formName), AgingText(kind.caption), parent), m_kind(kind)
{
    TypedWork::LeaveUnwatched(this); // its boxes are filters: leaving it loses nothing
    QGroupBox* fraMain = MakeMainFrame();
    lvwAging = MakeReportList(fraMain, "lvwAging",
                              {{QStringLiteral("PartyID"), 0},
                               {AgingText(kind.partyWord), 3500},
                               {QStringLiteral("Total"), 1500},
                               {QStringLiteral("Current"), 1500},
                               {QStringLiteral("1-30"), 1500},
                               {QStringLiteral("31-60"), 1500},
                               {QStringLiteral("61-90"), 1500},
                               {QStringLiteral("90+"), 1500},
                               {QStringLiteral("Oldest"), 1100}});
    for (int column = kAgingNameColumn + 1; column < kAgingOldestColumn; ++column)
        lvwAging->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    auto* fraButtons = MakeNamed<QFrame>(fraMain, "fraButtons");
    auto* cmdOpen = MakeButton(fraButtons, "cmdOpen", QStringLiteral("Open Statement"));
    cmdExport = MakeButton(fraButtons, "cmdExport", QStringLiteral("Export to CSV"));
    cmdExport->setEnabled(false);
    auto* cmdClose = MakeButton(fraButtons, "cmdClose", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout(fraButtons);
    buttons->addStretch(1);
    buttons->addWidget(cmdOpen);
    buttons->addWidget(cmdExport);
    buttons->addWidget(cmdClose);
    auto* page = new QVBoxLayout(fraMain);
    page->addWidget(BuildHeader(fraMain));
    page->addWidget(BuildFilter(fraMain));
    page->addWidget(lvwAging, 1);
    page->addWidget(BuildSummary(fraMain));
    page->addWidget(fraButtons);
    connect(cmdOpen, &QPushButton::clicked, this, &frmPartyAgingReport::OpenStatement);
    connect(lvwAging, &QTreeWidget::itemDoubleClicked, this, &frmPartyAgingReport::OpenStatement);
    connect(cmdExport, &QPushButton::clicked, this, &frmPartyAgingReport::ExportCsv);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys([this](QKeyEvent* e) { return OnPreviewKey(e); });

    // A refusal ends the constructor here, with the controls built but the as-of box still empty.
    if (!Admit(AgingText(kind.viewKey)))
        return;
    txtAsOfDate->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Tests the first character, so a Kind without a topic needs an empty string, never a null
    // pointer. A topic also turns on the focus highlight of the two filter boxes, besides enabling
    // F1.
    if (*kind.helpTopic) {
        FormLook::InstallFocusHighlight(txtAsOfDate);
        FormLook::InstallFocusHighlight(partyBox->Box());
    }
}

QWidget* frmPartyAgingReport::BuildHeader(QWidget* parent)
{
    QFrame* fraHeader = HeaderBand::Make(parent, AgingText(m_kind.heading), AgingText(m_kind.subHeading),
                                         {m_kind.band, Qt::white, m_kind.subText});
    return fraHeader;
}

QWidget* frmPartyAgingReport::BuildFilter(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QGroupBox>(parent, "fraFilter", QStringLiteral("  FILTER  "));
    txtAsOfDate = MakeTextBox(fraFilter, "txtAsOfDate");
    // The sample has eleven characters against the ten of dd/MM/yyyy, and 16 pixels are added, so
    // a full date fits with room to spare in the current font.
    txtAsOfDate->setMinimumWidth(txtAsOfDate->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    partyBox = new PartyFilterBox(fraFilter, "txtCustomer", AgingText(m_kind.pickerType), AgingText(m_kind.allParties));
    chkOnlyOutstanding = MakeNamed<QCheckBox>(fraFilter, "chkOnlyOutstanding", QStringLiteral("Only with outstanding"));
    chkOnlyOutstanding->setChecked(true);
    auto* cmdRun = MakeButton(fraFilter, "cmdRun", QStringLiteral("Run Report"), true);
    auto* row = new QHBoxLayout(fraFilter);
    AddLabelledField(row, fraFilter, "lblAsOf", QStringLiteral("As of Date:"), txtAsOfDate);
    AddLabelledField(row, fraFilter, "lblParty", AgingText(m_kind.partyWord) + QLatin1Char(':'), partyBox, 2);
    row->addWidget(chkOnlyOutstanding);
    row->addWidget(cmdRun);
    row->addStretch(1);
    connect(cmdRun, &QPushButton::clicked, this, &frmPartyAgingReport::RunReport);
    return fraFilter;
}

QWidget* frmPartyAgingReport::BuildSummary(QWidget* parent)
{
    auto* fraSummary = MakeNamed<QGroupBox>(parent, "fraSummary", QStringLiteral("  AGING SUMMARY  "));
    auto* row = new QHBoxLayout(fraSummary);
    const auto addFigure = [&](const char* name, const QString& caption) {
        row->addWidget(new QLabel(caption, fraSummary));
        QLabel* figure = MakeLabel(fraSummary, name, QStringLiteral("0.00"), 0, true);
        row->addWidget(figure, 1);
        return figure;
    };
    lblTotal = addFigure("lblTotal", QStringLiteral("TOTAL:"));
    const std::pair<const char*, const char*> buckets[] = {
        {"lblB1", "Current"}, {"lblB2", "1-30 days"}, {"lblB3", "31-60 days"}, {"lblB4", "61-90 days"}, {"lblB5", "90+ days"}};
    // The order here is the link to the data: ShowFigures writes sums[i] into lblBuckets[i]. A
    // change of kBuckets needs a matching entry here, or that loop would run past the end of the
    // list.
    for (const auto& [name, caption] : buckets)
        lblBuckets << addFigure(name, AgingText(caption));
    return fraSummary;
}

void frmPartyAgingReport::RunReport()
{
    const QDate asOf = mdlPartyAging::ReadAsOf(txtAsOfDate->text());
    // Checked before anything is cleared, so a mistyped date leaves the previous report on screen.
    if (!asOf.isValid()) {
        FormPrompts::Warn(QStringLiteral("Invalid as-of date"));
        txtAsOfDate->setFocus();
        return;
    }
    // Grid, data and figures are emptied together, and the empty party list also turns the export
    // off.
    lvwAging->clear();
    m_aging = {};
    ShowFigures();
    // The first rows are shown while the rest are aged under the note; the column sums once all are.
    QString error;
    bool read = mdlPartyAging::ListFirst(m_kind.side, asOf, partyBox->PartyId(), chkOnlyOutstanding->isChecked(),
                                         mdlPartyAging::kFirstRows, &m_aging, &error);
    if (read && !m_aging.Whole()) {
        AddRows(0, mdlPartyAging::kFirstRows);
        lvwAging->scrollToTop();
        ShowFigures();
        // The callback writes its outcome into read, so the one check below covers both stages. It
        // holds references to locals and must therefore finish before this function returns.
        ReadingNote::Run(this, AgingText(m_kind.readingNote), [&] { read = mdlPartyAging::AgeRest(&m_aging, &error); });
    }
    // A failure in the second stage also takes away the rows already shown, so a partly aged list
    // never stays behind as if it were the report.
    if (!read) {
        lvwAging->clear();
        m_aging = {};
        ShowFigures();
        MsgBox(QStringLiteral("Run report error: ") + error);
        return;
    }
    // Goes on from the rows already in the grid: with 50 shown and 180 parties it adds indexes 50
    // to 179, and after a single-stage read it starts at 0. The rows shown earlier are not
    // redrawn, so the second stage must leave their order and amounts as they were.
    AddRows(lvwAging->topLevelItemCount(), m_aging.parties.size());
    ShowFigures();
}

void frmPartyAgingReport::AddRows(qsizetype from, qsizetype to)
{
    QList<QTreeWidgetItem*> rows;
    // The range excludes its end and is cut to the list's size, so asking for more rows than there
    // are parties is fine.
    for (qsizetype i = from; i < qMin(to, m_aging.parties.size()); ++i) {
        const mdlPartyAging::PartyAging& party = m_aging.parties.at(i);
        QStringList cells{QString::number(party.partyID), party.partyName, party.total.Format()};
        for (const Currency& amount : party.buckets)
            cells << amount.Format();
        cells << (party.oldest.isValid() ? party.oldest.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        auto* row = new QTreeWidgetItem(cells);
        for (int column = kAgingNameColumn + 1; column < kAgingOldestColumn; ++column)
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        // The colour belongs to a cell and not to the row, so each column is painted in turn.
        if (party.Overdue())
            for (int column = 0; column < row->columnCount(); ++column)
                row->setForeground(column, kAgingOverdueRow);
        rows.append(row);
    }
    // Added in one call rather than one at a time, which spares the view repeated updates; the
    // tree owns the items from here on.
    lvwAging->addTopLevelItems(rows);
}

// The total of every party listed; the column sums only once every party is aged, never of some.
void frmPartyAgingReport::ShowFigures()
{
    lblTotal->setText(m_aging.total.Format());
    for (int i = 0; i < mdlPartyAging::kBuckets; ++i)
        lblBuckets[i]->setText(m_aging.Whole() ? m_aging.sums[i].Format() : QString());
    // While later parties are still being aged the button stays off, so the file cannot be written
    // from partial amounts.
    cmdExport->setEnabled(m_aging.Whole() && !m_aging.parties.isEmpty());
}

// Serves both the button and a double-click, whose arguments are dropped in favour of the current
// row. The party is handed over through the property's name as text, so renaming PreselectPartyID
// on the statement form would break the link without a compile error. The as-of date is not passed
// on; the statement uses its own dates.
void frmPartyAgingReport::OpenStatement()
{
    QTreeWidgetItem* row = lvwAging->currentItem();
    if (!row) {
        FormPrompts::Inform(AgingText(m_kind.noRowText));
        return;
    }
    // The id is copied out of column 0 now because the row goes away with the report. Text that is
    // not a number reads as 0 and is turned away below.
    const int partyID = row->text(0).toInt();
    if (partyID <= 0)
        return;
    // Opening the statement closes this report: nothing of it may be touched afterwards.
    if (QWidget* statement = OpenWorkspaceForm(QStringLiteral("frmLedgerStatement")))
        statement->setProperty("PreselectPartyID", partyID);
}

void frmPartyAgingReport::ExportCsv()
{
    QString error;
    // Writes the result of the last run, so filters changed since then have no effect on the file.
    // An empty path is the sign of failure.
    const QString path = mdlPartyAging::ExportCsv(m_kind.side, m_aging, &error);
    if (path.isEmpty())
        MsgBox(QStringLiteral("Export error: ") + error);
    else
        FormPrompts::Inform(QStringLiteral("Exported to:\r\n") + QDir::toNativeSeparators(path));
}

bool frmPartyAgingReport::OnPreviewKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        RunReport();
        return true;
    }
    if (event->key() == Qt::Key_F1 && *m_kind.helpTopic) {
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), AgingText(m_kind.helpTopic));
        return true;
    }
    // F4 opens the picker just while the party box has the focus; elsewhere the key is left
    // unhandled.
    if (focusWidget() == partyBox->Box() && event->key() == Qt::Key_F4) {
        partyBox->Pick();
        return true;
    }
    // Enter moves on from the two filter boxes and does not run the report; F5 or the button does
    // that.
    if (focusWidget() == txtAsOfDate || focusWidget() == partyBox->Box())
        return InputHelpers::MoveNextOnEnter(this, event);
    return false;
}
