/*
 * Lists the members of a chosen family with check boxes and sends them to be printed as ID cards.
 * Choosing a family, pressing Load or clicking the adults box leads to LoadMembers, which rebuilds
 * the list and puts each member's ID on its row. PrintSelected collects the IDs of the checked
 * rows, while PrintAll ignores the list and passes the family and the adults setting directly.
 * Both leave the printing to mdlVCIDCard and show its message if it fails.
 */
#include "frmVCIDCard.h"
#include "core/base/MsgBox.h"
#include "villagecare/forms/VCFamilyChoice.h"
#include "villagecare/mdlVCIDCard.h"
#include "widgets/CheckList.h"
#include "widgets/ComboHelpers.h"
#include "widgets/FormPrompts.h"
#include "widgets/FormRegistry.h"
#include "widgets/NamedControls.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

VORN_REGISTER_FORM(frmVCIDCard);

namespace {

using namespace NamedControls;

const QString kCardNoFamily = QStringLiteral("-- Select Family --");

} // namespace

frmVCIDCard::frmVCIDCard(QWidget* parent)
    : GuardedForm(QStringLiteral("frmVCIDCard"), QStringLiteral("Member ID Cards"), parent)
{
    auto* fraMain = MakeMainFrame();
    lvwMembers = MakeReportList(fraMain, "lvwMembers",
                                {{QStringLiteral("Name"), 3500},
                                 {QStringLiteral("Relation"), 1500},
                                 {QStringLiteral("Gender"), 1000},
                                 {QStringLiteral("DOB"), 1500},
                                 {QStringLiteral("NIC"), 1800},
                                 {QStringLiteral("Phone"), 1500},
                                 {QStringLiteral("Photo?"), 1000}});
    cmdPrintSelected = MakeButton(fraMain, "cmdPrintSelected", QStringLiteral("Print Selected (Ctrl+P)"), true);
    cmdPrintAll = MakeButton(fraMain, "cmdPrintAll", QStringLiteral("Print Whole Family (F9)"));
    cmdSelectAll = MakeButton(fraMain, "cmdSelectAll", QStringLiteral("Check All"));
    cmdSelectNone = MakeButton(fraMain, "cmdSelectNone", QStringLiteral("Uncheck All"));
    auto* lblHint = MakeLabel(fraMain, "lblHint",
                              QStringLiteral("Check the members to print, then click Print Selected. Or click Print "
                                             "Whole Family to print all members at once."));
    lblHint->setWordWrap(true);
    auto* layout = new QVBoxLayout(fraMain);
    // BuildSelector creates the family combo, the search box, the adults box and the Load button,
    // so it has to run before the connections below use them.
    layout->addWidget(BuildSelector(fraMain));
    layout->addWidget(lvwMembers, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblHint, 1);
    for (QPushButton* button : {cmdSelectAll, cmdSelectNone, cmdPrintSelected, cmdPrintAll})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    // Unlike activated, currentIndexChanged also fires when code moves the index, so a family
    // selected by code loads its members as well. LoadMembers ignores the first entry, so landing
    // on it only empties the list.
    connect(cmbFamily, &QComboBox::currentIndexChanged, this, &frmVCIDCard::LoadMembers);
    connect(cmdLoad, &QPushButton::clicked, this, &frmVCIDCard::LoadMembers);
    // Clicking this rebuilds the rows, so check marks set by hand are lost.
    connect(chkAdultsOnly, &QCheckBox::clicked, this, &frmVCIDCard::LoadMembers);
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { CheckList::SetAll(lvwMembers, true); });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] { CheckList::SetAll(lvwMembers, false); });
    connect(cmdPrintSelected, &QPushButton::clicked, this, &frmVCIDCard::PrintSelected);
    connect(cmdPrintAll, &QPushButton::clicked, this, &frmVCIDCard::PrintAll);
    VCFamilyChoice::FollowSearch(txtFamilySearch, cmbFamily, kCardNoFamily);
    // The modifiers must match exactly: Ctrl+P prints the checked members, but Ctrl+Shift+P falls
    // through to false and is left unhandled, as is Shift+F9.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier)
            LoadMembers();
        else if (e->key() == Qt::Key_F9 && e->modifiers() == Qt::NoModifier)
            PrintAll();
        else if (e->key() == Qt::Key_P && e->modifiers() == Qt::ControlModifier)
            PrintSelected();
        else
            return false;
        return true;
    });
    VCFamilyChoice::InstallPickerKeys(this, cmbFamily);

    // Opening the form needs the print right itself; without it the families are not filled in.
    if (!Admit(mdlVCIDCard::kPrintKey))
        return;
    VCFamilyChoice::FillFamilies(cmbFamily, kCardNoFamily, {});
}

QWidget* frmVCIDCard::BuildSelector(QWidget* parent)
{
    auto* frame = MakeNamed<QGroupBox>(parent, "fraSelector", QStringLiteral(" Select Family "));
    cmbFamily = MakeNamed<QComboBox>(frame, "cmbFamily");
    txtFamilySearch = MakeTextBox(frame, "txtFamilySearch");
    chkAdultsOnly = MakeNamed<QCheckBox>(frame, "chkAdultsOnly", QStringLiteral("Print only Head + Adults (18+)"));
    cmdLoad = MakeButton(frame, "cmdLoad", QStringLiteral("Load Members (F5)"));
    auto* row = new QHBoxLayout(frame);
    AddLabelledField(row, frame, "lblFamily", QStringLiteral("Family:"), cmbFamily, 3);
    row->addWidget(txtFamilySearch, 1);
    row->addWidget(chkAdultsOnly);
    row->addWidget(cmdLoad);
    return frame;
}

void frmVCIDCard::LoadMembers()
{
    // Emptied before any check, so choosing the first entry or a failed load cannot leave another
    // family's members there to be checked and printed.
    lvwMembers->clear();
    // Index 0 is the "Select Family" entry and -1 means the combo has no current entry; neither is
    // a family.
    if (cmbFamily->currentIndex() <= 0)
        return;
    QList<mdlVCIDCard::CardMember> rows;
    QString error;
    if (!mdlVCIDCard::LoadCardMembers(ComboHelpers::GetComboID(cmbFamily), chkAdultsOnly->isChecked(), &rows,
                                      &error)) {
        MsgBox(QStringLiteral("LoadMembers Error: ") + error);
        return;
    }
    const QLocale english(QLocale::English);
    for (const mdlVCIDCard::CardMember& m : rows) {
        // A member without a valid birth date gets an empty DOB cell. The English locale keeps
        // month names such as Mar the same on every computer.
        QTreeWidgetItem* item = CheckList::AddRow(
            lvwMembers,
            {m.fullName, m.relation, m.gender,
             m.dob.isValid() ? english.toString(m.dob, QStringLiteral("dd-MMM-yyyy")) : QString(), m.nic, m.phone,
             m.hasPhoto ? QStringLiteral("Yes") : QStringLiteral("No")},
            true);
        // PrintSelected reads the ID back from this column and role, so the two must change
        // together.
        item->setData(0, Qt::UserRole, m.memberId);
    }
}

// With nothing checked, the empty list still goes to PrintMemberCards; the form makes no check of
// its own and shows whatever message comes back with a failure.
void frmVCIDCard::PrintSelected()
{
    QList<int> ids;
    for (QTreeWidgetItem* item : CheckList::Checked(lvwMembers))
        ids << item->data(0, Qt::UserRole).toInt();
    QString message;
    if (!mdlVCIDCard::PrintMemberCards(ids, &message))
        FormPrompts::Tell(message);
}

// Without a chosen family, 0 is passed on instead of the first entry's ID. The adults box is read
// at this moment, so with it checked "whole family" means the head and the adults only, whatever
// is checked in the list.
void frmVCIDCard::PrintAll()
{
    const int familyId = cmbFamily->currentIndex() > 0 ? ComboHelpers::GetComboID(cmbFamily) : 0;
    QString message;
    if (!mdlVCIDCard::PrintFamilyCards(familyId, chkAdultsOnly->isChecked(), &message))
        FormPrompts::Tell(message);
}
