#pragma once
// What the X and Z report views share: one row of a terminal's reports laid out like a
// till slip in the platform's fixed-width font, printed on request. ShowReport shows a
// given row modally; opened from the menu, a view shows its MenuReport (the branch's newest
// report of its kinds; none: the placeholders, and nothing to print).
#include "frmPOSDialog.h"
#include "pos/mdlPOSReportView.h"

class QGridLayout;
class QLabel;

class frmPOSReportView : public frmPOSDialog {
    Q_OBJECT
public:
    // Refused without the view's right (the warning shown), else shown until closed.
    void ShowReport(int reportID);
    // Fills the view from the row; false when there is none (the placeholders stay).
    bool LoadReport(int reportID);
    int ReportID() const { return m_reportID; }

protected:
    struct Setup {
        const char* formName;
        QString caption;
        QString viewKey;
        QStringList kinds; // the report types the menu opening looks for
        QString docType;   // for the print engine
        QString printCaption;
        QString errorPrefix;
    };
    frmPOSReportView(const Setup& setup, QWidget* parent);

    // A line of its own (header, notes) and a head with its value on one row.
    QLabel* AddLine(const char* name, const QString& caption);
    QLabel* AddFigure(const char* head, const QString& caption, const char* value);
    // A block of lines of its own that scrolls when it outgrows the view (a day of shifts).
    QLabel* AddScrolledLines(const char* name);
    void AddRule(const char* name);
    // After the lines: the buttons.
    void Finish();
    virtual void Fill(const mdlPOSReportView::TerminalReport& report) = 0;
    // The report a menu opening shows: the branch's newest of the view's kinds.
    virtual int MenuReport();
    void showEvent(QShowEvent* event) override;

private:
    void Print();

    Setup m_setup;
    int m_reportID = 0;
    bool m_refused = false;
    bool m_loaded = false;
    QGridLayout* m_grid = nullptr;
    QList<QLabel*> m_slip;
    QPushButton* cmdPrint = nullptr;
};

// "dd-MMM hh:mm" and the like, in English; the current time when the date is missing.
QString ReportTime(const QDateTime& when, const QString& format);
