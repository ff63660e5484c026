#pragma once
// A read-only table of text rows for the long report lists (thousands of rows): the
// list is refilled in one step, with no item object per row. Each row carries an id
// and may be drawn grey; columns may be right-aligned or centred.
#include <QAbstractTableModel>
#include <QStringList>

class QTreeView;

class TextRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        int id = 0;
        QStringList texts;
        bool grey = false;
    };

    explicit TextRowsModel(QStringList headers, QObject* parent = nullptr);

    void SetRows(QList<Row> rows);
    void SetAlignment(int column, Qt::Alignment alignment);
    const Row& RowAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headers;
    QList<Row> m_rows;
    QHash<int, Qt::Alignment> m_alignments;
};

namespace TextRows {

struct Column {
    QString title;
    int twips = 1000;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A report-style list named `name` over a new model with the columns.
QTreeView* MakeView(QWidget* parent, const char* name, const QList<Column>& columns);
TextRowsModel* ModelOf(const QTreeView* view);
// The id of the selected row; 0 when none is selected.
int SelectedId(const QTreeView* view);

} // namespace TextRows
