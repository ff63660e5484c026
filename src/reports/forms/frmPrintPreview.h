#pragma once
// The print preview of the trial balance and the ledger statement: the report as the
// screen that opened it shows it, drawn as white A4 pages on a dark canvas with zoom, page
// and scroll controls; it prints on the printer and in the copies chosen, sets the printer
// up, exports a PDF file and tells the owner by SMS or e-mail that the report was made.
#include "reports/forms/frmReportPages.h"
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QWidget;

class frmPrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintPreview(QWidget* parent = nullptr);

    // Chooses the report ("TRIAL_BALANCE" or "LEDGER_STATEMENT", any case; any other name
    // shows an empty page) and starts again at 100 %, page 1 of 1, before the window shows.
    void Preview(const QString& reportName);
    // What the opening screen shows at the moment; read at every redraw and print.
    using ContentSource = std::function<mdlReportPages::ScreenReport()>;
    void SetContentSource(ContentSource source) { m_source = std::move(source); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void LoadPreview();
    void LayoutPreview();
    void RenderCurrentPage();
    void PaintCanvas(QPainter& painter);
    void Zoom(double step);
    void TurnPage(int step);
    frmReportPages::Report CurrentReport() const;
    void PrintCopies();
    void SetUpPrinter();
    void ExportPdf();
    void SendOwnerSummary(bool email);

    QString mReportName;
    double mZoom = 0;
    int mCurrentPage = 1;
    int mPageCount = 1;
    int mScrollOffset = 0; // twips
    bool m_loaded = false;
    ContentSource m_source;
    mdlReportPages::Letterhead m_letterhead;
    frmReportPages::Report m_shown; // what the canvas draws

    QComboBox* cmbPrinter = nullptr;
    QComboBox* cmbCopies = nullptr;
    QLabel* lblZoom = nullptr;
    QLabel* lblPage = nullptr;
    QWidget* picPreview = nullptr;
    QScrollBar* vsbPreview = nullptr;
};
