/*
 * Fills multi-column tree lists with rows of text. The right-aligned columns are remembered on the
 * widget itself, as a dynamic property, so SetColumns has to run before Fill, which reads that
 * property back to align each new item. A row's key travels in the item data of column 0, where
 * Key finds it again.
 */
#include "ReportRows.h"
#include "widgets/GuardedForm.h"
#include <QTreeWidget>

namespace ReportRows {

namespace {

constexpr auto kRightColumns = "rightColumns";
constexpr int kKeyRole = Qt::UserRole;

} // namespace

QTreeWidget* MakeList(QWidget* parent, const char* name, const QList<Column>& columns)
{
    QTreeWidget* list = GuardedForm::MakeReportList(parent, name);
    SetColumns(list, columns);
    return list;
}

void SetColumns(QTreeWidget* list, const QList<Column>& columns)
{
    QList<GuardedForm::Column> shown;
    QVariantList right;
    for (int i = 0; i < columns.size(); ++i) {
        shown.append({columns.at(i).title, columns.at(i).twips});
        if (columns.at(i).right)
            right << i;
    }
    // clear() removes the rows but leaves the header, whose column count and titles are set next.
    list->clear();
    list->setColumnCount(static_cast<int>(columns.size()));
    GuardedForm::SetReportColumns(list, shown);
    list->setProperty(kRightColumns, right);
    for (const QVariant& column : right)
        list->headerItem()->setTextAlignment(column.toInt(), Qt::AlignRight | Qt::AlignVCenter);
}

void Fill(QTreeWidget* list, const QList<QStringList>& rows, const QStringList& keys)
{
    list->clear();
    const QVariantList right = list->property(kRightColumns).toList();
    // Items are built without a parent and added in one call, after which the list owns them.
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        auto* item = new QTreeWidgetItem(rows.at(r));
        for (const QVariant& column : right)
            item->setTextAlignment(column.toInt(), Qt::AlignRight | Qt::AlignVCenter);
        // `keys` may be shorter than `rows`: with 3 rows and 1 key, the last two rows get none and
        // Key returns an empty string for them.
        if (r < keys.size())
            item->setData(0, kKeyRole, keys.at(r));
        items.append(item);
    }
    list->addTopLevelItems(items);
}

QString Key(const QTreeWidgetItem* row)
{
    return row ? row->data(0, kKeyRole).toString() : QString();
}

QString ShownDate(const QDate& date)
{
    return (date.isValid() ? date : QDate::currentDate()).toString(QStringLiteral("dd/MM/yyyy"));
}

QString ShownDateOrEmpty(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace ReportRows
