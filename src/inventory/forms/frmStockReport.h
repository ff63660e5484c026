#pragma once
// The base of the two read-only stock reports: the header band, the Refresh (F5) and
// Close (Esc) buttons with any extra ones, the list and its count label.
#include "widgets/GuardedForm.h"

class QHBoxLayout;
class QLabel;
class QTreeWidget;

class frmStockReport : public GuardedForm {
    Q_OBJECT
public:
    virtual void LoadReport() = 0;

protected:
    struct Design {
        const char* formName;
        QString caption, title, sub;
        const char* listName;
        QList<Column> columns;
        int rightAlignedFrom = 0; // this column and the ones after it
        const char* countName = "lblCount";
        QString emptyCount;
    };
    frmStockReport(const Design& design, QWidget* parent);

    // Admits with the key and loads.
    void Start(const QString& viewKey);
    // Fills the list; each row keeps its product id.
    void Fill(const QList<std::pair<int, QStringList>>& rows, const QString& countText);
    // A report whose query failed shows no rows and the empty count, without a message.
    void ShowNothing();
    QHBoxLayout* ButtonRow() const { return m_buttons; }
    QTreeWidget* List() const { return m_list; }

private:
    QTreeWidget* m_list = nullptr;
    QLabel* m_count = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    int m_rightAlignedFrom = 0;
    QString m_emptyCount;
};
