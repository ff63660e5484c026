#include "frmPOSReportView.h"
#include "core/base/MsgBox.h"
#include "pos/mdlPOSReportPrint.h"
#include "print/mdlPrintEngine.h"
#include "print/mdlSalesPrintData.h"
#include "services/mdlPermission.h"
#include "widgets/NamedControls.h"
#include <QFontDatabase>
#include <QFrame>
#include <QLocale>
#include <QScrollArea>

using namespace NamedControls;

QString ReportTime(const QDateTime& when, const QString& format)
{
    return QLocale(QLocale::English).toString(when.isValid() ? when : QDateTime::currentDateTime(), format);
}

frmPOSReportView::frmPOSReportView(const Setup& setup, QWidget* parent)
    : frmPOSDialog(QString::fromLatin1(setup.formName), setup.caption, QStringLiteral("POS"), parent), m_setup(setup)
{
    auto* page = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    page->addLayout(m_grid);
    page->addStretch(1);
    if (!mdlPermission::IsActionAllowed(m_setup.viewKey)) {
        m_refused = true;
        MsgBox(mdlPermission::DeniedRight(m_setup.viewKey), MsgButtons::OK, MsgIcon::Exclamation);
    }
}

QLabel* frmPOSReportView::AddLine(const char* name, const QString& caption)
{
    QLabel* label = MakeLabel(this, name, caption);
    m_grid->addWidget(label, m_grid->rowCount(), 0, 1, 2);
    m_slip << label;
    return label;
}

QLabel* frmPOSReportView::AddFigure(const char* head, const QString& caption, const char* value)
{
    const int row = m_grid->rowCount();
    QLabel* h = MakeLabel(this, head, caption);
    QLabel* v = MakeLabel(this, value, QStringLiteral("0.00"));
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->addWidget(h, row, 0);
    m_grid->addWidget(v, row, 1);
    m_slip << h << v;
    return v;
}

QLabel* frmPOSReportView::AddScrolledLines(const char* name)
{
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setMinimumHeight(180);
    area->setMaximumHeight(260);
    QLabel* label = MakeLabel(area, name, QString());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    area->setWidget(label);
    m_grid->addWidget(area, m_grid->rowCount(), 0, 1, 2);
    m_slip << label;
    return label;
}

void frmPOSReportView::AddRule(const char* name)
{
    auto* rule = MakeNamed<QFrame>(this, name);
    rule->setFrameShape(QFrame::HLine);
    rule->setMinimumHeight(12);
    m_grid->addWidget(rule, m_grid->rowCount(), 0, 1, 2);
}

void frmPOSReportView::Finish()
{
    cmdPrint = MakeButton(this, "cmdPrint", m_setup.printCaption, true);
    cmdPrint->setDefault(true);
    cmdPrint->setAutoDefault(true);
    cmdPrint->setStyleSheet(QStringLiteral("QPushButton { background: rgb(0,192,0); }"));
    auto* cmdClose = MakeButton(this, "cmdClose", QStringLiteral("Close"));
    AddButtons(static_cast<QVBoxLayout*>(layout()), {cmdPrint, cmdClose});
    connect(cmdPrint, &QPushButton::clicked, this, [this] { Print(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(460, 620);
    cmdPrint->setEnabled(false);
}

bool frmPOSReportView::LoadReport(int reportID)
{
    m_loaded = true;
    m_reportID = reportID;
    QString error;
    const std::optional<mdlPOSReportView::TerminalReport> report = mdlPOSReportView::ReadTerminalReport(reportID, &error);
    if (!error.isEmpty())
        MsgBox(m_setup.errorPrefix + error, MsgButtons::OK, MsgIcon::Critical);
    cmdPrint->setEnabled(report.has_value());
    if (report)
        Fill(*report);
    return report.has_value();
}

void frmPOSReportView::ShowReport(int reportID)
{
    if (m_refused)
        return;
    LoadReport(reportID);
    exec();
}

void frmPOSReportView::showEvent(QShowEvent* event)
{
    frmPOSDialog::showEvent(event);
    if (m_refused) {
        close();
        return;
    }
    if (!m_loaded)
        LoadReport(MenuReport());
    // Figures line up in columns, over the shared look.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QLabel* label : m_slip) {
        QFont font = fixed;
        font.setBold(label->font().bold());
        label->setFont(font);
    }
}

int frmPOSReportView::MenuReport()
{
    return mdlPOSReportView::LatestBranchReport(m_setup.kinds);
}

void frmPOSReportView::Print()
{
    if (m_reportID <= 0)
        return;
    mdlPrintEngine::PrintDocument(m_setup.docType, mdlSalesPrintData::GetPrintSize(m_setup.docType),
                                  mdlPOSReportPrint::BuildShiftReportPrintData(m_reportID));
}
