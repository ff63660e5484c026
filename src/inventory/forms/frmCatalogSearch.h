#pragma once
// The shape the category, sub-category and unit search dialogs share: a borderless modal
// dialog with the search box, the list of the tenant's active records (refilled on every
// keystroke, first row selected), Add New, Select and Cancel. Enter or a double-click
// selects (on an empty list: quick add), Esc cancels, Up and Down in the search box move
// the selection, Ctrl+N quick-adds, F1 opens the help above the dialog. The result is
// the properties SelectedID (0: nothing chosen) and SelectedName, read when it hides.
#include "inventory/mdlCatalogPick.h"
#include "widgets/PickDialog.h"

class QLabel;
class QLineEdit;
class QTreeWidget;

class frmCatalogSearch : public PickDialog {
    Q_OBJECT
protected:
    using Kind = mdlCatalogPick::Kind;
    struct Column {
        QString title;
        int twips = 1000;
    };
    frmCatalogSearch(const char* formName, Kind kind, const QString& caption, const QList<Column>& columns,
                     QSize clientTwips, QWidget* parent);

    // The screen's part: what the parent line shows, the parent of the list and of a
    // quick add, and the quick-add prompts (false: cancelled or blank).
    virtual int ParentID() const { return 0; }
    virtual bool Prompt(QString* name, QString* code) = 0;
    // Shown before anything is asked; empty: quick add may go on.
    virtual QString QuickAddRefusal() const { return {}; }
    QString SearchText() const;
    QLabel* lblParent = nullptr; // made hidden; the sub-category dialog shows it

    void showEvent(QShowEvent* event) override;

private:
    void LoadList(const QString& filter);
    void SelectRow(int row);
    void Select();
    void Cancel();
    void QuickAdd();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    Kind m_kind;
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvResults = nullptr;
    bool m_opened = false;

protected:
    QString m_selectedCode; // the unit dialog gives it as SelectedCode
};
