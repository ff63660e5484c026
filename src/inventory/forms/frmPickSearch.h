#pragma once
// The shape the party and product search dialogs share: a borderless modal dialog with
// the search box (plus an optional filter beside it), the result list refilled on every
// keystroke with its first row selected, the hint, Select and Cancel. Up and Down in the
// search box move the selection, Enter selects, Esc cancels; Select on an empty list keeps
// the dialog open with the focus in the search box, and an empty list says there is no
// match. Results are the properties of PickDialog.
#include "widgets/PickDialog.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class frmPickSearch : public PickDialog {
    Q_OBJECT
public:
    // Searches for `text` (a text typed into the caller's box): when it names one row, the
    // dialog takes that row without being shown; else it opens with the text searched.
    Q_INVOKABLE void SearchTyped(const QString& text);
    int exec() override;

protected:
    struct Column {
        QString title;
        int width = 100;
        bool rightAligned = false;
    };
    frmPickSearch(const char* formName, const QString& hint, QWidget* filter, QWidget* parent);

    // Clears and fills the list from the box's text; selects nothing.
    virtual void RunSearch(const QString& text) = 0;
    // Copies the outputs from the row the user chose.
    virtual void TakeRow(const QTreeWidgetItem* item) = 0;
    // Said when Select finds the list empty; empty: nothing is said.
    virtual QString EmptyListWarning() const { return {}; }
    // Page Up and Page Down in the search box move by ten rows.
    bool m_pageKeys = false;

    void SetColumns(const QList<Column>& columns);
    // Adds one row: the texts in column order, with `alignments` from SetColumns.
    QTreeWidgetItem* AddRow(const QStringList& texts);
    void ClearRows();
    void SelectRow(int row);
    // Search with the box's text, then select the first row.
    void Refresh();
    QString SearchText() const;

    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvResults = nullptr;

private:
    void Select();
    void Cancel();
    bool MoveSelection(int key);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QList<Column> m_columns;
    QLabel* lblNoMatch = nullptr;
    bool m_takeSoleRow = false;
};
