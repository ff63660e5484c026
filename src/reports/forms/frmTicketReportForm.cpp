/*
 * Runs a ticket report window entirely from a Design, which supplies the names, captions, columns,
 * options, permission and help topic. The constructor builds three bands for filters, summary and
 * list, wires the keys, tests the permission, sets the current month and runs the report at once.
 * RunReport reads the filters, fills the list and the four figures and keeps the result in
 * m_shown. ExportList writes that kept result, so the file follows the last run and not the
 * filters as they stand.
 */
#include "frmTicketReportForm.h"
#include "core/base/MsgBox.h"
#include "help/forms/frmHelp.h"
#include "services/mdlPermission.h"
#include "widgets/FigureBoxes.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/SansSerifFont.h"
#include "widgets/PartyFilterBox.h"
#include "widgets/TextRowsModel.h"
#include "widgets/Twips.h"
#include "widgets/TypedWork.h"
#include <QDir>
#include <QKeyEvent>
#include <QTreeView>

using namespace NamedControls;

namespace {

const QColor kReportBrown(153, 102, 0);
// This array and the two below are parallel: index i means the same figure in colours, figure
// names and caption names, and also in the design's figureCaptions and the texts of
// figures.Shown().
const std::array<QColor, 4> kReportFigureColours{QColor(64, 64, 64), QColor(51, 102, 0), QColor(0, 64, 192), kReportBrown};
constexpr std::array<const char*, 4> kReportFigureNames{"lblSumInvoices", "lblSumRevenue", "lblSumCost", "lblSumProfit"};
constexpr std::array<const char*, 4> kReportCaptionNames{"lblCapInvoices", "lblCapRevenue", "lblCapCost", "lblCapProfit"};

QGroupBox* ReportBand(QWidget* parent, const char* name, const QString& caption)
{
    auto* band = MakeNamed<QGroupBox>(parent, name, caption);
    band->setFont(SansSerifFont(9, true));
    HeaderBand::Colour(band, kReportBrown);
    return band;
}

} // namespace

frmTicketReportForm::frmTicketReportForm(const mdlTicketReport::Design& design, QWidget* parent)
    : GuardedForm(QString::fromLatin1(design.formName), design.caption, parent), m_design(design)
{
    TypedWork::LeaveUnwatched(this); // its boxes are filters: leaving it loses nothing
    QGroupBox* fraMain = MakeMainFrame();
    HeaderBand::Fill(fraMain, Qt::white);
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, design.title, design.sub, {kReportBrown, Qt::white, QColor(255, 224, 176)}));
    QGroupBox* fraFilter = ReportBand(fraMain, "fraFilter", QStringLiteral("  FILTERS  "));
    BuildFilters(fraFilter);
    layout->addWidget(fraFilter);
    QGroupBox* fraSummary = ReportBand(fraMain, "fraSummary", QStringLiteral("  SUMMARY  "));
    BuildSummary(fraSummary);
    layout->addWidget(fraSummary);
    QGroupBox* fraList = ReportBand(fraMain, "fraList", design.listCaption);
    BuildList(fraList);
    layout->addWidget(fraList, 1);

    // Returns true for a key it has dealt with. F5 and F1 work wherever the focus is, while F4 and
    // Enter are handled only in the party box.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5) {
            RunReport();
            return true;
        }
        // A design without a help topic lets F1 fall through to the checks below.
        if (e->key() == Qt::Key_F1 && !m_design.helpTopic.isEmpty()) {
            frmHelp::ShowHelpTopic(m_design.helpTopic);
            return true;
        }
        // The focus test has to come before F4 and Enter, so that other controls keep their own
        // use of these keys.
        if (focusWidget() != m_party->Box())
            return false;
        if (e->key() == Qt::Key_F4) {
            m_party->Pick();
            return true;
        }
        return InputHelpers::MoveNextOnEnter(this, e);
    });

    // Tested here so that this window's own message appears. On refusal it returns before Admit,
    // and no report is run.
    if (!mdlPermission::IsActionAllowed(design.viewKey)) {
        MsgBox(QStringLiteral("Access Denied"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // The key is empty because the permission has just been tested.
    Admit({});
    // Must follow the Build methods: it finds several controls by name and uses the result without
    // a null check.
    Style();
    const QDate today = QDate::currentDate();
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);
    // Filled before RunReport, which passes both the index and the text of the chosen option to
    // the query.
    m_option->addItems(design.options);
    m_option->setCurrentIndex(0);
    RunReport();
}

void frmTicketReportForm::BuildFilters(QWidget* band)
{
    auto* row = new QHBoxLayout(band);
    m_from = MakeDatePicker(band, "dtpFromDate");
    m_to = MakeDatePicker(band, "dtpToDate");
    // The object name is the same for every design, whatever type of party the box picks; only the
    // type and the caption vary.
    m_party = new PartyFilterBox(band, "txtCustomer", m_design.partyType, m_design.allParties);
    m_option = MakeNamed<QComboBox>(band, "cmbStatus");
    m_party->setMinimumWidth(Twips::ToPx(2500));
    m_option->setMinimumWidth(Twips::ToPx(1900));
    auto* cmdRun = MakeButton(band, "cmdRun", QStringLiteral("Run Report"), true);
    auto* cmdExport = MakeButton(band, "cmdExport", QStringLiteral("Export CSV"), true);
    row->addWidget(MakeLabel(band, "lblFrom", QStringLiteral("From:")));
    row->addWidget(m_from);
    row->addWidget(MakeLabel(band, "lblTo", QStringLiteral("To:")));
    row->addWidget(m_to);
    row->addWidget(MakeLabel(band, "lblParty", m_design.partyCaption));
    row->addWidget(m_party, 1);
    row->addWidget(MakeLabel(band, "lblOption", m_design.optionCaption));
    row->addWidget(m_option, 1);
    row->addWidget(cmdRun);
    row->addWidget(cmdExport);
    // Chains the fields in reading order, so Tab goes from the dates through party and option to
    // the two buttons.
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_party->Box());
    setTabOrder(m_party->Box(), m_option);
    setTabOrder(m_option, cmdRun);
    setTabOrder(cmdRun, cmdExport);
    connect(cmdRun, &QPushButton::clicked, this, [this] { RunReport(); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { ExportList(); });
}

// Creates the labels under the names in the arrays above, which Style later uses to find the
// captions. The starting texts are a plain count followed by three amounts.
void frmTicketReportForm::BuildSummary(QWidget* band)
{
    auto* row = new QHBoxLayout(band);
    const QStringList empty{QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")};
    for (int i = 0; i < 4; ++i) {
        row->addWidget(MakeLabel(band, kReportCaptionNames.at(i), m_design.figureCaptions.at(i)));
        m_figures.at(i) = MakeLabel(band, kReportFigureNames.at(i), empty.at(i));
        row->addWidget(m_figures.at(i), 1);
    }
}

// Translates the design's columns into those of the list. The cells in row.shown have to come in
// this same order.
void frmTicketReportForm::BuildList(QWidget* band)
{
    QList<TextRows::Column> columns;
    for (const mdlTicketReport::Column& c : m_design.columns)
        columns.append({c.title, c.twips, c.rightAligned ? Qt::AlignRight : Qt::AlignLeft});
    m_list = TextRows::MakeView(band, "lvwList", columns);
    (new QVBoxLayout(band))->addWidget(m_list);
}

void frmTicketReportForm::Style()
{
    for (const char* name : {"fraFilter", "fraSummary", "fraList"})
        findChild<QWidget*>(QString::fromLatin1(name))->setFont(SansSerifFont(9, true));
    // The casts are needed because a braced list in a range-for must hold a single type, and these
    // are pointers to different widget classes.
    for (QWidget* plain : {static_cast<QWidget*>(m_from), static_cast<QWidget*>(m_to), static_cast<QWidget*>(m_party->Box()),
                           static_cast<QWidget*>(m_option), static_cast<QWidget*>(m_list)})
        plain->setFont(SansSerifFont(9));
    for (int i = 0; i < 4; ++i) {
        findChild<QWidget*>(QString::fromLatin1(kReportCaptionNames.at(i)))->setFont(SansSerifFont(9));
        m_figures.at(i)->setFont(SansSerifFont(12, true));
        HeaderBand::Colour(m_figures.at(i), kReportFigureColours.at(i));
    }
    // The title label is not created by name in this class; it is looked up among the children,
    // and the header band made in the constructor is where the title text goes.
    auto* title = findChild<QWidget*>(QStringLiteral("lblTitle"));
    title->setFont(SansSerifFont(14.25, true));
}

// Empties list and figures first, so that a failed run leaves no numbers from the previous one on
// screen.
void frmTicketReportForm::RunReport()
{
    TextRowsModel* model = TextRows::ModelOf(m_list);
    model->SetRows({});
    FigureBoxes::ClearFigures(this, {m_figures.begin(), m_figures.end()});
    const mdlTicketReport::Filter filter{m_from->date(), m_to->date(), m_party->PartyId(),
                                         m_option->currentIndex(), m_option->currentText()};
    mdlTicketReport::Result result;
    QString error;
    if (!mdlTicketReport::Run(m_design, filter, &result, &error)) {
        // Forgetting the kept result makes ExportList refuse after a failure instead of writing
        // the earlier report.
        m_shown = {};
        MsgBox(QStringLiteral("Run report error: ") + error, MsgButtons::OK, MsgIcon::None);
        return;
    }
    model->SetRows(RowsOnDemand<TextRowsModel::Row>::Mapped(
        result.rows, [](const mdlTicketReport::Row& row) { return TextRowsModel::Row{.texts = row.shown}; }));
    const QStringList figures = result.figures.Shown();
    for (int i = 0; i < 4; ++i)
        m_figures.at(i)->setText(figures.at(i));
    // The move comes last because the list rows and the figures are both taken from result above.
    m_shown = std::move(result);
}

// An empty result covers a report that failed as well as one that found no rows; both get the same
// message.
void frmTicketReportForm::ExportList()
{
    if (m_shown.rows.isEmpty()) {
        MsgBox(QStringLiteral("No data to export. Run the report first."), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    QString error;
    // Export returns the path of the file it wrote, and an empty path means failure with the
    // reason in error.
    const QString path = mdlTicketReport::ExportCsv(m_design, m_shown, &error);
    if (path.isEmpty())
        MsgBox(QStringLiteral("Export error: ") + error, MsgButtons::OK, MsgIcon::None);
    else
        MsgBox(QStringLiteral("Exported to:\n") + QDir::toNativeSeparators(path), MsgButtons::OK,
               MsgIcon::Information);
}
