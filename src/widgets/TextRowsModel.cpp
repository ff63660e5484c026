#include "TextRowsModel.h"
#include "Twips.h"
#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QTreeView>

TextRowsModel::TextRowsModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), m_headers(std::move(headers))
{
}

void TextRowsModel::SetRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TextRowsModel::SetAlignment(int column, Qt::Alignment alignment)
{
    m_alignments.insert(column, alignment);
}

int TextRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TextRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant TextRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.texts.value(index.column());
    case Qt::ForegroundRole:
        return row.grey ? QVariant(QBrush(QColor(128, 128, 128))) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_alignments.value(index.column(), Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return {};
}

namespace TextRows {

QTreeView* MakeView(QWidget* parent, const char* name, const QList<Column>& columns)
{
    QStringList titles;
    for (const Column& c : columns)
        titles << c.title;
    auto* view = new QTreeView(parent);
    view->setObjectName(QString::fromLatin1(name));
    auto* model = new TextRowsModel(titles, view);
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(false);
    for (int i = 0; i < columns.size(); ++i) {
        view->setColumnWidth(i, Twips::ToPx(columns.at(i).twips));
        model->SetAlignment(i, columns.at(i).alignment);
    }
    return view;
}

TextRowsModel* ModelOf(const QTreeView* view)
{
    return qobject_cast<TextRowsModel*>(view->model());
}

int SelectedId(const QTreeView* view)
{
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || !view->selectionModel()->isRowSelected(current.row(), {}))
        return 0;
    return ModelOf(view)->RowAt(current.row()).id;
}

} // namespace TextRows
