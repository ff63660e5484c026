/*
 * Shows rows of text in a tree view and makes each row only when something asks for it. The model
 * pairs a source of rows, m_rows, with a cache of rows already made, m_shown; data() reads through
 * Shown, which fills the cache. New rows or columns reset the model, and MakeView ties that reset
 * to FitShownRows so that the widths follow the content. The other view functions reach the model
 * through ModelOf, so they need a view made by MakeView or one with the same kind of model.
 */
#include "TextRowsModel.h"
#include "core/db/RecordsetRows.h"
#include <QFont>
#include "Twips.h"
#include <QBrush>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>

TextRowsModel::TextRowsModel(QObject* parent) : QAbstractTableModel(parent) {}

void TextRowsModel::SetRows(RowsOnDemand<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The cache is keyed by row number, so it must go with the old source; otherwise row 0 would
    // still show the old text.
    m_shown.clear();
    endResetModel();
}

void TextRowsModel::SetColumns(const QList<TextRows::Column>& columns)
{
    beginResetModel();
    m_headers.clear();
    m_alignments.clear();
    for (int i = 0; i < columns.size(); ++i) {
        m_headers << columns.at(i).title;
        m_alignments.insert(i, columns.at(i).alignment);
    }
    // The old rows' texts were laid out for the old columns, so they are dropped as well: set
    // columns first, then rows.
    m_rows = {};
    m_shown.clear();
    endResetModel();
}

// The result refers to a cached row or to a shared empty one. Use it at once and do not keep it,
// since SetRows and SetColumns empty the cache.
const TextRowsModel::Row& TextRowsModel::Shown(int row) const
{
    if (const Row* shown = m_shown.object(row))
        return *shown;
    // Making a row may read the database, and a change in this count across the call is how a
    // failed read is noticed, so it is taken immediately before.
    const quint64 unreadBefore = db::UnreadRowCount();
    Row made = m_rows.at(row);
    if (db::UnreadRowCount() != unreadBefore) {
        // Its window could not be read: shown empty, not kept, read again when next shown.
        static const Row unread;
        return unread;
    }
    auto* kept = new Row(std::move(made));
    m_shown.insert(row, kept);
    return *kept;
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
    switch (role) {
    case Qt::DisplayRole:
        // value() gives an empty text when a row has fewer texts than there are columns.
        return Shown(index.row()).texts.value(index.column());
    case Qt::ForegroundRole: {
        const Row& row = Shown(index.row());
        // A colour set for this cell wins over the row's grey, and the first match counts. With
        // neither, the empty result leaves the view's own colour.
        for (const auto& [cell, colour] : row.colours)
            if (cell == index.column())
                return QBrush(colour);
        return row.grey ? QVariant(QBrush(QColor(128, 128, 128))) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // Alignment belongs to the column, so this role is answered without making the row.
        return QVariant::fromValue(m_alignments.value(index.column(), Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::FontRole: {
        if (!Shown(index.row()).bold)
            return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    default:
        return {};
    }
}

QVariant TextRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_headers.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_alignments.value(section, Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

namespace TextRows {

namespace {

// A cell's alignment, as a list item (an int) or the text-row model (flags) gives it.
Qt::Alignment AlignmentOf(const QModelIndex& cell)
{
    const QVariant alignment = cell.data(Qt::TextAlignmentRole);
    if (alignment.metaType() == QMetaType::fromType<Qt::Alignment>())
        return alignment.value<Qt::Alignment>();
    // A cell without an alignment converts to 0, which has no right-align bit, so it counts as
    // plain text.
    return Qt::Alignment(alignment.toInt());
}

} // namespace

QTreeView* MakeView(QWidget* parent, const char* name, const QList<Column>& columns)
{
    auto* view = new QTreeView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(new TextRowsModel(view));
    view->setRootIsDecorated(false);
    // With uniform heights the view need not ask each row for its size, which would make rows far
    // out of sight.
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(true); // the last column reaches the list's edge
    // Done before modelReset is connected, so this first reset triggers no fitting.
    SetColumns(view, columns);
    // The view takes the new rows first, then its columns fit them.
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [view] { FitShownRows(view); });
    return view;
}

void SetColumns(QTreeView* view, const QList<Column>& columns)
{
    ModelOf(view)->SetColumns(columns);
    // A designed width never cuts its own title.
    const QFontMetrics metrics = view->header()->fontMetrics();
    constexpr int kTitlePadding = 12;
    // A width of 0 or less leaves the column as it is. A title 80 pixels wide needs 80 + 12 = 92,
    // so a designed width of 60 pixels becomes 92 and one of 150 stays.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).twips > 0)
            view->setColumnWidth(i, qMax(Twips::ToPx(columns.at(i).twips),
                                         metrics.horizontalAdvance(columns.at(i).title) + kTitlePadding));
}

void FitShownRows(QAbstractItemView* view, int rows)
{
    const QAbstractItemModel* model = view->model();
    QHeaderView* header = nullptr;
    if (auto* tree = qobject_cast<QTreeView*>(view))
        header = tree->header();
    else if (auto* table = qobject_cast<QTableView*>(view))
        header = table->horizontalHeader();
    if (!model || !header)
        return;
    constexpr int kCellPadding = 14;
    // Measuring a cell makes its row, so `rows` caps how much of a long list is read just to fit
    // the columns.
    const int shown = qMin(rows, model->rowCount());
    int stretched = -1;
    // Finds the rightmost visible column by its place on screen, since columns can be moved. The
    // header gives that one the leftover width, so it is skipped below; with stretching off,
    // `stretched` stays -1 and none is skipped for it.
    for (int visual = header->count() - 1; header->stretchLastSection() && visual >= 0 && stretched < 0; --visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            stretched = header->logicalIndex(visual);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (header->isSectionHidden(column) || column == stretched)
            continue;
        int widest = 0;
        bool figures = false;
        for (int row = 0; row < shown; ++row) {
            const QModelIndex cell = model->index(row, column);
            const QString text = cell.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            const QVariant font = cell.data(Qt::FontRole);
            const QFontMetrics metrics = font.isValid() ? QFontMetrics(font.value<QFont>()) : view->fontMetrics();
            widest = qMax(widest, metrics.horizontalAdvance(text) + kCellPadding);
            figures = figures || (AlignmentOf(cell) & Qt::AlignRight);
        }
        // Columns only grow here. From 100 pixels, a widest cell of 120 gives 120 if that is
        // within kLongTextPx; longer text leaves the width at 100, unless a right-aligned cell
        // marks the column as figures, which are shown in full.
        if (widest > header->sectionSize(column) && (figures || widest <= kLongTextPx))
            header->resizeSection(column, widest);
    }
}

TextRowsModel* ModelOf(const QTreeView* view)
{
    return qobject_cast<TextRowsModel*>(view->model());
}

int SelectedId(const QTreeView* view)
{
    const QModelIndex current = view->currentIndex();
    // A row can stay current after it is deselected, so both are checked; CurrentRow looks at the
    // current row alone.
    if (!current.isValid() || !view->selectionModel()->isRowSelected(current.row(), {}))
        return 0;
    return ModelOf(view)->RowAt(current.row()).id;
}

std::optional<TextRowsModel::Row> CurrentRow(const QTreeView* view)
{
    const QModelIndex current = view->currentIndex();
    if (!current.isValid())
        return std::nullopt;
    return ModelOf(view)->RowAt(current.row());
}

bool SelectId(QTreeView* view, int id)
{
    const TextRowsModel* model = ModelOf(view);
    // Rows are fetched from the top until the first match, so an id that is absent costs a pass
    // over the whole list and leaves the selection alone.
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->RowAt(i).id != id)
            continue;
        const QModelIndex row = model->index(i, 0);
        view->setCurrentIndex(row);
        view->scrollTo(row);
        return true;
    }
    return false;
}

} // namespace TextRows
