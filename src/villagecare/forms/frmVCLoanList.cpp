/*
 * Lists loans under two choice boxes and a search text, shows totals in tiles above them, and
 * leads on to the loan form. LoadLoans turns the filters into a query, keeps the result in m_rows
 * and draws it; ExportCsv writes those same rows, so the export follows the last load. LoadSummary
 * takes no filter, so the tiles stay the same whichever filter is set. OpenSelected finds the loan
 * number stored behind a row, passes it to frmVCLoan and closes this form.
 */
#include "frmVCLoanList.h"
#include "core/base/MsgBox.h"
#include "frmVCLoan.h"
#include "services/mdlPermission.h"
#include "villagecare/mdlVCLoan.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Workspace.h"
#include <QColor>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCLoanList);

namespace {

using namespace NamedControls;

// The filter entries after "-- All --", as the list filters by them.
const QStringList kLoanListDirections{mdlVCLoan::kToFamily, mdlVCLoan::kFromFamily};
// The order has to match the filter box, since the choice is found by position. The box takes its
// entries from this same list.
const QStringList kLoanListStatuses{QStringLiteral("ACTIVE"), QStringLiteral("OVERDUE"), QStringLiteral("CLOSED"),
                                    QStringLiteral("WRITTEN_OFF")};

// Turns the selected row into a filter value, one lower because row 0 is "-- All --". Row 2 of the
// status box gives values[1], "OVERDUE". Row 0 asks for position -1, for which value returns an
// empty string instead of failing.
QString LoanListChoice(const QComboBox* combo, const QStringList& values)
{
    return values.value(combo->currentIndex() - 1);
}

} // namespace

frmVCLoanList::frmVCLoanList(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCLoanList"), QStringLiteral("Loan List (Qarz-e-Hasana)"), parent)
{
    auto* fraMain = MakeMainFrame();
    lvwLoans = MakeReportList(fraMain, "lvwLoans",
                              {{QStringLiteral("#"), 600},
                               {QStringLiteral("Loan No"), 1400},
                               {QStringLiteral("Direction"), 1400},
                               {QStringLiteral("Family"), 2400},
                               {QStringLiteral("Party Name"), 2400},
                               {QStringLiteral("Principal"), 1300},
                               {QStringLiteral("Paid"), 1300},
                               {QStringLiteral("Remaining"), 1300},
                               {QStringLiteral("Issue Date"), 1300},
                               {QStringLiteral("Due Date"), 1300},
                               {QStringLiteral("Status"), 1200}});
    // Columns 5 to 7 are Principal, Paid and Remaining. The same numbers are used for the cells in
    // LoadLoans, so moving a column means changing both.
    for (const int column : {5, 6, 7})
        lvwLoans->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    connect(lvwLoans, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelected(); });

    auto* cmdExport = MakeButton(fraMain, "cmdExport", QStringLiteral("Export CSV"));
    auto* cmdClose = MakeButton(fraMain, "cmdClose", QStringLiteral("Close (Esc)"));
    connect(cmdExport, &QPushButton::clicked, this, &frmVCLoanList::ExportCsv);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdExport);
    bottom->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildTiles(fraMain));
    layout->addWidget(BuildFilters(fraMain));
    layout->addWidget(lvwLoans, 1);
    layout->addLayout(bottom);
    PreviewKeys([this](QKeyEvent* e) { return OnKey(e); });

    if (!Admit(mdlVCLoan::kViewKey, QStringLiteral("You do not have permission to view loans.")))
        return;
    // The texts shown are longer than the filter values, so their order must follow
    // kLoanListDirections: to the family first, then from it.
    cmbDirection->addItems({QStringLiteral("-- All --"), QStringLiteral("TO_FAMILY (Masjid -> Family)"),
                            QStringLiteral("FROM_FAMILY (Family -> Masjid)")});
    cmbStatus->addItem(QStringLiteral("-- All --"));
    cmbStatus->addItems(kLoanListStatuses);
    // The boxes are connected after they are filled; otherwise adding the first entries would
    // already start a load. Refresh then makes the first one.
    connect(cmbDirection, &QComboBox::currentIndexChanged, this, &frmVCLoanList::LoadLoans);
    connect(cmbStatus, &QComboBox::currentIndexChanged, this, &frmVCLoanList::LoadLoans);
    Refresh();
}

QWidget* frmVCLoanList::BuildTiles(QWidget* parent)
{
    auto* tiles = new QWidget(parent);
    auto* row = new QHBoxLayout(tiles);
    row->setContentsMargins(0, 0, 0, 0);
    // Each entry carries the address of the member pointer for its value label. The loop stores
    // the new label through it, which is how LoadSummary later reaches the four tiles.
    const struct {
        const char* captionName;
        const char* valueName;
        const char* caption;
        const char* value;
        QLabel** label;
    } kinds[] = {
        {"lblTile1Caption", "lblTile1Value", "OUTSTANDING TO FAMILIES", "0.00", &lblTile1Value},
        {"lblTile2Caption", "lblTile2Value", "OUTSTANDING FROM FAMILIES", "0.00", &lblTile2Value},
        {"lblTile3Caption", "lblTile3Value", "ACTIVE LOANS", "0", &lblTile3Value},
        {"lblTile4Caption", "lblTile4Value", "WRITTEN-OFF TOTAL", "0.00", &lblTile4Value},
    };
    for (const auto& kind : kinds) {
        auto* tile = new QVBoxLayout;
        tile->addWidget(MakeLabel(tiles, kind.captionName, QString::fromLatin1(kind.caption)));
        *kind.label = MakeLabel(tiles, kind.valueName, QString::fromLatin1(kind.value), 14, true);
        tile->addWidget(*kind.label);
        row->addLayout(tile, 1);
    }
    return tiles;
}

QWidget* frmVCLoanList::BuildFilters(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilters", QStringLiteral(" Filters "));
    cmbDirection = MakeNamed<QComboBox>(frame, "cmbDirection");
    cmbStatus = MakeNamed<QComboBox>(frame, "cmbStatus");
    txtSearch = MakeTextBox(frame, "txtSearch");
    // Typing alone does not search. Enter loads the list and is reported as handled; other keys
    // are passed back as not handled.
    InputHelpers::InstallKeyHandler(txtSearch, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        LoadLoans();
        return true;
    });
    auto* cmdRefresh = MakeButton(frame, "cmdRefresh", QStringLiteral("Refresh (F5)"));
    auto* cmdNew = MakeButton(frame, "cmdNew", QStringLiteral("New Loan (F2)"), true);
    // A role that may not issue loans does not see this button. F2 does not go through it, and the
    // loan form checks the same key itself before issuing.
    cmdNew->setVisible(mdlPermission::IsActionAllowed(mdlVCLoan::kIssueKey));
    connect(cmdRefresh, &QPushButton::clicked, this, &frmVCLoanList::Refresh);
    connect(cmdNew, &QPushButton::clicked, this, &frmVCLoanList::NewLoan);
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblDirection", QStringLiteral("Direction:"), cmbDirection, 1);
    AddLabelledField(row, frame, "lblStatus", QStringLiteral("Status:"), cmbStatus, 1);
    AddLabelledField(row, frame, "lblSearch", QStringLiteral("Search:"), txtSearch, 2);
    row->addWidget(cmdRefresh);
    row->addWidget(cmdNew);
    return frame;
}

// Returns true just for the two keys it acts on, so the caller can tell that other keys were not
// used.
bool frmVCLoanList::OnKey(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5)
        Refresh();
    else if (event->key() == Qt::Key_F2)
        NewLoan();
    else
        return false;
    return true;
}

// Loads both the rows and the totals. A changed filter or a search calls LoadLoans alone, as the
// totals do not depend on them.
void frmVCLoanList::Refresh()
{
    LoadLoans();
    LoadSummary();
}

void frmVCLoanList::LoadLoans()
{
    lvwLoans->clear();
    // The values are given by position: direction, status, search text. An empty direction or
    // status stands for "-- All --".
    const mdlVCLoanList::Filter filter{LoanListChoice(cmbDirection, kLoanListDirections),
                                       LoanListChoice(cmbStatus, kLoanListStatuses), txtSearch->text()};
    if (!mdlVCLoanList::LoadLoans(filter, &m_rows)) {
        MsgBox(QStringLiteral("LoadLoans Error: the loans could not be read."));
        return;
    }
    int number = 0;
    for (const mdlVCLoanList::Row& row : m_rows) {
        const mdlVCLoan::Loan& loan = row.loan;
        // The cells follow the column headings in order. The first is a running number starting at
        // 1 on each load, not the number of the loan.
        auto* item = new QTreeWidgetItem({QString::number(++number), loan.loanNo, loan.direction, row.family,
                                          loan.partyName, loan.principal.Format(), loan.paid.Format(),
                                          loan.remaining.Format(), mdlVCLoanList::ListDate(loan.issueDate),
                                          mdlVCLoanList::ListDate(loan.dueDate), loan.status});
        for (const int column : {5, 6, 7})
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        // Overdue loans are shown in red and written-off ones in grey; other statuses keep the
        // normal colour. A tree item has a colour for each column, so the whole row needs a loop.
        if (loan.status == QLatin1String("OVERDUE") || loan.status == QLatin1String("WRITTEN_OFF")) {
            const QColor colour = loan.status == QLatin1String("OVERDUE") ? QColor(Qt::red) : QColor(128, 128, 128);
            for (int column = 0; column < item->columnCount(); ++column)
                item->setForeground(column, colour);
        }
        // The loan number is kept out of sight in column 0, whose visible text is just the
        // position. OpenSelected depends on this same column and role.
        item->setData(0, Qt::UserRole, loan.loanId);
        lvwLoans->addTopLevelItem(item);
    }
}

void frmVCLoanList::LoadSummary()
{
    mdlVCLoanList::Summary summary;
    // When the totals cannot be read, the tiles keep the values they had before.
    if (!mdlVCLoanList::LoadSummary(&summary)) {
        MsgBox(QStringLiteral("LoadSummary Error: the totals could not be read."));
        return;
    }
    lblTile1Value->setText(summary.outstandingToFamilies.Format());
    lblTile2Value->setText(summary.outstandingFromFamilies.Format());
    // The count is grouped in the English way whatever the system's language, so 1234 is shown as
    // 1,234.
    lblTile3Value->setText(QLocale(QLocale::English).toString(summary.activeLoans));
    lblTile4Value->setText(summary.writtenOff.Format());
}

void frmVCLoanList::NewLoan()
{
    // The loan form takes this form's place.
    OpenWorkspaceForm(QStringLiteral("frmVCLoan"));
    // The close is skipped if opening the loan form has already hidden this one.
    if (isVisible())
        close();
}

void frmVCLoanList::OpenSelected()
{
    QTreeWidgetItem* item = lvwLoans->currentItem();
    // An item can be current without being selected, for example after Ctrl+click takes the
    // selection away, so both are tested.
    if (!item || !item->isSelected())
        return;
    // The number is copied before the loan form opens, so nothing is read from the list once that
    // form takes over.
    const int loanId = item->data(0, Qt::UserRole).toInt();
    // The cast gives null if no form came back or it is of another type, and then no loan is
    // loaded into it.
    if (auto* loan = qobject_cast<frmVCLoan*>(OpenWorkspaceForm(QStringLiteral("frmVCLoan"))))
        loan->OpenLoanForEdit(loanId);
    if (isVisible())
        close();
}

void frmVCLoanList::ExportCsv()
{
    // Tests the rows of the last load, so a filter that matches nothing gives this message and no
    // file.
    if (m_rows.isEmpty()) {
        MsgBox(QStringLiteral("Nothing to export."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    QString error;
    const QString path = mdlVCLoanList::ExportCsv(m_rows, &error);
    // An empty path is the sign of failure, and the reason is then in error.
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("Export Error: ") + error);
        return;
    }
    MsgBox(QStringLiteral("Exported to:\n") + QDir::toNativeSeparators(path), MsgButtons::OK, MsgIcon::Information);
    // Opens the folder and not the file itself: for /out/loans.csv, absolutePath gives /out.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
