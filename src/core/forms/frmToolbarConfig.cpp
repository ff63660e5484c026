/*
 * Lets a permitted user choose which menu entries appear on the toolbar and in what order. The
 * constructor builds the controls, checks the permission and fills two lists through
 * mdlMenuConfig; a user without the permission gets empty lists and is turned away when the form
 * is shown. Adding, removing and moving change the right-hand list in memory, and nothing is
 * stored until Save passes its keys on in row order. Reset goes straight to mdlMenuConfig without
 * reading the lists.
 */
#include "frmToolbarConfig.h"
#include "admin/mdlPermission.h"
#include "core/base/MsgBox.h"
#include "core/mdlMenuConfig.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/InputHelpers.h"
#include "widgets/Twips.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr int kKeyRole = Qt::UserRole;       // the entry's MenuKey
constexpr int kImageRole = Qt::UserRole + 1; // its toolbar image position

const FormRegistry::Registrar kForm("frmToolbarConfig", [] { return new frmToolbarConfig; });

// T needs a (text, parent) constructor, as QLabel, QGroupBox and QPushButton have. QTreeWidget has
// none, so the lists are made by MakeList.
template <typename T>
T* Make(QWidget* parent, const char* name, const QString& text = {})
{
    auto* w = new T(text, parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Widths are in twips, matched to columns by position; a column beyond the end of `widths` keeps
// Qt's default width.
QTreeWidget* MakeList(QWidget* parent, const char* name, const QStringList& columns, const QList<int>& widths)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setHeaderLabels(columns);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(i, Twips::ToPx(widths[i]));
    return list;
}

// Null when nothing is selected, because value(0) on an empty list gives a default pointer. The
// lists keep Qt's single selection, so there is no second item to miss.
QTreeWidgetItem* Selected(const QTreeWidget* list)
{
    return list->selectedItems().value(0);
}

// Available entries show their key beside the caption, toolbar entries their image.
void AddEntry(QTreeWidget* list, const mdlMenuConfig::ToolbarEntry& entry, bool showImage)
{
    auto* item = new QTreeWidgetItem(list, {entry.caption, showImage ? QString::number(entry.image) : entry.key});
    // Column 1 shows either the key or the image, so both are also kept as data on column 0, where
    // the other methods find them whichever list the item is in.
    item->setData(0, kKeyRole, entry.key);
    item->setData(0, kImageRole, entry.image);
}

QString KeyOf(const QTreeWidgetItem* item)
{
    return item->data(0, kKeyRole).toString();
}

} // namespace

frmToolbarConfig::frmToolbarConfig(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmToolbarConfig"));
    setWindowTitle(QStringLiteral(" TOOLBAR CONFIGURATION"));
    // Must come before Load, which adds rows to the lists created here.
    BuildControls();
    InputHelpers::InstallKeyPreview(this, [this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Escape)
            return false;
        close();
        return true;
    });
    // Kept in a member because showEvent needs the answer again to turn the user away.
    m_allowed = mdlPermission::IsActionAllowed(QStringLiteral("SETTINGS_VIEW"));
    if (m_allowed)
        Load();
}

void frmToolbarConfig::BuildControls()
{
    lblFormCaption = Make<QLabel>(this, "lblFormCaption", windowTitle());
    fraMain = Make<QGroupBox>(this, "fraMain");
    lblHint = Make<QLabel>(
        fraMain, "lblHint",
        QStringLiteral("Select items from Available list and add to Your Toolbar. Max 12 recommended."));

    fraLeft = Make<QGroupBox>(fraMain, "fraLeft", QStringLiteral("Available Menu Items"));
    lvwAvailable =
        MakeList(fraLeft, "lvwAvailable", {QStringLiteral("Caption"), QStringLiteral("Menu Key")}, {3000, 2500});
    (new QVBoxLayout(fraLeft))->addWidget(lvwAvailable);

    fraButtons = Make<QGroupBox>(fraMain, "fraButtons");
    cmdAdd = Make<QPushButton>(fraButtons, "cmdAdd", QStringLiteral(">>"));
    cmdRemove = Make<QPushButton>(fraButtons, "cmdRemove", QStringLiteral("<<"));
    cmdUp = Make<QPushButton>(fraButtons, "cmdUp", QStringLiteral("A"));
    cmdDown = Make<QPushButton>(fraButtons, "cmdDown", QStringLiteral("V"));
    auto* moves = new QVBoxLayout(fraButtons);
    moves->addStretch(1);
    // The stretches before and after this loop keep the four buttons centred beside the lists.
    for (QPushButton* b : {cmdAdd, cmdRemove, cmdUp, cmdDown})
        moves->addWidget(b);
    moves->addStretch(1);

    fraRight = Make<QGroupBox>(fraMain, "fraRight", QStringLiteral("Your Toolbar (drag to reorder)"));
    lvwToolbar = MakeList(fraRight, "lvwToolbar", {QStringLiteral("Caption"), QStringLiteral("Icon#")}, {3500, 900});
    (new QVBoxLayout(fraRight))->addWidget(lvwToolbar);

    cmdSave = Make<QPushButton>(fraMain, "cmdSave", QStringLiteral("SAVE"));
    cmdReset = Make<QPushButton>(fraMain, "cmdReset", QStringLiteral("RESET DEFAULT"));

    auto* lists = new QHBoxLayout;
    lists->addWidget(fraLeft, 1);
    lists->addWidget(fraButtons);
    lists->addWidget(fraRight, 1);
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(cmdSave);
    commands->addWidget(cmdReset);
    auto* inner = new QVBoxLayout(fraMain);
    inner->addWidget(lblHint);
    inner->addLayout(lists, 1);
    inner->addLayout(commands);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(lblFormCaption);
    outer->addWidget(fraMain, 1);

    connect(cmdAdd, &QPushButton::clicked, this, &frmToolbarConfig::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmToolbarConfig::cmdRemove_Click);
    connect(cmdUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(cmdSave, &QPushButton::clicked, this, &frmToolbarConfig::cmdSave_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmToolbarConfig::cmdReset_Click);
    FormLook::ApplyFormTheme(this);
}

// The refusal waits until the form is shown: a close() in the constructor would not stop the
// caller's later show().
void frmToolbarConfig::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_allowed)
        return;
    MsgBox(QStringLiteral("Access Denied: You do not have permission to view this form."), MsgButtons::OK,
           MsgIcon::Exclamation);
    close();
}

// Appends without clearing either list, so it suits the single call from the constructor; a second
// call would repeat the rows.
void frmToolbarConfig::Load()
{
    // A list that cannot be read stays empty; the form opens all the same.
    QList<mdlMenuConfig::ToolbarEntry> entries;
    QString error;
    mdlMenuConfig::AvailableEntries(&entries, &error);
    for (const mdlMenuConfig::ToolbarEntry& e : entries)
        AddEntry(lvwAvailable, e, false);
    mdlMenuConfig::ToolbarEntries(&entries, &error);
    for (const mdlMenuConfig::ToolbarEntry& e : entries)
        AddEntry(lvwToolbar, e, true);
}

void frmToolbarConfig::cmdAdd_Click()
{
    const QTreeWidgetItem* chosen = Selected(lvwAvailable);
    if (!chosen || KeyOf(chosen).isEmpty())
        return;
    for (int i = 0; i < lvwToolbar->topLevelItemCount(); ++i) {
        // Keys differing only in case count as the same entry, so "ABC" is refused when "abc" is
        // already there.
        if (KeyOf(lvwToolbar->topLevelItem(i)).compare(KeyOf(chosen), Qt::CaseInsensitive) == 0) {
            MsgBox(QStringLiteral("Already in toolbar"), MsgButtons::OK, MsgIcon::Information);
            return;
        }
    }
    // The image comes from the item's data, since column 1 of the available list shows the key.
    // The new row goes last, and the available list keeps its own.
    AddEntry(lvwToolbar, {KeyOf(chosen), chosen->text(0), chosen->data(0, kImageRole).toInt()}, true);
}

void frmToolbarConfig::cmdRemove_Click()
{
    QTreeWidgetItem* chosen = Selected(lvwToolbar);
    if (!chosen) {
        MsgBox(QStringLiteral("Select an item to remove"), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    // Deleting a tree item also takes it out of its list. The entry can be added again, since
    // adding never removed it from the available list.
    delete chosen;
}

void frmToolbarConfig::MoveSelected(int step)
{
    QTreeWidgetItem* chosen = Selected(lvwToolbar);
    if (!chosen)
        return;
    const int from = lvwToolbar->indexOfTopLevelItem(chosen);
    const int to = from + step;
    // At either end the move is ignored: with four rows, row 0 moved by -1 gives -1 and row 3
    // moved by 1 gives 4.
    if (to < 0 || to >= lvwToolbar->topLevelItemCount())
        return;
    // `to` is the row's final position, so it needs no correction for the row taken out. With A,
    // B, C, moving A down gives from 0 and to 1; B, C remain, and inserting at 1 gives B, A, C.
    // Taking the item releases it without deleting it, so `chosen` stays valid.
    lvwToolbar->insertTopLevelItem(to, lvwToolbar->takeTopLevelItem(from));
    // Taking the item out dropped its selection; restoring it lets repeated clicks keep moving the
    // same entry.
    lvwToolbar->setCurrentItem(chosen);
}

void frmToolbarConfig::cmdSave_Click()
{
    QStringList keys;
    for (int i = 0; i < lvwToolbar->topLevelItemCount(); ++i)
        keys << KeyOf(lvwToolbar->topLevelItem(i));
    QString error;
    // On failure the form stays open with the arrangement intact, so the user can try again.
    if (!mdlMenuConfig::SaveToolbar(keys, &error)) {
        MsgBox(QStringLiteral("Save Error: ") + error);
        return;
    }
    MsgBox(QStringLiteral("Toolbar saved. Changes take effect next login."), MsgButtons::OK, MsgIcon::Information);
    close();
}

void frmToolbarConfig::cmdReset_Click()
{
    if (MsgBox(QStringLiteral("Reset to system default toolbar?"), MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QString error;
    if (!mdlMenuConfig::ResetToolbar(&error)) {
        MsgBox(error);
        return;
    }
    MsgBox(QStringLiteral("Reset to default. Changes take effect next login."), MsgButtons::OK, MsgIcon::Information);
    // The list still shows the arrangement from before the reset, so the form closes instead of
    // reloading it.
    close();
}
