#pragma once
// The shared frame of the statement windows: the caption band, a frame of filters above
// (its layout is the window's own), the statement below, the grid of the ledger statements
// and the trial balance, read-only total boxes, and the refusal to print before a load.
#include "reports/mdlReportPages.h"
#include "widgets/GuardedForm.h"
#include <functional>

class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QTableWidget;
class QTreeView;
class QVBoxLayout;

class frmStatementForm : public GuardedForm {
    Q_OBJECT
protected:
    frmStatementForm(const QString& formName, const QString& title, const QString& filterTitle, QWidget* parent);

    // The view test, then the caption band with the title trimmed. False when refused, after
    // `refusal` (the shared access-denied text when empty).
    bool Start(const QString& viewKey, const QString& refusal = {});

    // A grid column: its title, width in twips (0 hides it) and whether it holds amounts.
    struct GridColumn {
        QString title;
        int twips = 1000;
        bool amount = false;
    };
    // A read-only grid with one header row and these columns.
    static QTableWidget* MakeGrid(QWidget* parent, const char* name, const QList<GridColumn>& columns);
    // Replaces the grid's rows; a grid without rows keeps one empty row.
    static void FillGrid(QTableWidget* grid, const QList<QStringList>& rows);
    // A read-only box for a figure, after its label, in `row`; it widens to read its figure whole
    // (FigureBoxes).
    static QLineEdit* AddFigure(QBoxLayout* row, QWidget* parent, const char* labelName, const QString& label,
                                const char* name);
    static void SetTextColour(QWidget* control, const QColor& colour);

    // "No data to print. Please LOAD first." unless something is loaded; true when it is.
    static bool CheckLoaded(bool loaded);

    // The grid's rows as shown, the cells after the hidden id.
    static QList<QStringList> GridRows(const QTableWidget* grid);
    // A list's rows, each made as it is read, the cells after the hidden id.
    static QList<QStringList> GridRows(const QTreeView* list);
    // The report in the print preview, drawn from what `content` reads off the screen.
    void ShowPreview(const QString& reportName, std::function<mdlReportPages::ScreenReport()> content);

    QGroupBox* fraMain = nullptr;
    QGroupBox* fraFilter = nullptr; // first in fraMain
    QVBoxLayout* body = nullptr; // under the filters: the statement and its figures
};
