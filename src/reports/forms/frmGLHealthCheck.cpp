/*
 * Fills four lists and one comparison line with what the ledger lacks, and runs four repairs from
 * the buttons above them. The constructor builds the screen, asks whether the user may check the
 * ledger and runs the check once. RunHealthCheck empties the lists and calls one loader for each;
 * two of the loaders also switch on or off the repair button that belongs to their list. A repair
 * asks before it writes, works under the busy cursor, tells its count and runs the whole check
 * again, so the lists show the state after the write. A repair that returns no count stops without
 * a new check.
 */
#include "frmGLHealthCheck.h"
#include "core/base/MsgBox.h"
#include "reports/mdlLedgerHealth.h"
#include "reports/mdlOlderRowsHealth.h"
#include "reports/mdlOpeningStockHealth.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;

VORN_REGISTER_FORM(frmGLHealthCheck);

const QColor kHealthGreen(51, 102, 0);
const QColor kHealthBlue(0, 136, 204);
const QColor kHealthRed(255, 0, 0);
// A warning line on the screen's grey, readable at a contrast above 4.5:1.
const QColor kHealthWarning(178, 26, 26);

// Zero is green, 1 to 4 blue, 5 and more red: a count of 4 still shows blue, the fifth turns the
// row red.
QColor StatusColour(int count)
{
    if (count <= 0)
        return kHealthGreen;
    return count < 5 ? kHealthBlue : kHealthRed;
}

// Adds one row, which the list owns from its creation. The colour goes to the first cell alone.
// The cells may be fewer than the columns, as in the one-cell notes such as "(all balanced)", so
// the loop runs over the cells. A column is right-aligned when its header is, which means
// AlignRight must have run on the list before its first row.
QTreeWidgetItem* AddRow(QTreeWidget* list, const QStringList& cells, const QColor& captionColour)
{
    auto* item = new QTreeWidgetItem(list, cells);
    item->setForeground(0, captionColour);
    for (int c = 1; c < cells.size(); ++c)
        if (list->headerItem()->textAlignment(c) & Qt::AlignRight)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Right-aligned columns carry the alignment in their header, so rows can follow it.
void AlignRight(QTreeWidget* list, std::initializer_list<int> columns)
{
    for (int c : columns)
        list->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

frmGLHealthCheck::frmGLHealthCheck(QWidget* parent)
    : GuardedForm(QStringLiteral("frmGLHealthCheck"), QStringLiteral("GL Health Check"), parent)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* fraHeader = MakeNamed<QFrame>(fraMain, "fraHeader");
    auto* lblSub = MakeLabel(fraHeader, "lblSub",
                             QStringLiteral("Detect business documents that have no GL posting + unbalanced vouchers. "
                                            "Run after upgrades."));
    cmdRunCheck = MakeButton(fraHeader, "cmdRunCheck", QStringLiteral("Run Health Check (F5)"), true);
    cmdRepostCN = MakeButton(fraHeader, "cmdRepostCN", QStringLiteral("Re-post Missing CN GL"));
    cmdRepostRefunds = MakeButton(fraHeader, "cmdRepostRefunds", QStringLiteral("Re-post Missing Refund GL"));
    cmdJournalOpening = MakeButton(fraHeader, "cmdJournalOpening", QStringLiteral("Journal Opening Stock"));
    cmdPostOlderRows = MakeButton(fraHeader, "cmdPostOlderRows", QStringLiteral("Post Older Workstations' Money"));
    cmdClose = MakeButton(fraHeader, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* header = new QVBoxLayout(fraHeader);
    header->addWidget(lblSub);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {cmdRunCheck, cmdRepostCN, cmdRepostRefunds, cmdJournalOpening, cmdPostOlderRows})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    header->addLayout(buttons);

    lvMissing = MakeReportList(fraMain, "lvMissing",
                               {{QStringLiteral("Source"), 5500},
                                {QStringLiteral("Missing Count"), 2500},
                                {QStringLiteral("Status"), 3500}});
    // The numbers count from 0, so 1 is Missing Count; a column added before it shifts them here
    // and in the lists below.
    AlignRight(lvMissing, {1});
    lvUnbalanced = MakeReportList(fraMain, "lvUnbalanced",
                                  {{QStringLiteral("Reference Type"), 3000},
                                   {QStringLiteral("Reference ID"), 1500},
                                   {QStringLiteral("Total Debit"), 2000},
                                   {QStringLiteral("Total Credit"), 2000},
                                   {QStringLiteral("Difference"), 2000}});
    AlignRight(lvUnbalanced, {1, 2, 3, 4});
    lblInventory = MakeLabel(fraMain, "lblInventory", {});
    lvOpeningStock = MakeReportList(fraMain, "lvOpeningStock",
                                    {{QStringLiteral("Opening"), 2200},
                                     {QStringLiteral("Opening Day"), 1500},
                                     {QStringLiteral("Stock Rows"), 1500},
                                     {QStringLiteral("Value"), 2000}});
    AlignRight(lvOpeningStock, {2, 3});
    lvOlderRows = MakeReportList(fraMain, "lvOlderRows",
                                 {{QStringLiteral("Source"), 3500}, {QStringLiteral("Count"), 1200},
                                  {QStringLiteral("Value"), 2000}});
    AlignRight(lvOlderRows, {1, 2});

    auto* main = new QVBoxLayout(fraMain);
    main->addWidget(fraHeader);
    main->addWidget(MakeLabel(fraMain, "lblHdr1",
                              QStringLiteral("  Missing GL Entries (business docs without journal posting)"), 0, true));
    main->addWidget(lvMissing, 1);
    main->addWidget(MakeLabel(fraMain, "lblHdr2",
                              QStringLiteral("  Unbalanced Vouchers (debit != credit for the same reference)"), 0, true));
    main->addWidget(lvUnbalanced, 1);
    // The two kinds outside the books side by side, each list of them whole at 1280 x 800.
    auto* opening = new QVBoxLayout;
    opening->addWidget(MakeLabel(fraMain, "lblHdr3",
                                 QStringLiteral("  Opening Stock Outside the Books (stock openings without a journal)"),
                                 0, true));
    opening->addWidget(lblInventory);
    opening->addWidget(lvOpeningStock, 1);
    auto* older = new QVBoxLayout;
    older->addWidget(MakeLabel(fraMain, "lblHdr4",
                               QStringLiteral("  Older Workstations' Money Outside the Books (till, transfers, registers)"), 0,
                               true));
    older->addWidget(lvOlderRows, 1);
    auto* outside = new QHBoxLayout;
    // Equal stretch gives the opening stock and the older rows half of the width each.
    outside->addLayout(opening, 1);
    outside->addLayout(older, 1);
    main->addLayout(outside, 1);

    connect(cmdRunCheck, &QPushButton::clicked, this, &frmGLHealthCheck::RunHealthCheck);
    connect(cmdRepostCN, &QPushButton::clicked, this, [this] {
        // Credit notes and refunds share one method; the words passed here go into its question
        // and its result message.
        Repost(QStringLiteral("credit note"), mdlLedgerHealth::RepostMissingCreditNotes);
    });
    connect(cmdRepostRefunds, &QPushButton::clicked, this, [this] {
        Repost(QStringLiteral("POS refund"), mdlLedgerHealth::RepostMissingPOSRefunds);
    });
    connect(cmdJournalOpening, &QPushButton::clicked, this, &frmGLHealthCheck::JournalOpeningStock);
    connect(cmdPostOlderRows, &QPushButton::clicked, this, &frmGLHealthCheck::PostOlderRows);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // True marks the key as used here; false lets it go on to whatever else handles it.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5)
            RunHealthCheck();
        else if (e->key() == Qt::Key_F1)
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("GL_HEALTH_CHECK"));
        else
            return false;
        return true;
    });

    // The check reads every document of the tenant and its re-posts write the ledger.
    if (!mdlLedgerHealth::MayCheckLedger()) {
        MsgBox(mdlLedgerHealth::LedgerCheckRefusal(), MsgButtons::OK, MsgIcon::Exclamation);
        // The screen is built by now, but leaving here means that no list is read and the check
        // does not run for a user who may not see it.
        return;
    }
    // The second gate, also passed before anything is read.
    if (!Admit({}))
        return;
    Caption()->setText(QStringLiteral("GL HEALTH CHECK"));
    RunHealthCheck();
}

// The loaders only append, so all four lists must be cleared first, or a second run would show its
// rows below the old ones. A loader that gives up early therefore leaves its list empty. The
// repairs end here too, and F5 runs it at any time.
void frmGLHealthCheck::RunHealthCheck()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lvMissing->clear();
    lvUnbalanced->clear();
    lvOpeningStock->clear();
    lvOlderRows->clear();
    AddMissingRows();
    LoadUnbalancedList();
    LoadOpeningStock();
    LoadOlderRows();
    QApplication::restoreOverrideCursor();
}

void frmGLHealthCheck::AddMissingRows()
{
    // A fixed locale keeps the counts alike on every machine: 1234 shows as 1,234 whatever the
    // system's language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // A kind with nothing missing still gets its row, in green, so the list also tells what was
    // checked.
    for (const mdlLedgerHealth::MissingPostings& kind : mdlLedgerHealth::CountMissingPostings())
        AddRow(lvMissing, {kind.source, english.toString(kind.count), mdlLedgerHealth::MissingStatus(kind.count)},
               StatusColour(kind.count));
}

// Shows the references whose debits and credits differ, all of them in red, and closes with a note
// when the list was cut or is empty.
void frmGLHealthCheck::LoadUnbalancedList()
{
    const std::optional<mdlLedgerHealth::UnbalancedList> list = mdlLedgerHealth::LoadUnbalancedReferences();
    // No result adds no row at all, so a failed read does not pass for "(all balanced)".
    if (!list)
        return;
    for (const mdlLedgerHealth::UnbalancedReference& ref : list->rows)
        AddRow(lvUnbalanced,
               {ref.refType, QString::number(ref.refId), ref.totalDebit.Format(), ref.totalCredit.Format(),
                ref.Difference().Format()},
               kHealthRed);
    // The note comes after the rows and names the limit, so that a cut list is not taken for the
    // full one. Only an uncut, empty list counts as balanced.
    if (list->cut)
        AddRow(lvUnbalanced,
               {QStringLiteral("(only the %1 largest differences are shown)").arg(mdlLedgerHealth::kUnbalancedShown)},
               kHealthRed);
    else if (list->rows.isEmpty())
        AddRow(lvUnbalanced, {QStringLiteral("(all balanced)")}, kHealthGreen);
}

// Fills the comparison line, then the list of openings without a journal. The two reads are
// independent: when the books cannot be read, the openings are still listed.
void frmGLHealthCheck::LoadOpeningStock()
{
    const std::optional<mdlOpeningStockHealth::InventoryBooks> books = mdlOpeningStockHealth::CompareInventory();
    if (!books)
        lblInventory->setText(QStringLiteral("The Inventory head and the stock valuation could not be read."));
    else if (books->head.isEmpty())
        lblInventory->setText(QStringLiteral("No Inventory head: stock valuation %1.").arg(books->valuation.Format()));
    else
        lblInventory->setText(
            QStringLiteral("\"%1\" head %2, stock valuation %3: %4")
                .arg(books->head, books->books.Format(), books->valuation.Format(),
                     books->Difference().IsZero() ? QStringLiteral("equal")
                                                  : QStringLiteral("difference %1").arg(books->Difference().Format())));
    QPalette palette = lblInventory->palette();
    // The test for a result comes first, since the difference must not be asked of an empty
    // optional; an unreadable comparison thus gets the warning colour. Green needs a difference of
    // exactly zero.
    palette.setColor(QPalette::WindowText, books && books->Difference().IsZero() ? kHealthGreen : kHealthWarning);
    lblInventory->setPalette(palette);
    const std::optional<QList<mdlOpeningStockHealth::UnjournalledOpening>> openings =
        mdlOpeningStockHealth::LoadUnjournalledOpenings();
    // Set before the early return below, so a failed read switches the button off as well and does
    // not leave it as the last run had it.
    cmdJournalOpening->setEnabled(openings && !openings->isEmpty());
    if (!openings)
        return;
    for (const mdlOpeningStockHealth::UnjournalledOpening& o : *openings)
        AddRow(lvOpeningStock,
               {o.refNo, o.day.toString(QStringLiteral("dd/MM/yyyy")), QString::number(o.lines),
                o.value.Format()},
               kHealthRed);
    // The loop above added nothing in this case, so the note is the list's only row.
    if (openings->isEmpty())
        AddRow(lvOpeningStock, {QStringLiteral("(all journalled)")}, kHealthGreen);
}

// Reads the openings afresh, since the list on the screen may be older than the books. The
// question's count and sum come from this read: two openings worth 1200 and 300 are put as 2
// entries, 1500 in all.
void frmGLHealthCheck::JournalOpeningStock()
{
    const auto openings = mdlOpeningStockHealth::LoadUnjournalledOpenings();
    // Nothing to journal, or nothing readable: no question is asked, and the new check brings the
    // list and the button up to date.
    if (!openings || openings->isEmpty())
        return RunHealthCheck();
    Currency total;
    for (const mdlOpeningStockHealth::UnjournalledOpening& o : *openings)
        total += o.value;
    if (MsgBox(QStringLiteral("Journal the %1 opening stock entr(ies) listed, %2 in all, each on its opening day "
                              "(Inventory against Opening Balance Equity)?\n\nAn older opening stock screen asked for "
                              "this value to be typed again as an account opening. Check the account openings first: "
                              "a value typed there as well would be counted twice.\n\nHave you checked the account "
                              "openings?")
                   .arg(openings->size())
                   .arg(total.Format()),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The call takes no list; it finds the openings itself. The message below therefore tells the
    // number it returns and not the one in the question.
    const std::optional<int> journalled = mdlOpeningStockHealth::JournalOpenings();
    QApplication::restoreOverrideCursor();
    // No count means no success message, and the lists stay as they were.
    if (!journalled)
        return;
    MsgBox(QStringLiteral("Journalled %1 opening stock entr(ies).").arg(*journalled), MsgButtons::OK,
           MsgIcon::Information);
    RunHealthCheck();
}

// The shared path of the two re-post buttons. The argument is a plain function pointer, so a
// lambda with captures cannot be passed. With "credit note" the question speaks of ALL credit
// notes, and a result of 3 reads "Posted GL for 3 credit note(s)."
void frmGLHealthCheck::Repost(const QString& documents, std::optional<int> (*repost)())
{
    if (MsgBox(QStringLiteral("Re-post GL entries for ALL %1s that don't have one?\nSafe to run multiple times.")
                   .arg(documents),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<int> posted = repost();
    // The normal cursor must be back before either way out, the silent return or the message.
    QApplication::restoreOverrideCursor();
    if (!posted)
        return;
    MsgBox(QStringLiteral("Posted GL for %1 %2(s).").arg(*posted).arg(documents), MsgButtons::OK,
           MsgIcon::Information);
    RunHealthCheck();
}

void frmGLHealthCheck::LoadOlderRows()
{
    const std::optional<QList<mdlOlderRowsHealth::OutsideRows>> rows = mdlOlderRowsHealth::LoadOutsideRows();
    int outside = 0;
    // A failed read is taken as an empty list here: no rows, a sum of 0 and so a disabled button.
    for (const mdlOlderRowsHealth::OutsideRows& row : rows.value_or(QList<mdlOlderRowsHealth::OutsideRows>{})) {
        AddRow(lvOlderRows, {row.source, QString::number(row.count), row.value.Format()}, StatusColour(row.count));
        outside += row.count;
    }
    // The sum decides, not the number of rows, because a source with a count of 0 is listed too.
    // Counts of 2, 0 and 3 make 5 and enable the button; three zeros leave it off.
    cmdPostOlderRows->setEnabled(outside > 0);
}

// Counts again from a fresh read, so the question matches the database of this moment and not an
// older list. Count and value are summed over all the sources.
void frmGLHealthCheck::PostOlderRows()
{
    const auto rows = mdlOlderRowsHealth::LoadOutsideRows();
    if (!rows)
        return RunHealthCheck();
    int count = 0;
    Currency total;
    for (const mdlOlderRowsHealth::OutsideRows& row : *rows) {
        count += row.count;
        total += row.value;
    }
    // A filled list can still hold only zero counts, so the sum is tested and not whether the list
    // is empty.
    if (count == 0)
        return RunHealthCheck();
    if (MsgBox(QStringLiteral("Post the %1 row(s) of older workstations listed, %2 in all, each on its own day, as "
                              "today's program posts them?")
                   .arg(count)
                   .arg(total.Format()),
               MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<int> posted = mdlOlderRowsHealth::PostOutsideRows();
    QApplication::restoreOverrideCursor();
    if (!posted)
        return;
    // What the question announced less what was posted: 5 asked and 3 posted leave 2, which the
    // message then explains. When all were posted, or more came in after the count, this is 0 or
    // below and the message stays short.
    const int left = count - *posted;
    MsgBox(QStringLiteral("Posted %1 row(s).").arg(*posted)
               + (left > 0 ? QStringLiteral(" %1 could not be: the head of its role is missing (Accounts > Account "
                                            "Heads, or the till's expense and safe settings).")
                                 .arg(left)
                           : QString()),
           MsgButtons::OK, MsgIcon::Information);
    RunHealthCheck();
}
