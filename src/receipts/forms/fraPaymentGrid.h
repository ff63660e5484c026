#pragma once
// The grid of payment lines shared by the receipt form, the payment form and the payment
// dialog: one row per line of the line model, with the columns its screen shows.
//
// Editable (the entry forms): the cells of Method, Amount and Reference are typed in
// through their editors cmbGridMethod, txtGridAmount and txtGridRef, opened by a click or
// Enter; the amount opens with its text selected (empty for a line without one), and stays
// so under further clicks until typing starts, so what is typed replaces it. Enter or Tab walks a line from method to amount to reference, Shift+Tab back; Enter on the reference of
// a CARD or CHEQUE line asks for its details, and a confirmed dialog replaces the line's
// details. Enter on the reference of the last line appends an empty one; Enter on an
// empty method ends the entry (entryEnded). A line whose method changes to one of another
// type drops its details.
//
// Read-only (the dialog): whole rows are selected; lines are added and removed by the owner.
#include "receipts/mdlPaymentLine.h"
#include <QHash>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QTableWidget;

class fraPaymentGrid : public QWidget {
    Q_OBJECT
public:
    enum class Column {
        MethodId,   // hidden
        Number,     // position 1, 2, ...
        Method,
        Amount,     // "0.00"
        AmountShown, // "#,##0.00", right-aligned
        ChequeNo,
        ChequeDate,
        Bank,
        Reference,
        Remarks,
    };
    struct ColumnDef {
        Column column;
        QString title;
        int twips = 1000;
    };

    fraPaymentGrid(const char* tableName, const QList<ColumnDef>& columns, bool editable, QWidget* parent);

    const mdlPaymentLine::PaymentLines& Lines() const { return m_lines; }
    // Editable grids keep at least one line: an empty list shows one empty line.
    void SetLines(const mdlPaymentLine::PaymentLines& lines);
    void Clear() { SetLines({}); }
    void AddLine(const mdlPaymentLine::PaymentLine& line);
    void RemoveLine(int index);
    // The selected line's index, or -1.
    int SelectedLine() const;

    // Opens the method editor on the first line.
    void StartFirstLine();
    // Writes the text of an open amount or reference editor into its line and hides the
    // editors, without asking for details.
    void CommitEditor();

signals:
    void totalChanged(const Currency& total);
    void entryEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HideEditors();
    void ShowLine(int row);
    QString CellText(const mdlPaymentLine::PaymentLine& line, int row, Column column) const;
    int ColumnIndex(Column column) const;
    void BeginCellEdit(int row, int column);
    void StepBack(Column from);
    void OnMethodChosen(int index);
    void OnMethodEnter();
    void OnAmountEnter();
    void OnReferenceEnter();
    bool SetAmount(int row, const QString& text);
    void NotifyTotal();

    QList<ColumnDef> m_columns;
    bool m_editable = false;
    mdlPaymentLine::PaymentLines m_lines;
    QTableWidget* m_table = nullptr;
    QComboBox* cmbGridMethod = nullptr;
    QLineEdit* txtGridAmount = nullptr;
    QLineEdit* txtGridRef = nullptr;
    QHash<int, QString> m_methodTypes; // method id -> type, of the editor's list
    int m_row = 0;                     // the line being edited
    bool m_amountOpened = false;       // the amount editor is open and nothing is typed yet
};
