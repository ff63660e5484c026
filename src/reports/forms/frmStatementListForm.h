#pragma once
// A statement window whose statement is one report list, "lvwReport" in the frame
// "fraReport" under the filters, with rows that stand out by their kind (headings,
// totals) and blank rows between sections.
#include "reports/forms/frmStatementForm.h"
#include <QColor>

class QTreeWidgetItem;

class frmStatementListForm : public frmStatementForm {
    Q_OBJECT
protected:
    // From `firstAmountColumn` on the columns hold amounts, right-aligned.
    frmStatementListForm(const QString& formName, const QString& title, const QString& filterTitle,
                         const QString& reportTitle, const QList<Column>& columns, int firstAmountColumn,
                         QWidget* parent);

    // Bold and coloured over every cell or over the first alone.
    struct RowLook {
        bool bold = false;
        QColor colour; // invalid: the list's own
        bool firstCellOnly = false;
    };
    static constexpr QColor kHeadingColour{102, 51, 0};

    QTreeWidgetItem* AddRow(const QStringList& cells, const RowLook& look);
    void AddBlankRow();
    // Widens a column whose rows' text would be cut; designed widths stay the least.
    void WidenToText();

    QGroupBox* fraReport = nullptr;
    QTreeWidget* lvwReport = nullptr;

private:
    int m_firstAmountColumn = 0;
    QList<int> m_designedWidths; // pixels
};
