/*
 * Turns a module's table of texts and colour names into the rows of a list view, and opens forms
 * for a product chosen there. Load runs the caller's loader, then Fill sets columns and rows, or
 * Clear empties the list on failure. Ids and texts are read back through the list's model, and
 * such an id can go on to OpenEditor. The form openers report a form they cannot find in a message
 * box.
 */
#include "ProductListView.h"
#include "core/base/MsgBox.h"
#include "widgets/FormRegistry.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QTreeView>

namespace ProductListView {

namespace {

// Normal yields an invalid QColor, which Shown takes to mean that the row adds no colour of its
// own.
QColor ColourOf(mdlListRows::Colour colour)
{
    switch (colour) {
    case mdlListRows::Colour::Red:
        return QColor(255, 0, 0);
    case mdlListRows::Colour::Orange:
        return QColor(255, 128, 0);
    case mdlListRows::Colour::Grey:
        return QColor(128, 128, 128);
    case mdlListRows::Colour::DarkRed:
        return QColor(192, 0, 0);
    case mdlListRows::Colour::Green:
        return QColor(51, 102, 0);
    case mdlListRows::Colour::Brown:
        return QColor(118, 82, 26);
    case mdlListRows::Colour::Blue:
        return QColor(0, 112, 192);
    case mdlListRows::Colour::Normal:
        break;
    }
    return {};
}

TextRowsModel::Row Shown(const mdlListRows::Row& row)
{
    TextRowsModel::Row shown{row.productId, row.cells};
    // A cell's own colour comes first: the view takes a cell's first colour.
    for (const auto& [cell, colour] : row.cellColours)
        shown.colours.append({cell, ColourOf(colour)});
    // An empty colouredCells means the first cell alone, not the whole row. A Red row without
    // colouredCells and with a Green entry for cell 2 gives {2, green}, {0, red}; were
    // colouredCells {2}, both colours would name cell 2 and green, standing first, would win.
    if (const QColor colour = ColourOf(row.colour); colour.isValid())
        for (int cell : row.colouredCells.isEmpty() ? QList<int>{0} : row.colouredCells)
            shown.colours.append({cell, colour});
    return shown;
}

} // namespace

RowsOnDemand<TextRowsModel::Row> ShownRows(const mdlListRows::Table& table)
{
    return RowsOnDemand<TextRowsModel::Row>::Mapped(table.rows, Shown);
}

void Fill(QTreeView* list, const mdlListRows::Table& table)
{
    QList<TextRows::Column> columns;
    for (const mdlListRows::Column& c : table.columns)
        columns.append({c.title, c.twips, c.rightAligned ? Qt::AlignRight : Qt::AlignLeft});
    TextRows::SetColumns(list, columns);
    TextRows::ModelOf(list)->SetRows(ShownRows(table));
}

void Load(QTreeView* list, const std::function<std::optional<mdlListRows::Table>(QString* error)>& load)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const std::optional<mdlListRows::Table> table = load(&error);
    // A failed load empties the list, so rows of an earlier load are not taken for the new result.
    if (table)
        Fill(list, *table);
    else
        Clear(list);
    // The hourglass goes before the message box, which waits for the user and would otherwise
    // appear under it.
    QApplication::restoreOverrideCursor();
    if (!table)
        MsgBox(QStringLiteral("Load error: ") + error, MsgButtons::OK, MsgIcon::Critical);
}

void Clear(QTreeView* list)
{
    TextRows::ModelOf(list)->SetRows({});
}

QStringList CurrentTexts(const QTreeView* list)
{
    const std::optional<TextRowsModel::Row> current = TextRows::CurrentRow(list);
    return current ? current->texts : QStringList();
}

int CurrentProductID(const QTreeView* list)
{
    const std::optional<TextRowsModel::Row> current = TextRows::CurrentRow(list);
    return current ? current->id : 0;
}

// Ids come as the rows stand, repeats included: rows of products 7, 3, 7 give 7, 3, 7.
QList<int> ListedProducts(const QTreeView* list)
{
    const TextRowsModel* model = TextRows::ModelOf(list);
    QList<int> ids;
    ids.reserve(model->rowCount());
    for (int i = 0; i < model->rowCount(); ++i)
        ids << model->RowAt(i).id;
    return ids;
}

namespace {

void ShowModal(const QString& formName, QWidget* owner, const FormRegistry::FormCall& prepare = {})
{
    if (!FormRegistry::ShowDialog(formName, owner, prepare))
        MsgBox(QStringLiteral("Form not registered : ") + formName);
}

} // namespace

void OpenEditor(const QString& formName, int productId, const QString& productName, QWidget* owner)
{
    ShowModal(formName, owner, [&](QWidget* editor) {
        // Properties are set by name at run time: a misspelt name still compiles, and Qt then just
        // adds a dynamic property to the editor.
        editor->setProperty("mProductID", productId);
        editor->setProperty("mProductName", productName);
    });
}

void OpenDialog(const QString& formName, QWidget* owner)
{
    ShowModal(formName, owner);
}

QWidget* OpenWorkspace(const QString& formName)
{
    if (!FormRegistry::IsRegistered(formName)) {
        MsgBox(QStringLiteral("Form not registered : ") + formName);
        return nullptr;
    }
    return OpenWorkspaceForm(formName);
}

} // namespace ProductListView
