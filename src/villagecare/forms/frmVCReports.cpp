/*
 * Shows one report at a time in a single list view that is reshaped for whichever report is
 * chosen. Tabs, function keys and the Generate button all lead to SelectReport, which sets the
 * title and columns, runs the query and keeps the result in m_rows. Export works from that kept
 * result and mCurrentReport, so it writes what was last run. The definitions of the reports come
 * from mdlVCReports.
 */
#include "frmVCReports.h"
#include "core/base/MsgBox.h"
#include "services/mdlCsvExport.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include "widgets/TabButtons.h"
#include "widgets/TextRowsModel.h"
#include <QKeyEvent>
#include <QTreeView>
#include <algorithm>

VORN_REGISTER_FORM(frmVCReports);

using namespace NamedControls;

namespace {

const QColor kTabColour(0, 102, 51);

} // namespace

frmVCReports::frmVCReports(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCReports"), QStringLiteral("VillageCare Reports"), parent)
{
    auto* fraMain = MakeMainFrame();
    QStringList captions;
    // Report numbers start at 1 while m_tabs starts at 0, hence the n - 1 further down. Each click
    // handler captures n by value; a reference would outlive the loop variable.
    for (int n = 1; n <= mdlVCReports::kReportCount; ++n)
        captions << mdlVCReports::ReportOf(n).tab;
    auto* fraTabs = TabButtons::Make(fraMain, "fraTabs", captions, &m_tabs);
    lblReportTitle = MakeLabel(fraMain, "lblReportTitle", mdlVCReports::ReportOf(1).title, 11, true);
    lvwReport = TextRows::MakeView(fraMain, "lvwReport", {});
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(fraTabs);
    layout->addWidget(BuildToolbar(fraMain));
    layout->addWidget(lblReportTitle);
    layout->addWidget(lvwReport, 1);
    for (int n = 1; n <= m_tabs.size(); ++n)
        connect(m_tabs.at(n - 1), &QPushButton::clicked, this, [this, n] { SelectReport(n); });
    PreviewKeys([this](QKeyEvent* e) {
        // The position in this list gives the report: F3 is at index 2, so it selects report 3. F9
        // runs the current report again.
        static const QList<Qt::Key> reportKeys{Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4};
        if (e->key() == Qt::Key_F9)
            Generate();
        else if (reportKeys.contains(e->key()))
            SelectReport(static_cast<int>(reportKeys.indexOf(e->key())) + 1);
        else
            return false;
        return true;
    });

    if (!Admit(mdlVCReports::kViewKey))
        return;
    // Runs the first report at once, which needs the tabs, date boxes, title and view built above.
    SelectReport(1);
}

QWidget* frmVCReports::BuildToolbar(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraToolbar");
    const QDate today = QDate::currentDate();
    dtFrom = MakeDatePicker(frame, "dtFrom", today.addDays(-90));
    dtTo = MakeDatePicker(frame, "dtTo", today);
    auto* cmdGenerate = MakeButton(frame, "cmdGenerate", QStringLiteral("Generate (F9)"), true);
    auto* cmdExport = MakeButton(frame, "cmdExport", QStringLiteral("Export CSV"));
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblL1", QStringLiteral("From:"), dtFrom);
    AddLabelledField(row, frame, "lblL2", QStringLiteral("To:"), dtTo);
    row->addWidget(cmdGenerate);
    row->addStretch(1);
    row->addWidget(cmdExport);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmVCReports::Generate);
    connect(cmdExport, &QPushButton::clicked, this, &frmVCReports::ExportList);
    return frame;
}

void frmVCReports::SelectReport(int number)
{
    // Numbers out of range are pulled to the nearest report, so 0 becomes 1 and ReportOf gets a
    // valid number.
    mCurrentReport = std::clamp(number, 1, mdlVCReports::kReportCount);
    TabButtons::Highlight(m_tabs, mCurrentReport, kTabColour);
    const mdlVCReports::Report& report = mdlVCReports::ReportOf(mCurrentReport);
    lblReportTitle->setText(report.title);
    QList<TextRows::Column> columns;
    for (const mdlVCReports::Column& c : report.columns)
        columns.append({c.title, c.twips, c.right ? Qt::AlignRight : Qt::AlignLeft});
    TextRows::SetColumns(lvwReport, columns);
    // Dropped before the date check, so that after a refused range the rows of the previous report
    // cannot be exported under the new report's number.
    m_rows = {};
    // Only reports that use the dates are held to the order of the range, and equal dates pass as
    // a one-day range.
    if (report.usesDates && dtFrom->date() > dtTo->date()) {
        MsgBox(QStringLiteral("The From date must not be after the To date."), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    QString error;
    const bool ran = mdlVCReports::Run(mCurrentReport, {dtFrom->date(), dtTo->date()}, QDate::currentDate(), &m_rows,
                                       &error);
    // Rows are converted through a mapping over m_rows, and the view is updated before a failure
    // is reported, so the list does not lag behind m_rows while the message is open.
    TextRows::ModelOf(lvwReport)->SetRows(RowsOnDemand<TextRowsModel::Row>::Mapped(
        m_rows, [](const mdlVCReports::Row& row) { return TextRowsModel::Row{.texts = row.shown}; }));
    if (!ran)
        MsgBox(error);
}

// Changing the dates without generating again does not alter the export, as it takes the rows
// already held. With none, the helper is given a count of 0 and the text for that case.
void frmVCReports::ExportList()
{
    mdlCsvExport::ExportRowsAndTell(static_cast<int>(m_rows.size()), QStringLiteral("Nothing to export."),
                                    [this](QString* error) { return mdlVCReports::ExportCsv(mCurrentReport, m_rows, error); });
}
