/*
 * Fills the family and member boxes from the loaded choices and ties them to the search box and
 * the keys. Both fills go through one routine that puts the "none" row first, so an id of 0 means
 * nothing chosen. The member box is not refilled here after a family is picked: that is left to
 * the family box's own handler.
 */
#include "VCFamilyChoice.h"
#include "villagecare/mdlVCChoices.h"
#include "ComboHelpers.h"
#include "InputHelpers.h"
#include "SearchPickers.h"
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace VCFamilyChoice {

namespace {

void Fill(QComboBox* combo, const QString& firstRow, const mdlComboData::Items& items)
{
    combo->clear();
    combo->addItem(firstRow, 0);
    for (const mdlComboData::Item& item : items)
        combo->addItem(item.text, item.id);
    combo->setCurrentIndex(0);
}

} // namespace

void FillFamilies(QComboBox* family, const QString& firstRow, const QString& search)
{
    mdlComboData::Items items;
    mdlVCChoices::LoadFamilyChoices(search, &items);
    Fill(family, firstRow, items);
}

void FollowSearch(QLineEdit* search, QComboBox* family, const QString& firstRow)
{
    // The family box is the connection's context, so the connection ends when either box is
    // destroyed.
    QObject::connect(search, &QLineEdit::textChanged, family,
                     [family, firstRow](const QString& text) { FillFamilies(family, firstRow, text.trimmed()); });
}

void FillMembers(QComboBox* member, int familyId, int minimumAge)
{
    // Without a family the list stays empty and the box shows its first row alone.
    mdlComboData::Items items;
    if (familyId > 0)
        mdlVCChoices::LoadMemberChoices(familyId, minimumAge, &items);
    Fill(member, QStringLiteral("-- Select Member --"), items);
}

void PickMemberByFamily(QComboBox* family, QComboBox* member)
{
    // Taken before the picker opens, to tell a new family from the same one picked again.
    const int before = ComboHelpers::GetComboID(family);
    SearchPickers::PickFamilyIntoCombo(family);
    // With family 7 before and after and the member at row 3, row 3 stays; picking family 9
    // selects row 1, if the refilled box has one.
    const int chosen = ComboHelpers::GetComboID(family);
    // The family's members are listed head first.
    if (chosen > 0 && (chosen != before || member->currentIndex() <= 0) && member->count() > 1)
        member->setCurrentIndex(1);
}

void InstallPickerKeys(QWidget* form, QComboBox* family, QComboBox* member)
{
    InputHelpers::InstallKeyHandler(family, [form, family](QKeyEvent* e) {
        if (e->key() != Qt::Key_F4)
            return InputHelpers::MoveNextOnEnter(form, e);
        SearchPickers::PickFamilyIntoCombo(family);
        return true;
    });
    if (!member)
        return;
    InputHelpers::InstallKeyHandler(member, [form, family, member](QKeyEvent* e) {
        if (e->key() != Qt::Key_F4)
            return InputHelpers::MoveNextOnEnter(form, e);
        PickMemberByFamily(family, member);
        return true;
    });
}

} // namespace VCFamilyChoice
