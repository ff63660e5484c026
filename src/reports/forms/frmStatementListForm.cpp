/*
 * Adds one report list to the statement window and gives its rows their look. The constructor
 * builds the list and remembers its column widths, AddRow and AddBlankRow append to it, and
 * WidenToText fits the columns to the rows present at that moment, so it belongs after the
 * filling.
 */
#include "frmStatementListForm.h"
#include "widgets/NamedControls.h"
#include <QGroupBox>
#include <QTreeWidget>
#include <QVBoxLayout>

frmStatementListForm::frmStatementListForm(const QString& formName, const QString& title, const QString& filterTitle,
                                           const QString& reportTitle, const QList<Column>& columns,
                                           int firstAmountColumn, QWidget* parent)
    : frmStatementForm(formName, title, filterTitle, parent), m_firstAmountColumn(firstAmountColumn)
{
    fraReport = NamedControls::MakeNamed<QGroupBox>(fraMain, "fraReport", reportTitle);
    lvwReport = MakeReportList(fraReport, "lvwReport", columns);
    // Taken before anything resizes the columns, since WidenToText uses these widths as its lower
    // limit.
    for (int column = 0; column < columns.size(); ++column)
        m_designedWidths << lvwReport->columnWidth(column);
    for (int column = m_firstAmountColumn; column < columns.size(); ++column)
        lvwReport->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    (new QVBoxLayout(fraReport))->addWidget(lvwReport);
    body->addWidget(fraReport, 1);
}

// The list is the item's parent, so the row is appended to it and owned by it. An invalid colour
// leaves the foreground untouched.
QTreeWidgetItem* frmStatementListForm::AddRow(const QStringList& cells, const RowLook& look)
{
    auto* item = new QTreeWidgetItem(lvwReport, cells);
    const int columns = lvwReport->columnCount();
    for (int column = m_firstAmountColumn; column < columns; ++column)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    for (int column = 0; column < (look.firstCellOnly ? 1 : columns); ++column) {
        if (look.bold) {
            QFont font = item->font(column);
            font.setBold(true);
            item->setFont(column, font);
        }
        if (look.colour.isValid())
            item->setForeground(column, look.colour);
    }
    return item;
}

void frmStatementListForm::AddBlankRow()
{
    AddRow({}, {});
}

void frmStatementListForm::WidenToText()
{
    for (int column = 0; column < lvwReport->columnCount(); ++column) {
        const int designed = m_designedWidths.value(column);
        // Fitting to the contents can also narrow a column, hence the check that follows: with a
        // designed width of 120, text needing 90 goes back to 120, while text needing 200 stays at
        // 200.
        lvwReport->resizeColumnToContents(column);
        if (lvwReport->columnWidth(column) < designed)
            lvwReport->setColumnWidth(column, designed);
    }
}
