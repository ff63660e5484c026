#pragma once
// The base of the four ticket reports: the view test with its plain "Access Denied", the
// brown header band, the filter row (period, party, the report's own choice, Run Report,
// Export CSV), four summary figures and the list. A run replaces the list and the figures;
// an export writes what the list shows. F5 runs, Esc closes, F4 in the party box searches,
// F1 opens the design's help topic when it names one.
#include "reports/mdlTicketReport.h"
#include "widgets/GuardedForm.h"
#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class PartyFilterBox;
class QTreeView;

class frmTicketReportForm : public GuardedForm {
    Q_OBJECT
protected:
    frmTicketReportForm(const mdlTicketReport::Design& design, QWidget* parent);

private:
    void BuildFilters(QWidget* band);
    void BuildSummary(QWidget* band);
    void BuildList(QWidget* band);
    void Style();
    void RunReport();
    void ExportList();

    const mdlTicketReport::Design& m_design;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    PartyFilterBox* m_party = nullptr;
    QComboBox* m_option = nullptr;
    std::array<QLabel*, 4> m_figures{};
    QTreeView* m_list = nullptr;
    mdlTicketReport::Result m_shown;
};
