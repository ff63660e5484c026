/*
 * Builds a report's filter band, list and totals band from its design and runs the cycle of load,
 * show and export that derived screens plug into. The constructor only builds; a derived screen
 * then adds its filters and calls Start, which admits the user, sets the filters' choices and
 * refreshes. Refresh asks the screen's virtual methods for the data, and ShownRows and TotalTexts
 * are read only after LoadRows has succeeded. The row flag it leaves behind is what Export passes
 * on.
 */
#include "frmFilteredReport.h"
#include "core/base/MsgBox.h"
#include "services/mdlCsvExport.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormRegistry.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include "widgets/TypedWork.h"
#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

using namespace NamedControls;

frmFilteredReport::frmFilteredReport(const Design& design, QWidget* parent)
    : GuardedForm(QString::fromLatin1(design.formName), design.caption, parent), m_design(design)
{
    TypedWork::LeaveUnwatched(this); // its boxes are filters: leaving it loses nothing
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, design.title, design.sub,
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));

    auto* fraFilter = MakeNamed<QFrame>(fraMain, "fraFilter");
    HeaderBand::Fill(fraFilter, QColor(255, 247, 240));
    m_filters = new QHBoxLayout(fraFilter);
    auto* cmdRefresh = MakeButton(fraFilter, "cmdRefresh", QStringLiteral("Refresh (F5)"), true);
    auto* cmdExport = MakeButton(fraFilter, "cmdExport", QStringLiteral("Export CSV"));
    // The stretch and both buttons are in the row from here on, so a screen must insert its
    // filters at the front; a plain addWidget would put them after Export.
    m_filters->addStretch(1);
    m_filters->addWidget(cmdRefresh);
    m_filters->addWidget(cmdExport);
    layout->addWidget(fraFilter);

    m_list = ReportRows::MakeList(fraMain, "lvData", design.columns);
    layout->addWidget(m_list, 1);

    auto* fraTotals = MakeNamed<QFrame>(fraMain, "fraTotals");
    HeaderBand::Fill(fraTotals, QColor(230, 251, 255));
    auto* totals = new QHBoxLayout(fraTotals);
    for (const Total& total : design.totals) {
        m_totals << MakeLabel(fraTotals, total.name, total.emptyText, 0, true);
        totals->addWidget(m_totals.last());
        totals->addSpacing(30);
    }
    totals->addStretch(1);
    auto* cmdClose = MakeButton(fraTotals, "cmdClose", design.closeCaption);
    totals->addWidget(cmdClose);
    layout->addWidget(fraTotals);

    connect(cmdRefresh, &QPushButton::clicked, this, &frmFilteredReport::Refresh);
    connect(cmdExport, &QPushButton::clicked, this, &frmFilteredReport::Export);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5)
            Refresh();
        else if (e->key() == Qt::Key_F1)
            FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), m_design.helpTopic);
        else
            return false;
        return true;
    });
}

// Call it from the derived class, whose own LoadRows and text methods the refresh needs. A refused
// user gets neither the prepared choices nor a load.
void frmFilteredReport::Start(const QString& viewKey, const std::function<void()>& prepare)
{
    if (!Admit(viewKey))
        return;
    if (prepare)
        prepare();
    Refresh();
}

void frmFilteredReport::Refresh()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Emptied before the load, so a failure leaves no rows of the last run in the list and nothing
    // marked for export.
    m_list->clear();
    FigureBoxes::ClearFigures(this, m_totals);
    m_hasRows = false;
    QString error;
    const bool loaded = LoadRows(&error);
    if (loaded) {
        QList<QStringList> rows = ShownRows();
        // The number goes in front of the screen's own cells, so the design's columns must begin
        // with one for it.
        for (int i = 0; i < rows.size(); ++i)
            rows[i].prepend(QString::number(i + 1));
        ReportRows::Fill(m_list, rows);
        m_hasRows = !rows.isEmpty();
        const QStringList texts = TotalTexts();
        // Labels and texts pair by position, in the order of the design's totals; the shorter of
        // the two ends the loop.
        for (int i = 0; i < m_totals.size() && i < texts.size(); ++i)
            m_totals[i]->setText(texts[i]);
    }
    // Restored before the message, or the box would open under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!loaded)
        MsgBox(QStringLiteral("Refresh error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}

void frmFilteredReport::Export()
{
    // The rows of the last refresh, whatever the filters show now.
    mdlCsvExport::ExportAndTell(m_hasRows, [this](QString* error) {
        return mdlCsvExport::ExportNew(m_design.csvStem, CsvLines(), error);
    });
}
