/*
 * Shows counts and breakdown tables for the chosen filters and writes the shown table to a CSV
 * file. CurrentFilter turns the boxes into one filter; LoadTiles and LoadTab each pass it to
 * mdlVCAnalytics and show the result. RefreshAll runs both, while ShowTab reloads the table alone.
 * m_table holds what the list shows, and ExportTab writes from it without a new query. m_tab
 * counts from 1, whereas the button list counts from 0.
 */
#include "frmVCAnalytics.h"
#include "core/base/AppPaths.h"
#include "core/base/MsgBox.h"
#include "services/mdlCsvExport.h"
#include "widgets/FileDialogs.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/ReportRows.h"
#include "widgets/TabButtons.h"
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLocale>
#include <algorithm>
#include <QTreeWidget>

VORN_REGISTER_FORM(frmVCAnalytics);

using namespace NamedControls;

namespace {

const QColor kTabColour(0, 51, 102);
// The order is shared by position with the label names in BuildTiles and the counts in LoadTiles;
// a change in one needs the same change in the others.
const QStringList kTileWords{QStringLiteral("FAMILIES"), QStringLiteral("MEMBERS"),    QStringLiteral("MALE"),
                             QStringLiteral("FEMALE"),   QStringLiteral("VULNERABLE"), QStringLiteral("FOREIGN")};

void FillChoices(QComboBox* combo, const QString& allText, const QList<mdlVCAnalytics::Choice>& choices)
{
    combo->clear();
    // The entry for all must stay first, because PickedID recognises it by its position.
    combo->addItem(allText, 0);
    for (const mdlVCAnalytics::Choice& choice : choices)
        combo->addItem(mdlVCAnalytics::ComboText(choice), choice.id);
    combo->setCurrentIndex(0);
}

// The id of the picked entry; the first entry stands for all.
int PickedID(const QComboBox* combo)
{
    // The id is parsed back out of the shown text, so ComboText and ParseComboID must agree. Index
    // 0, an empty box (index -1) and a negative parse result all give 0, meaning no restriction.
    return combo->currentIndex() > 0 ? std::max(mdlVCAnalytics::ParseComboID(combo->currentText()), 0) : 0;
}

} // namespace

frmVCAnalytics::frmVCAnalytics(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCAnalytics"), QStringLiteral(" VC ANALYTICS DASHBOARD"), parent)
{
    auto* fraMain = MakeMainFrame();
    auto* header = HeaderBand::Make(fraMain, QStringLiteral("VC ANALYTICS DASHBOARD"),
                                    QStringLiteral("Real-time family management, donation tracking, community "
                                                   "support coordination"),
                                    {QColor(0, 51, 102), Qt::white, QColor(200, 215, 235)});
    auto* fraTabs = TabButtons::Make(fraMain, "fraTabs",
                                     {QStringLiteral("Demographics"), QStringLiteral("Marital Status"),
                                      QStringLiteral("Vulnerability"), QStringLiteral("Foreign Workers"),
                                      QStringLiteral("Assets"), QStringLiteral("Family List")},
                                     &m_tabs);
    // Made without columns, since LoadTab sets them anew for the table of the chosen tab.
    lvData = ReportRows::MakeList(fraMain, "lvData", {});
    lblStatus = MakeLabel(fraMain, "lblStatus", QStringLiteral("Ready."));
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(header);
    layout->addWidget(BuildFilters(fraMain));
    layout->addWidget(BuildTiles(fraMain));
    layout->addWidget(fraTabs);
    layout->addWidget(lvData, 1);
    layout->addWidget(lblStatus);
    // n is captured by value, so each button keeps its own number: the button at index 0 opens tab
    // 1.
    for (int n = 1; n <= m_tabs.size(); ++n)
        connect(m_tabs.at(n - 1), &QPushButton::clicked, this, [this, n] { ShowTab(n); });
    PreviewKeys([this](QKeyEvent* e) {
        // Returning false leaves other keys to their usual handling.
        if (e->key() != Qt::Key_F5)
            return false;
        RefreshAll();
        return true;
    });

    // Stands before the first query, so a refused user causes no reads here.
    if (!Admit(mdlVCAnalytics::kViewKey,
               QStringLiteral("Access Denied - You don't have permission to view VC Analytics.")))
        return;
    QList<mdlVCAnalytics::Choice> areas;
    QString ignored;
    mdlVCAnalytics::Areas(&areas, &ignored);
    FillChoices(cmbArea, QStringLiteral("(All Areas)"), areas);
    // Both combos must be filled before RefreshAll, because CurrentFilter reads them.
    LoadStreetFilter(0);
    TabButtons::Highlight(m_tabs, m_tab, kTabColour);
    RefreshAll();
}

QWidget* frmVCAnalytics::BuildFilters(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraFilters", QStringLiteral("  FILTERS"));
    cmbArea = MakeNamed<QComboBox>(frame, "cmbArea");
    cmbStreet = MakeNamed<QComboBox>(frame, "cmbStreet");
    txtAgeFrom = MakeEntryBox(frame, "txtAgeFrom");
    txtAgeTo = MakeEntryBox(frame, "txtAgeTo");
    for (QLineEdit* box : {txtAgeFrom, txtAgeTo}) {
        box->setMaximumWidth(70);
        InputHelpers::InstallKeyRule(box, InputHelpers::FilterDecimalKey);
    }
    auto* cmdRefresh = MakeButton(frame, "cmdRefresh", QStringLiteral("REFRESH"), true);
    auto* cmdExport = MakeButton(frame, "cmdExport", QStringLiteral("EXPORT CSV"));
    auto* cmdClearFilters = MakeButton(frame, "cmdClearFilters", QStringLiteral("Clear"));
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblF1", QStringLiteral("Area:"), cmbArea, 2);
    AddLabelledField(row, frame, "lblF2", QStringLiteral("Street:"), cmbStreet, 2);
    AddLabelledField(row, frame, "lblF3", QStringLiteral("Age:"), txtAgeFrom);
    AddLabelledField(row, frame, "lblF4", QStringLiteral("to"), txtAgeTo);
    row->addWidget(cmdRefresh);
    row->addWidget(cmdExport);
    row->addWidget(cmdClearFilters);
    // Picking an area narrows the streets but does not reload the figures; that waits for REFRESH,
    // F5 or a tab change. The signal comes only from a user's pick, so ClearFilters has to reload
    // the streets itself.
    connect(cmbArea, &QComboBox::activated, this, [this] { LoadStreetFilter(PickedID(cmbArea)); });
    connect(cmdRefresh, &QPushButton::clicked, this, &frmVCAnalytics::RefreshAll);
    connect(cmdExport, &QPushButton::clicked, this, &frmVCAnalytics::ExportTab);
    connect(cmdClearFilters, &QPushButton::clicked, this, &frmVCAnalytics::ClearFilters);
    return frame;
}

QWidget* frmVCAnalytics::BuildTiles(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraTiles");
    auto* row = new QHBoxLayout(frame);
    static const char* const names[] = {"lblTileFam",    "lblTileMem",  "lblTileMale",
                                        "lblTileFemale", "lblTileVuln", "lblTileForeign"};
    for (int i = 0; i < kTileWords.size(); ++i) {
        QLabel* tile = MakeLabel(frame, names[i], kTileWords.at(i), 12, true);
        tile->setAlignment(Qt::AlignCenter);
        tile->setFrameShape(QFrame::StyledPanel);
        row->addWidget(tile, 1);
        // Appended in the order of kTileWords, which lets LoadTiles address a tile by its index.
        m_tiles.append(tile);
    }
    return frame;
}

void frmVCAnalytics::LoadStreetFilter(int areaId)
{
    QList<mdlVCAnalytics::Choice> streets;
    QString ignored;
    // An area id of 0 is passed when no single area is picked. Refilling also puts the street back
    // to the entry for all, so a street picked under the former area does not linger.
    mdlVCAnalytics::Streets(areaId, &streets, &ignored);
    FillChoices(cmbStreet, QStringLiteral("(All Streets)"), streets);
}

void frmVCAnalytics::ClearFilters()
{
    cmbArea->setCurrentIndex(0);
    LoadStreetFilter(0);
    txtAgeFrom->clear();
    txtAgeTo->clear();
    RefreshAll();
}

mdlVCAnalytics::Filter frmVCAnalytics::CurrentFilter() const
{
    // Built afresh for each load from what the boxes hold at that moment. The ages go on as typed
    // text, and today's date goes with them.
    return {PickedID(cmbArea), PickedID(cmbStreet), txtAgeFrom->text(), txtAgeTo->text(), QDate::currentDate()};
}

void frmVCAnalytics::RefreshAll()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lblStatus->setText(QStringLiteral("Loading..."));
    // The loading below runs without returning to the event loop, so without this forced repaint
    // the text would not be seen.
    lblStatus->repaint();
    LoadTiles();
    LoadTab();
    // Override cursors are stacked, so each set needs its restore; an early return added above
    // would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    lblStatus->setText(QStringLiteral("Last refresh: ")
                       + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void frmVCAnalytics::LoadTiles()
{
    mdlVCAnalytics::Tiles tiles;
    QString error;
    if (!mdlVCAnalytics::LoadTiles(CurrentFilter(), &tiles, &error))
        MsgBox(QStringLiteral("RefreshAll Error: ") + error);
    // Same order as kTileWords, because the loop below pairs word and count by index.
    const int counts[] = {tiles.families, tiles.members, tiles.male,
                          tiles.female, tiles.vulnerable, tiles.foreign};
    // The English locale groups digits the same way on each machine: 12345 shows as 12,345.
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles.at(i)->setText(kTileWords.at(i) + QStringLiteral("\r\n") + QLocale(QLocale::English).toString(counts[i]));
}

void frmVCAnalytics::ShowTab(int tab)
{
    // Callers outside the form may pass a number out of range: 0 becomes 1, and one above
    // kTabCount becomes the last tab.
    m_tab = std::clamp(tab, 1, mdlVCAnalytics::kTabCount);
    TabButtons::Highlight(m_tabs, m_tab, kTabColour);
    LoadTab();
}

void frmVCAnalytics::LoadTab()
{
    QString error;
    const bool loaded = mdlVCAnalytics::LoadTab(m_tab, CurrentFilter(), &m_table, &error);
    QList<ReportRows::Column> columns;
    for (const mdlVCAnalytics::Column& c : m_table.columns)
        columns.append({c.title, c.twips});
    // The columns differ from tab to tab, so they are set before the rows are filled in.
    ReportRows::SetColumns(lvData, columns);
    ReportRows::Fill(lvData, m_table.rows);
    // The message comes last, so the list already shows the new state of m_table while the box is
    // open.
    if (!loaded)
        MsgBox(error);
}

void frmVCAnalytics::ExportTab()
{
    mdlCsvExport::ExportRowsAndTell(static_cast<int>(m_table.rows.size()), QStringLiteral("No data to export."),
                                    [this](QString* error) {
        // The name is built from m_tab and the lines from m_table; ShowTab changes both together,
        // so the file name fits its content.
        const QString proposed = QDir(AppPaths::ExportDir())
                                     .filePath(mdlVCAnalytics::FileName(m_tab, QDateTime::currentDateTime()));
        const QString path = FileDialogs::GetSaveFileName(this, QStringLiteral("Save CSV Export"), proposed,
                                                          QStringLiteral("CSV Files (*.csv)"));
        // An empty path means the dialog was cancelled. It returns the same empty string as a
        // failed write, but leaves error untouched.
        if (path.isEmpty())
            return QString();
        return mdlCsvExport::WriteLines(path, mdlVCAnalytics::CsvLines(m_table), error) ? path : QString();
    });
}
