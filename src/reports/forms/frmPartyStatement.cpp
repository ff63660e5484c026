/*
 * Shows one party's statement for a range of days and passes it on as CSV, preview, PDF or paper.
 * Loading fills m_statement, and the list, the two balance labels and the outputs read that single
 * copy, so an export follows the last load and not what the filter boxes say now. Preview, PDF and
 * print share PrintStatementPages, which splits the text into pages anew for the printer it is
 * given. A party id of 0 means that the typed name has not been matched to a party yet.
 */
#include "frmPartyStatement.h"
#include "PdfExport.h"
#include "core/base/MsgBox.h"
#include "services/mdlCsvExport.h"
#include "widgets/CurrentPrinter.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/Twips.h"
#include "widgets/TypedWork.h"
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;

// Index of the first money column: 0 to 2 are date, document and reference, and 3 to 5 are the two
// amounts and the balance. Headings and rows are both right-aligned from here on, so it must move
// if a column is added in front.
constexpr int kStatementFirstAmount = 3;
constexpr double kStatementPointSize = 9.0;

// Every page of the printout on `printer`, in the platform's fixed-pitch font at 9 points,
// smaller only when the widest line would not fit the page. True once the printer has
// taken the whole job.
bool PrintStatementPages(QPrinter& printer, const mdlPartyStatement::Printout& printout, QString* error)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        *error = QStringLiteral("The printer could not start the document.");
        return false;
    }
    // In printer dots, the unit the font metrics below also use, so text widths and page width can
    // be compared directly.
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(kStatementPointSize);
    // The scale is taken from the widest line of the headers and the body together, so one font
    // size serves the whole job. With 4000 dots available and a widest line of 5000, the size
    // becomes 9 * 4000 / 5000 = 7.2 points. Without any text the width stays 0 and the division is
    // never reached.
    qreal widest = 0;
    for (const QStringList* part : {&printout.firstHeader, &printout.pageHeader, &printout.body})
        for (const QString& line : *part)
            widest = qMax(widest, QFontMetricsF(font, &printer).horizontalAdvance(line));
    if (widest > area.width())
        font.setPointSizeF(kStatementPointSize * area.width() / widest);
    painter.setFont(font);
    // Measured again after the possible shrinking, because a smaller font also fits more lines on
    // a page.
    const QFontMetricsF metrics(font, &printer);
    // The cast drops a partly fitting line: a height of 6000 with a spacing of 130 gives 46 lines,
    // not 46.15. An empty result is taken below to mean that the page is too small.
    const auto pages = mdlPartyStatement::Paginate(printout, static_cast<int>(area.height() / metrics.lineSpacing()));
    if (pages.isEmpty()) {
        // The document has already been started, so it is aborted here and not left to go out as
        // an empty job.
        printer.abort();
        *error = QStringLiteral("The page is too small for the statement.");
        return false;
    }
    for (qsizetype page = 0; page < pages.size(); ++page) {
        // begin() has opened the first page, so a new one is asked for only from the second on.
        // Asking on every turn would put a blank sheet in front.
        if (page > 0 && !printer.newPage()) {
            printer.abort();
            *error = QStringLiteral("The printer did not take page %1.").arg(page + 1);
            return false;
        }
        // drawText places the baseline at y, so the first line starts one ascent down. At 0 its
        // letters would stand above the page area.
        qreal y = metrics.ascent();
        for (const QString& line : pages.at(page)) {
            painter.drawText(QPointF(0, y), line);
            y += metrics.lineSpacing();
        }
    }
    // The job is closed explicitly, before the state is read, because a failure may show only when
    // the document is finished. Leaving it to the destructor would lose that result.
    if (!painter.end() || printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) {
        *error = QStringLiteral("The printer did not finish the document.");
        return false;
    }
    return true;
}

} // namespace

frmPartyStatement::frmPartyStatement(const Traits& traits, QWidget* parent)
    : GuardedForm(traits.formName, traits.caption, parent), t(traits)
{
    TypedWork::LeaveUnwatched(this); // its boxes are filters: leaving it loses nothing
    auto* fraMain = MakeMainFrame();
    lvStatement = MakeReportList(fraMain, "lvStatement");
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(BuildHeader(fraMain));
    layout->addWidget(BuildFilter(fraMain));
    layout->addWidget(lvStatement, 1);
    layout->addLayout(BuildFooter(fraMain));
    PreviewKeys([this](QKeyEvent* e) { return OnPreviewKey(e); });

    // The controls are built by now, so a refused form still has valid widget pointers. Only the
    // columns and the starting dates are left out.
    if (!Admit(t.viewKey))
        return;
    // Two titles are read without a check, so AmountTitles has to give at least two for either
    // kind.
    const QStringList amounts = mdlPartyStatement::AmountTitles(t.kind);
    SetReportColumns(lvStatement, {{QStringLiteral("Date"), 1300},
                                   {QStringLiteral("Document"), 1500},
                                   {QStringLiteral("Reference"), 2000},
                                   {amounts.at(0), 1800},
                                   {amounts.at(1), 1800},
                                   {QStringLiteral("Balance"), 1800}});
    for (int column = kStatementFirstAmount; column < lvStatement->columnCount(); ++column)
        lvStatement->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // From the first of the current month up to today: on 17 May that is 1 May to 17 May, and on
    // the 1st both boxes show the same day. Setting them loads nothing.
    const QDate today = QDate::currentDate();
    txtFromDate->setDate(QDate(today.year(), today.month(), 1));
    txtToDate->setDate(today);
}

QWidget* frmPartyStatement::BuildHeader(QWidget* parent)
{
    auto* fraHeader = MakeNamed<QFrame>(parent, "fraHeader");
    auto* header = new QVBoxLayout(fraHeader);
    header->addWidget(MakeLabel(fraHeader, "lblTitle", t.title, 14, true));
    header->addWidget(MakeLabel(fraHeader, "lblSub", t.subtitle));
    return fraHeader;
}

QWidget* frmPartyStatement::BuildFilter(QWidget* parent)
{
    auto* fraFilter = MakeNamed<QGroupBox>(parent, "fraFilter", QStringLiteral("Filter"));
    // A name typed here is searched on Enter, "..." or a load, and stays as typed until it names a party.
    txtParty = MakeTextBox(fraFilter, t.partyBoxName);
    txtParty->setMinimumWidth(Twips::ToPx(3600));
    // textEdited reports the user's typing only. The setText in PickParty does not raise it, so a
    // party just picked keeps its id, which textChanged would reset to 0.
    connect(txtParty, &QLineEdit::textEdited, this, [this] { mPartyID = 0; });
    InputHelpers::InstallKeyHandler(txtParty, [this](QKeyEvent* e) {
        if (!InputHelpers::IsEnter(e))
            return false;
        PickParty();
        return true;
    });
    auto* cmdPick = MakeButton(fraFilter, t.pickButtonName, QStringLiteral("..."));
    cmdPick->setMaximumWidth(Twips::ToPx(600));
    txtFromDate = MakeDatePicker(fraFilter, "txtFromDate");
    txtToDate = MakeDatePicker(fraFilter, "txtToDate");
    auto* cmdLoad = MakeButton(fraFilter, "cmdLoad", QStringLiteral("Load (F5)"), true);
    auto* cmdCSV = MakeButton(fraFilter, "cmdCSV", QStringLiteral("Export CSV"));

    auto* row = new QHBoxLayout(fraFilter);
    AddLabelledField(row, fraFilter, t.partyLabelName, t.partyLabel, txtParty, 1);
    row->addWidget(cmdPick);
    row->addSpacing(Twips::ToPx(240));
    AddLabelledField(row, fraFilter, "lblFromLbl", QStringLiteral("From:"), txtFromDate);
    AddLabelledField(row, fraFilter, "lblToLbl", QStringLiteral("To:"), txtToDate);
    row->addSpacing(Twips::ToPx(240));
    row->addWidget(cmdLoad);
    row->addWidget(cmdCSV);

    connect(cmdPick, &QPushButton::clicked, this, &frmPartyStatement::PickParty);
    connect(cmdLoad, &QPushButton::clicked, this, &frmPartyStatement::LoadStatement);
    connect(cmdCSV, &QPushButton::clicked, this, &frmPartyStatement::ExportCsv);
    return fraFilter;
}

QLayout* frmPartyStatement::BuildFooter(QWidget* parent)
{
    lblOpeningInfo = MakeLabel(parent, "lblOpeningInfo", mdlPartyStatement::EmptyOpeningText(), 0, true);
    lblClosingInfo = MakeLabel(parent, "lblClosingInfo", mdlPartyStatement::EmptyClosingText(), 0, true);
    auto* cmdPreview = MakeButton(parent, "cmdPreview", QStringLiteral("Preview"));
    auto* cmdPdf = MakeButton(parent, "cmdPdf", QStringLiteral("Export PDF"));
    auto* cmdPrint = MakeButton(parent, "cmdPrint", QStringLiteral("Print"));
    auto* cmdClose = MakeButton(parent, "cmdClose", QStringLiteral("Close (Esc)"));
    auto* footer = new QHBoxLayout;
    footer->addWidget(lblOpeningInfo);
    footer->addSpacing(Twips::ToPx(600));
    footer->addWidget(lblClosingInfo);
    footer->addStretch(1);
    footer->addWidget(cmdPreview);
    footer->addWidget(cmdPdf);
    footer->addWidget(cmdPrint);
    footer->addWidget(cmdClose);
    connect(cmdPreview, &QPushButton::clicked, this, &frmPartyStatement::Preview);
    connect(cmdPdf, &QPushButton::clicked, this, &frmPartyStatement::ExportPdf);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPartyStatement::Print);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    return footer;
}

void frmPartyStatement::PickParty()
{
    QString name;
    // The typed text starts the search only while no party is chosen. Once one is, the search
    // opens empty, so that another party can be found without clearing the old name first.
    const int id = SearchPickers::PickParty(t.kind == mdlPartyStatement::Kind::Customer ? QStringLiteral("CUSTOMER")
                                                                      : QStringLiteral("SUPPLIER"),
                                            &name, mPartyID > 0 ? QString() : txtParty->text());
    // Without a valid id the earlier party, its name and the box stay as they were.
    if (id <= 0)
        return;
    mPartyID = id;
    mPartyName = name;
    txtParty->setText(name);
}

void frmPartyStatement::LoadStatement()
{
    // A name that was typed but not picked goes through the search first. If nothing is picked
    // there, the id is still 0 when CheckRequest judges it.
    if (mPartyID == 0 && !txtParty->text().trimmed().isEmpty())
        PickParty();
    QDate from, to;
    // An empty text means the request is accepted, and from and to then hold the days for Load. On
    // a refusal the statement on screen stays untouched.
    const QString refused =
        mdlPartyStatement::CheckRequest(t.kind, mPartyID, txtFromDate->date().toString(QStringLiteral("yyyy-MM-dd")),
                                        txtToDate->date().toString(QStringLiteral("yyyy-MM-dd")), &from, &to);
    if (!refused.isEmpty()) {
        MsgBox(refused, MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    QString error;
    const bool loaded = mdlPartyStatement::Load(t.kind, mPartyID, mPartyName, from, to, &m_statement, &error);
    // Runs after a failed load as well, so that the list and labels match what m_statement holds
    // before the message appears.
    ShowStatement();
    if (!loaded)
        MsgBox(QStringLiteral("Load failed."), MsgButtons::OK, MsgIcon::Critical);
}

void frmPartyStatement::ShowStatement()
{
    // Decided by the party and not by the lines, so a period without any line still shows its
    // opening and closing balances.
    const bool loaded = m_statement.partyId > 0;
    lvStatement->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_statement.lines.size());
    for (const mdlPartyStatement::Line& l : m_statement.lines) {
        auto* row = new QTreeWidgetItem(mdlPartyStatement::LineCells(l));
        for (int column = kStatementFirstAmount; column < row->columnCount(); ++column)
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        rows.append(row);
    }
    // The tree takes ownership of the rows here, and the clear() above deletes those of the
    // previous statement.
    lvStatement->addTopLevelItems(rows);
    lblOpeningInfo->setText(loaded ? mdlPartyStatement::OpeningText(m_statement)
                                   : mdlPartyStatement::EmptyOpeningText());
    lblClosingInfo->setText(loaded ? mdlPartyStatement::ClosingText(m_statement)
                                   : mdlPartyStatement::EmptyClosingText());
}

void frmPartyStatement::ExportCsv()
{
    mdlCsvExport::ExportAndTell(!m_statement.lines.isEmpty(),
                                [this](QString* error) { return mdlPartyStatement::ExportCsv(m_statement, error); });
}

bool frmPartyStatement::HasStatement()
{
    // Goes by the lines, unlike ShowStatement: a statement with balances but no lines is not
    // printed.
    if (!m_statement.lines.isEmpty())
        return true;
    MsgBox(QStringLiteral("Nothing to print. Click Load first."), MsgButtons::OK, MsgIcon::Information);
    return false;
}

void frmPartyStatement::Preview()
{
    if (!HasStatement())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Having no current printer does not stop a preview, as it does Print; the QPrinter then keeps
    // its own default.
    if (!CurrentPrinter::Name().isEmpty())
        CurrentPrinter::Apply(printer);
    // The preview's own print button offers every printer, a PDF file among them.
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(t.caption + QStringLiteral(" - Preview"));
    // The dialog asks for the pages whenever it needs them, for instance after a change of paper
    // or orientation. The text is therefore laid out again for the target's present page.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        QString error;
        if (!PrintStatementPages(*target, mdlPartyStatement::PrintText(m_statement), &error))
            MsgBox(QStringLiteral("Print error: ") + error, MsgButtons::OK, MsgIcon::Critical);
    });
    dialog.exec();
}

void frmPartyStatement::ExportPdf()
{
    if (!HasStatement())
        return;
    // mid(3) drops the first three letters of the form's name, so "frmPartyStatement" is passed as
    // "PARTYSTATEMENT".
    PdfExport::ExportPages(this, t.formName.mid(3).toUpper(), [this](QPrinter& printer, QString* error) {
        return PrintStatementPages(printer, mdlPartyStatement::PrintText(m_statement), error);
    });
}

void frmPartyStatement::Print()
{
    if (!HasStatement())
        return;
    if (CurrentPrinter::Name().isEmpty()) {
        MsgBox(QStringLiteral("Print error: No default printer is set."), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    CurrentPrinter::Apply(printer);
    PrintTo(printer);
}

void frmPartyStatement::PrintTo(QPrinter& printer)
{
    // Does not ask HasStatement itself: Print does so before it comes here, and another caller has
    // to do the same.
    QString error;
    if (PrintStatementPages(printer, mdlPartyStatement::PrintText(m_statement), &error))
        MsgBox(QStringLiteral("Statement sent to printer."), MsgButtons::OK, MsgIcon::Information);
    else
        MsgBox(QStringLiteral("Print error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}

bool frmPartyStatement::OnPreviewKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        LoadStatement();
        return true;
    case Qt::Key_F1:
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), t.helpTopic);
        return true;
    default:
        return false;
    }
}
