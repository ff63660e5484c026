#pragma once
// A read-only table of text rows for the long report lists (thousands of rows): the
// list is refilled in one step, with no item object per row, and rows made on demand are
// made only as the view shows them. Each row carries an id and may be drawn grey or have
// cells in colours of their own; columns may be right-aligned or centred.
#include "core/base/RowsOnDemand.h"
#include <QAbstractTableModel>
#include <QCache>
#include <QColor>
#include <QStringList>
#include <optional>
#include <utility>

class QAbstractItemView;
class QTreeView;

namespace TextRows {

struct Column {
    QString title;
    int twips = 1000; // 0 leaves the width to the view
    Qt::Alignment alignment = Qt::AlignLeft;
};

} // namespace TextRows

class TextRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        int id = 0;
        QStringList texts;
        bool grey = false;
        QList<std::pair<int, QColor>> colours = {}; // cells in a colour of their own
        bool bold = false;
    };

    explicit TextRowsModel(QObject* parent = nullptr);

    void SetRows(RowsOnDemand<Row> rows);
    // Replaces the columns (and clears the rows).
    void SetColumns(const QList<TextRows::Column>& columns);
    Row RowAt(int row) const { return Shown(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const Row& Shown(int row) const;

    QStringList m_headers;
    RowsOnDemand<Row> m_rows;
    // The rows lately shown: a view asks for each cell and role of a visible row in turn.
    mutable QCache<int, Row> m_shown{1024};
    QHash<int, Qt::Alignment> m_alignments;
};

namespace TextRows {

// A report-style list named `name` over a new model with the columns.
QTreeView* MakeView(QWidget* parent, const char* name, const QList<Column>& columns);
// Replaces the view's columns, their widths (none narrower than its title) and alignments,
// and clears its rows.
void SetColumns(QTreeView* view, const QList<Column>& columns);
// The report lists' one rule for their columns (tree and table views alike): each shown
// column widens (never narrows) to its widest text among the first `rows` rows, the figures
// a report opens on, so no amount, date or code of them is cut; a right-aligned column (a
// column of figures) always fits whole, a text column up to kLongTextPx, beyond which a long
// text keeps the width it had and is elided. A stretched last column is left to its stretch.
inline constexpr int kLongTextPx = 260;
void FitShownRows(QAbstractItemView* view, int rows = 200);
TextRowsModel* ModelOf(const QTreeView* view);
// The id of the selected row; 0 when none is selected.
int SelectedId(const QTreeView* view);
// The view's current row; nothing without one.
std::optional<TextRowsModel::Row> CurrentRow(const QTreeView* view);
// Makes the first row with the id current and shows it; false when no row has it.
bool SelectId(QTreeView* view, int id);

} // namespace TextRows
