/*
 * Refills the family and member boxes through one fill routine and ties their keys to the family
 * picker. Typing in a search box reloads the families after a pause. Picking a family for a member
 * box relies on the family box's own change handler having refilled the members before the picker
 * call returns.
 */
#include "VCFamilyChoice.h"
#include "core/base/MsgBox.h"
#include "villagecare/mdlVCChoices.h"
#include "widgets/ComboHelpers.h"
#include "widgets/InputHelpers.h"
#include "widgets/SearchPickers.h"
#include "widgets/TypingPause.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace VCFamilyChoice {

void FillItems(QComboBox* combo, const QString& firstRow, const mdlComboData::Items& items)
{
    combo->clear();
    if (!firstRow.isEmpty())
        combo->addItem(firstRow, 0);
    for (const mdlComboData::Item& item : items)
        combo->addItem(item.text, item.id);
    // Qt itself selects the first item added to an empty box, so the -1 is needed to leave a list
    // without a first row unselected.
    combo->setCurrentIndex(firstRow.isEmpty() ? -1 : 0);
}

void FillFamilies(QComboBox* family, const QString& firstRow, const QString& search, int limit, bool searchContact)
{
    mdlComboData::Items items;
    mdlVCChoices::LoadFamilyChoices(search, &items, limit, searchContact);
    FillItems(family, firstRow, items);
}

void FollowSearch(QLineEdit* search, QComboBox* family, const QString& firstRow, int limit, bool searchContact)
{
    TypingPause::SearchWhenPaused(search, [family, firstRow, limit, searchContact](const QString& text) {
        FillFamilies(family, firstRow, text.trimmed(), limit, searchContact);
    });
}

void FillMembers(QComboBox* member, int familyId, int minimumAge)
{
    mdlComboData::Items items;
    // Without a family nothing is read, and the box ends up with just its prompt row.
    if (familyId > 0)
        mdlVCChoices::LoadMemberChoices(familyId, minimumAge, &items);
    FillMemberItems(member, items);
}

void FillMemberItems(QComboBox* member, const mdlComboData::Items& items)
{
    FillItems(member, QStringLiteral("-- Select Member --"), items);
}

void PickMemberByFamily(QComboBox* family, QComboBox* member)
{
    // The old id is kept to tell a real change from picking the same family again. With member row
    // 3 chosen, picking the same family keeps row 3, while another family moves to row 1, just
    // below the prompt.
    const int before = ComboHelpers::GetComboID(family);
    SearchPickers::PickFamilyIntoCombo(family);
    const int chosen = ComboHelpers::GetComboID(family);
    // The family's members are listed head first.
    if (chosen > 0 && (chosen != before || member->currentIndex() <= 0) && member->count() > 1)
        member->setCurrentIndex(1);
}

void PickFamilyMember(QComboBox* member)
{
    const int family = SearchPickers::PickFamily(member);
    // A cancelled pick (0) stops before the member lookup and shows no message.
    if (family > 0 && !ComboHelpers::SelectComboByID(member, mdlVCChoices::HeadOrFirstMember(family)))
        MsgBox(QStringLiteral("Selected family has no member in this list."), MsgButtons::OK, MsgIcon::Information);
}

void InstallPickerKeys(QWidget* form, QComboBox* family, QComboBox* member)
{
    InputHelpers::InstallKeyHandler(family, [form, family](QKeyEvent* e) {
        if (e->key() != Qt::Key_F4)
            return InputHelpers::MoveNextOnEnter(form, e);
        SearchPickers::PickFamilyIntoCombo(family);
        return true;
    });
    // The form may have no member box; the family keys are already installed by then.
    if (!member)
        return;
    InputHelpers::InstallKeyHandler(member, [form, family, member](QKeyEvent* e) {
        if (e->key() != Qt::Key_F4)
            return InputHelpers::MoveNextOnEnter(form, e);
        PickMemberByFamily(family, member);
        return true;
    });
}

void InstallMemberListKeys(QWidget* form, QComboBox* member)
{
    InputHelpers::InstallKeyHandler(member, [form, member](QKeyEvent* e) {
        if (e->key() != Qt::Key_F4)
            return InputHelpers::MoveNextOnEnter(form, e);
        PickFamilyMember(member);
        return true;
    });
}

} // namespace VCFamilyChoice
