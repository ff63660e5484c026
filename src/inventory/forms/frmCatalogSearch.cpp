/*
 * Lets the user pick one catalog record by typing, or add one on the spot, and leaves the choice
 * in m_selectedID, m_selectedName and m_selectedCode. The focus can stay in the search box
 * throughout, because an event filter on it turns the arrow keys, Enter and Ctrl+N into list
 * actions. Select fills the three members before accept(), and Cancel empties them before
 * reject(). QuickAdd joins the same path by finding its new row and selecting it.
 */
#include "frmCatalogSearch.h"
#include "core/base/MsgBox.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include "widgets/TypingPause.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Both roles sit on column 0 of an item. The id has no column of its own, so this is where Select
// and QuickAdd find it.
constexpr int kPickIdRole = Qt::UserRole;
constexpr int kPickCodeRole = Qt::UserRole + 1;

} // namespace

frmCatalogSearch::frmCatalogSearch(const char* formName, Kind kind, const QString& caption,
                                   const QList<Column>& columns, QSize clientTwips, QWidget* parent)
    : PickDialog(parent), m_kind(kind)
{
    setObjectName(QString::fromLatin1(formName));
    setWindowTitle(caption);
    resize(Twips::ToPx(clientTwips.width()), Twips::ToPx(clientTwips.height()));

    auto* layout = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    auto* lblSearchHdr = new QLabel(QStringLiteral("Search:"), this);
    lblSearchHdr->setObjectName(QStringLiteral("lblSearchHdr"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchRow->addWidget(lblSearchHdr);
    searchRow->addWidget(txtSearch, 1);
    layout->addLayout(searchRow);
    lblParent = new QLabel(QStringLiteral("Parent: --"), this);
    lblParent->setObjectName(QStringLiteral("lblParent"));
    lblParent->hide();
    layout->addWidget(lblParent);

    lvResults = new QTreeWidget(this);
    lvResults->setObjectName(QStringLiteral("lvResults"));
    lvResults->setRootIsDecorated(false);
    lvResults->setAllColumnsShowFocus(true);
    QStringList titles;
    // The titles must follow the order LoadList fills: the code first, then the texts of the row.
    for (const Column& c : columns)
        titles << c.title;
    lvResults->setHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i)
        lvResults->setColumnWidth(i, Twips::ToPx(columns.at(i).twips));
    layout->addWidget(lvResults, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* cmdAddNew = NamedControls::MakeButton(this, "cmdAddNew", QStringLiteral("&Add New (Ctrl+N)"));
    QPushButton* cmdSelect = NamedControls::MakeButton(this, "cmdSelect", QStringLiteral("&Select (Enter)"));
    QPushButton* cmdCancel = NamedControls::MakeButton(this, "cmdCancel", QStringLiteral("Cancel (Esc)"));
    cmdSelect->setDefault(true);
    buttons->addWidget(cmdAddNew);
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    auto* lblHint = new QLabel(
        QStringLiteral("Type to filter | Up/Down to navigate | Enter to select | Ctrl+N to add new | Esc to cancel"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    layout->addWidget(lblHint);

    connect(cmdAddNew, &QPushButton::clicked, this, [this] { QuickAdd(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { Select(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(lvResults, &QTreeWidget::itemDoubleClicked, this, [this] { Select(); });
    TypingPause::SearchWhenPaused(txtSearch, [this](const QString& text) { LoadList(text); });
    // The filter sees the keys before the line edit does, which is what lets Up and Down move the
    // list while the cursor stays in the text.
    txtSearch->installEventFilter(this);
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) { return InputHelpers::UpperCaseKeyPress(this, e); });
}

QString frmCatalogSearch::SearchText() const
{
    return txtSearch->text();
}

void frmCatalogSearch::showEvent(QShowEvent* event)
{
    PickDialog::showEvent(event);
    // A window can be shown more than once, for instance after being minimised. The flag limits
    // the loading to the first time, so a later show keeps the filter and the chosen row. Waiting
    // for the show also means ParentID() is asked after construction is complete.
    if (m_opened)
        return;
    m_opened = true;
    LoadList({});
    txtSearch->setFocus();
}

void frmCatalogSearch::LoadList(const QString& filter)
{
    QList<mdlCatalogPick::PickRow> rows;
    lvResults->clear();
    mdlCatalogPick::ListPickRows(m_kind, filter, ParentID(), &rows);
    QList<QTreeWidgetItem*> items;
    for (const mdlCatalogPick::PickRow& row : rows) {
        auto* item = new QTreeWidgetItem(QStringList{row.code} + row.texts);
        item->setData(0, kPickIdRole, row.id);
        item->setData(0, kPickCodeRole, row.code);
        items << item;
    }
    // Added in one call, after which the first row becomes current so that Enter can take it at
    // once. With no rows there is no current item, a case Select handles.
    lvResults->addTopLevelItems(items);
    SelectRow(0);
}

void frmCatalogSearch::SelectRow(int row)
{
    // topLevelItem gives null for a row outside the list, so a call with row 0 on an empty list
    // does nothing.
    if (QTreeWidgetItem* item = lvResults->topLevelItem(row)) {
        lvResults->setCurrentItem(item);
        lvResults->scrollToItem(item);
    }
}

void frmCatalogSearch::Select()
{
    if (!lvResults->currentItem()) {
        // An empty list turns the selection into an offer to add a record. If there are rows but
        // none is current, the first is taken, so the item read below exists.
        if (lvResults->topLevelItemCount() == 0) {
            QuickAdd();
            return;
        }
        SelectRow(0);
    }
    const QTreeWidgetItem* item = lvResults->currentItem();
    m_selectedID = item->data(0, kPickIdRole).toInt();
    // Column 1 is the first of the row's texts, so a list for this dialog has to put the name
    // there.
    m_selectedName = item->text(1);
    m_selectedCode = item->data(0, kPickCodeRole).toString();
    accept();
}

void frmCatalogSearch::Cancel()
{
    // Emptied before closing, so a caller that reads the id after a cancel finds 0 and not an
    // earlier pick.
    m_selectedID = 0;
    m_selectedName.clear();
    m_selectedCode.clear();
    reject();
}

void frmCatalogSearch::QuickAdd()
{
    const QString refusal = QuickAddRefusal();
    QString name, code;
    if (!refusal.isEmpty())
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
    // The prompt opens only when there is no refusal. A refusal and a cancelled prompt both end
    // with the cursor back in the search box.
    if (!refusal.isEmpty() || !Prompt(&name, &code)) {
        txtSearch->setFocus();
        return;
    }
    QString message;
    const int id = mdlCatalogPick::QuickAdd(m_kind, ParentID(), name, code, &message);
    // The message and the id are judged separately: a text is shown even when a record was added,
    // and the id alone decides whether to go on.
    if (!message.isEmpty())
        MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    if (id <= 0)
        return;
    // Reloaded without the typed filter, which the new record might not match. The row is then
    // found by its id and selected, which closes the dialog; if it is not in the list, the dialog
    // stays open.
    LoadList({});
    for (int i = 0; i < lvResults->topLevelItemCount(); ++i)
        if (lvResults->topLevelItem(i)->data(0, kPickIdRole).toInt() == id) {
            SelectRow(i);
            Select();
            return;
        }
}

bool frmCatalogSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtSearch || event->type() != QEvent::KeyPress)
        return PickDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Gives -1 when no row is current, which the Down and Up cases rely on.
    const int current = lvResults->indexOfTopLevelItem(lvResults->currentItem());
    switch (key->key()) {
    case Qt::Key_Down:
        // Stops at the last row: with 5 rows and row 4 current, the smaller of 5 and 4 keeps row
        // 4. With no current row it starts at row 0.
        SelectRow(current < 0 ? 0 : qMin(current + 1, lvResults->topLevelItemCount() - 1));
        return true;
    case Qt::Key_Up:
        // At the top row, or with none current, nothing moves, but the key is still used up.
        if (current > 0)
            SelectRow(current - 1);
        return true;
    case Qt::Key_N:
        // A plain N is ordinary text and goes on to the search box.
        if (!(key->modifiers() & Qt::ControlModifier))
            return false;
        QuickAdd();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Used up here, because a line edit passes Enter on to the dialog and keyPressEvent would
        // then select a second time.
        Select();
        return true;
    default:
        return false;
    }
}

void frmCatalogSearch::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Goes through Cancel rather than QDialog's own Esc handling, which would close the dialog
        // without emptying the selection.
        Cancel();
        return;
    case Qt::Key_F1:
        // Over a modal dialog the help opens in a window of its own; the form under it stays.
        FormRegistry::RunOperation(QStringLiteral("ShowHelpTopic"), QStringLiteral("INVENTORY"));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Select();
        return;
    default:
        PickDialog::keyPressEvent(event);
    }
}
