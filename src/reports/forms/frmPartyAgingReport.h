#pragma once
// The customer and supplier aging reports: one screen, two configurations. Per party of
// the role, its ledger rows up to the as-of day by age, with the column sums, the CSV
// file, and the party's ledger statement on request.
#include "reports/mdlPartyAging.h"
#include "widgets/GuardedForm.h"
#include <QColor>

class QCheckBox;
class PartyFilterBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmPartyAgingReport : public GuardedForm {
    Q_OBJECT
public:
    // What tells the two reports apart.
    struct Kind {
        mdlPartyAging::Side side;
        const char* formName;
        const char* caption;
        const char* heading;
        const char* subHeading;
        const char* viewKey;
        const char* partyWord; // "Customer" / "Supplier"
        const char* allParties;
        const char* pickerType;
        const char* noRowText;
        const char* readingNote; // while the parties after the first rows are aged
        QColor band;
        QColor subText;
        const char* helpTopic; // F1; empty: none
    };

protected:
    frmPartyAgingReport(const Kind& kind, QWidget* parent);

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildFilter(QWidget* parent);
    QWidget* BuildSummary(QWidget* parent);
    void RunReport();
    void AddRows(qsizetype from, qsizetype to);
    void ShowFigures();
    void OpenStatement();
    void ExportCsv();
    bool OnPreviewKey(QKeyEvent* event);

    const Kind& m_kind;
    mdlPartyAging::Aging m_aging; // the one on screen
    QLineEdit* txtAsOfDate = nullptr;
    PartyFilterBox* partyBox = nullptr;
    QCheckBox* chkOnlyOutstanding = nullptr;
    QTreeWidget* lvwAging = nullptr;
    QLabel* lblTotal = nullptr;
    QList<QLabel*> lblBuckets; // lblB1 .. lblB5
    QPushButton* cmdExport = nullptr;
};

class frmCustomerAgingReport : public frmPartyAgingReport {
    Q_OBJECT
public:
    explicit frmCustomerAgingReport(QWidget* parent = nullptr);
};

class frmSupplierAgingReport : public frmPartyAgingReport {
    Q_OBJECT
public:
    explicit frmSupplierAgingReport(QWidget* parent = nullptr);
};
