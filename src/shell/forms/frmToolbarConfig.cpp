#include "frmToolbarConfig.h"
#include "core/base/MsgBox.h"
#include "shell/mdlMenuConfig.h"
#include "widgets/FormLook.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace {

using namespace NamedControls;

constexpr int kToolbarEntryKeyRole = Qt::UserRole;       // the entry's MenuKey
constexpr int kImageRole = Qt::UserRole + 1; // its toolbar image position

VORN_REGISTER_FORM(frmToolbarConfig);

QTreeWidgetItem* Selected(const QTreeWidget* list)
{
    return list->selectedItems().value(0);
}

// Available entries show their key beside the caption, toolbar entries their image.
void AddEntry(QTreeWidget* list, const mdlMenuConfig::ToolbarEntry& entry, bool showImage)
{
    auto* item = new QTreeWidgetItem(list, {FormLook::MenuCaptionAsText(entry.caption), showImage ? QString::number(entry.image) : entry.key});
    item->setData(0, kToolbarEntryKeyRole, entry.key);
    item->setData(0, kImageRole, entry.image);
}

QString KeyOf(const QTreeWidgetItem* item)
{
    return item->data(0, kToolbarEntryKeyRole).toString();
}

} // namespace

frmToolbarConfig::frmToolbarConfig(QWidget* parent)
    : GuardedForm(QStringLiteral("frmToolbarConfig"), QStringLiteral(" TOOLBAR CONFIGURATION"), parent)
{
    BuildControls();
    CloseOnEscape();
    if (Admit(QStringLiteral("SETTINGS_VIEW")))
        Load();
}

void frmToolbarConfig::BuildControls()
{
    fraMain = MakeMainFrame();
    lblHint = MakeNamed<QLabel>(
        fraMain, "lblHint",
        QStringLiteral("Select items from Available list and add to Your Toolbar. Max 12 recommended."));

    fraLeft = MakeNamed<QGroupBox>(fraMain, "fraLeft", QStringLiteral("Available Menu Items"));
    lvwAvailable =
        MakeReportList(fraLeft, "lvwAvailable", {{QStringLiteral("Caption"), 3000}, {QStringLiteral("Menu Key"), 2500}});
    (new QVBoxLayout(fraLeft))->addWidget(lvwAvailable);

    fraButtons = MakeNamed<QGroupBox>(fraMain, "fraButtons");
    cmdAdd = MakeNamed<QPushButton>(fraButtons, "cmdAdd", QStringLiteral(">>"));
    cmdRemove = MakeNamed<QPushButton>(fraButtons, "cmdRemove", QStringLiteral("<<"));
    cmdUp = MakeNamed<QPushButton>(fraButtons, "cmdUp", QStringLiteral("A"));
    cmdDown = MakeNamed<QPushButton>(fraButtons, "cmdDown", QStringLiteral("V"));
    auto* moves = new QVBoxLayout(fraButtons);
    moves->addStretch(1);
    for (QPushButton* b : {cmdAdd, cmdRemove, cmdUp, cmdDown})
        moves->addWidget(b);
    moves->addStretch(1);

    fraRight = MakeNamed<QGroupBox>(fraMain, "fraRight", QStringLiteral("Your Toolbar (drag to reorder)"));
    lvwToolbar = MakeReportList(fraRight, "lvwToolbar", {{QStringLiteral("Caption"), 3500}, {QStringLiteral("Icon#"), 900}});
    (new QVBoxLayout(fraRight))->addWidget(lvwToolbar);

    cmdSave = MakeNamed<QPushButton>(fraMain, "cmdSave", QStringLiteral("SAVE"));
    cmdReset = MakeNamed<QPushButton>(fraMain, "cmdReset", QStringLiteral("RESET DEFAULT"));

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

    connect(cmdAdd, &QPushButton::clicked, this, &frmToolbarConfig::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmToolbarConfig::cmdRemove_Click);
    connect(cmdUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    connect(cmdSave, &QPushButton::clicked, this, &frmToolbarConfig::cmdSave_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmToolbarConfig::cmdReset_Click);
}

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
        if (KeyOf(lvwToolbar->topLevelItem(i)).compare(KeyOf(chosen), Qt::CaseInsensitive) == 0) {
            MsgBox(QStringLiteral("Already in toolbar"), MsgButtons::OK, MsgIcon::Information);
            return;
        }
    }
    AddEntry(lvwToolbar, {KeyOf(chosen), chosen->text(0), chosen->data(0, kImageRole).toInt()}, true);
}

void frmToolbarConfig::cmdRemove_Click()
{
    QTreeWidgetItem* chosen = Selected(lvwToolbar);
    if (!chosen) {
        MsgBox(QStringLiteral("Select an item to remove"), MsgButtons::OK, MsgIcon::Information);
        return;
    }
    delete chosen;
}

void frmToolbarConfig::MoveSelected(int step)
{
    QTreeWidgetItem* chosen = Selected(lvwToolbar);
    if (!chosen)
        return;
    const int from = lvwToolbar->indexOfTopLevelItem(chosen);
    const int to = from + step;
    if (to < 0 || to >= lvwToolbar->topLevelItemCount())
        return;
    lvwToolbar->insertTopLevelItem(to, lvwToolbar->takeTopLevelItem(from));
    lvwToolbar->setCurrentItem(chosen);
}

void frmToolbarConfig::cmdSave_Click()
{
    QStringList keys;
    for (int i = 0; i < lvwToolbar->topLevelItemCount(); ++i)
        keys << KeyOf(lvwToolbar->topLevelItem(i));
    QString error;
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
    close();
}
