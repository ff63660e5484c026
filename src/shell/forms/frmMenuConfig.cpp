/*
 * Shows the menu entries as a list with tick boxes and stores which of them the user wants to see.
 * Load turns each entry into a row that carries its key, and cmdSave_Click reads the keys and
 * ticks back from the rows, so the list itself is the only working copy. Saving and resetting both
 * go through mdlMenuConfig and close the form on success; on failure they show the error and leave
 * it open.
 */
#include "frmMenuConfig.h"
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

constexpr int kMenuEntryKeyRole = Qt::UserRole; // the entry's MenuKey
// Index of the third column set up in BuildControls; it has to move along with the column.
constexpr int kVisibleColumn = 2;

VORN_REGISTER_FORM(frmMenuConfig);

} // namespace

frmMenuConfig::frmMenuConfig(QWidget* parent)
    : GuardedForm(QStringLiteral("frmMenuConfig"), QStringLiteral(" MENU CONFIGURATION"), parent)
{
    BuildControls();
    CloseOnEscape();
    // Without the SETTINGS_VIEW right the list is left unfilled.
    if (Admit(QStringLiteral("SETTINGS_VIEW")))
        Load();
    // Connected after Load, so that filling the rows does not call the slot for every text, key
    // and tick that is set. Load calls it once per row instead.
    connect(lvwMenuItems, &QTreeWidget::itemChanged, this, &frmMenuConfig::lvwMenuItems_ItemCheck);
}

void frmMenuConfig::BuildControls()
{
    fraMain = MakeMainFrame();
    fraList = MakeNamed<QGroupBox>(fraMain, "fraList", QStringLiteral("Menu Items - Uncheck to hide from your menu"));
    lvwMenuItems = MakeReportList(fraList, "lvwMenuItems",
                                  {{QStringLiteral("Module/Menu"), 3500}, {QStringLiteral("Form"), 3000},
                                   {QStringLiteral("Visible"), 1500}});
    (new QVBoxLayout(fraList))->addWidget(lvwMenuItems);

    cmdSave = MakeNamed<QPushButton>(fraMain, "cmdSave", QStringLiteral("SAVE MY LAYOUT"));
    cmdReset = MakeNamed<QPushButton>(fraMain, "cmdReset", QStringLiteral("RESET DEFAULT"));
    lblHint = MakeNamed<QLabel>(
        fraMain, "lblHint",
        QStringLiteral("Uncheck items to hide them from your menu. Changes take effect next login."));

    auto* commands = new QHBoxLayout;
    commands->addWidget(lblHint, 1);
    commands->addWidget(cmdSave);
    commands->addWidget(cmdReset);
    auto* inner = new QVBoxLayout(fraMain);
    inner->addWidget(fraList, 1);
    inner->addLayout(commands);

    connect(cmdSave, &QPushButton::clicked, this, &frmMenuConfig::cmdSave_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmMenuConfig::cmdReset_Click);
}

void frmMenuConfig::Load()
{
    // A list that cannot be read stays empty; the form opens all the same.
    QList<mdlMenuConfig::MenuEntry> entries;
    QString error;
    mdlMenuConfig::MenuEntries(&entries, &error);
    for (const mdlMenuConfig::MenuEntry& e : entries) {
        // Child entries are top-level rows too, set apart by two leading spaces alone.
        // cmdSave_Click depends on this, as it walks the top-level rows and would miss nested
        // ones.
        auto* item = new QTreeWidgetItem(lvwMenuItems, {(e.child ? QStringLiteral("  ") : QString()) + FormLook::MenuCaptionAsText(e.caption),
                                                        e.formName});
        // Saving goes by this key, so the indented caption and the column texts are for display
        // only.
        item->setData(0, kMenuEntryKeyRole, e.key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, e.visible ? Qt::Checked : Qt::Unchecked);
        lvwMenuItems_ItemCheck(item, 0);
    }
}

void frmMenuConfig::lvwMenuItems_ItemCheck(QTreeWidgetItem* item, int column)
{
    // Setting the text raises itemChanged again, this time for column 2. Unticking a row thus
    // calls the slot with column 0, which writes Hidden, and then with column 2, which stops here
    // instead of going round again.
    if (column == 0)
        item->setText(kVisibleColumn,
                      item->checkState(0) == Qt::Checked ? QStringLiteral("Visible") : QStringLiteral("Hidden"));
}

void frmMenuConfig::cmdSave_Click()
{
    QList<mdlMenuConfig::MenuEntry> entries;
    for (int i = 0; i < lvwMenuItems->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvwMenuItems->topLevelItem(i);
        // Only the key and the tick are filled in, for hidden and visible rows alike; the caption
        // and form name are not passed on to SaveMenuLayout.
        mdlMenuConfig::MenuEntry entry;
        entry.key = item->data(0, kMenuEntryKeyRole).toString();
        entry.visible = item->checkState(0) == Qt::Checked;
        entries.append(entry);
    }
    QString error;
    // After a failure the form stays open with the ticks as set, so the user can save again.
    if (!mdlMenuConfig::SaveMenuLayout(entries, &error)) {
        MsgBox(QStringLiteral("Save Error: ") + error);
        return;
    }
    MsgBox(QStringLiteral("Menu layout saved. Changes take effect next login."), MsgButtons::OK,
           MsgIcon::Information);
    close();
}

void frmMenuConfig::cmdReset_Click()
{
    // Ticks changed but not saved are dropped by a reset, as the form closes without reading them.
    if (MsgBox(QStringLiteral("Reset to system default menu?"), MsgButtons::YesNo, MsgIcon::Question)
        != MsgResult::Yes)
        return;
    QString error;
    if (!mdlMenuConfig::ResetMenuLayout(&error)) {
        MsgBox(error);
        return;
    }
    MsgBox(QStringLiteral("Reset to default. Changes take effect next login."), MsgButtons::OK, MsgIcon::Information);
    close();
}
