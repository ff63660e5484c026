#pragma once
// The screen of a sales or purchase document report, built from its design: the header
// band, the typed filters with the run button, the list, the chosen document's lines when
// the design has them, the totals, Export CSV, Print and Close. A run with a filter that
// does not read (a date that is no date, From after To) is refused with a message and the
// list stays as it was. F5 runs, F1 opens the design's help, Esc closes, F2 in a picked
// party box opens the party search.
#include "reports/mdlDocReport.h"
#include "widgets/GuardedForm.h"

class QLabel;
class QLineEdit;
class QModelIndex;
class QTreeView;

class frmDocReportForm : public GuardedForm {
    Q_OBJECT
public:
    frmDocReportForm(const mdlDocReport::Design& design, QWidget* parent = nullptr);

    // Shows only that party's documents, its name in the party box, and runs.
    Q_INVOKABLE void NarrowToParty(int partyID, const QString& name);

private:
    QWidget* BuildFilter(QWidget* parent);
    QWidget* BuildTotals(QWidget* parent);
    QWidget* BuildButtons(QWidget* parent);
    void Style();
    void RunReport();
    void ShowLines(const QModelIndex& index);
    void OpenRow(const QModelIndex& index);
    void PickParty();
    void ClearParty();
    bool OnPreviewKey(QKeyEvent* event);
    static void Show(QTreeView* list, const mdlDocReport::Report& report);

    const mdlDocReport::Design& m_design;
    QMap<mdlDocReport::Slot, QWidget*> m_fields;
    QLineEdit* m_party = nullptr;
    int m_partyId = 0;
    QTreeView* m_list = nullptr;
    QLabel* m_linesHeader = nullptr;
    QTreeView* m_lines = nullptr;
    QList<QLabel*> m_totals;
    mdlDocReport::Report m_shown;
};
