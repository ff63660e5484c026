/*
 * Fills combo boxes from mdlComboData sources and selects or reads their items by id or text. The
 * loaders go through Fill, which leaves nothing selected, and differ in how they report a failed
 * read. Ids travel as item data, so GetComboID and SelectComboByID work on whatever the loaders
 * added.
 */
#include "ComboHelpers.h"
#include "core/base/MsgBox.h"
#include <QComboBox>

namespace ComboHelpers {

namespace {

// Clears the box and adds the items; false with `error` set when they cannot be read.
bool Fill(QComboBox* combo, const mdlComboData::Source& source, bool addAll, QString* error)
{
    // Every load starts from an empty box, so repeated loads do not pile up items.
    combo->clear();
    if (addAll)
        combo->addItem(QStringLiteral("ALL"), 0);
    mdlComboData::Items items;
    const bool read = mdlComboData::ReadItems(source, &items, error);
    for (const mdlComboData::Item& item : items)
        combo->addItem(item.text, item.id);
    // Adding to an empty box selects its first item.
    combo->setCurrentIndex(-1);
    return read;
}

int FindText(const QComboBox* combo, const QString& text)
{
    // Both sides are trimmed and upper-cased, so "visa " finds "VISA".
    const QString wanted = text.trimmed().toUpper();
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).trimmed().toUpper() == wanted)
            return i;
    return -1;
}

} // namespace

void LoadCombo(QComboBox* combo, const mdlComboData::Source& source, bool addAll)
{
    QString error;
    if (!Fill(combo, source, addAll, &error))
        MsgBox(QStringLiteral("LoadCombo Error : ") + error);
}

bool FillCombo(QComboBox* combo, const mdlComboData::Source& source, const QString& firstItem, QString* error)
{
    const bool read = Fill(combo, source, false, error);
    // This must come after Fill, which clears the box and would remove the item.
    if (!firstItem.isEmpty())
        combo->insertItem(0, firstItem, 0);
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    return read;
}

void FillPartyCombo(QComboBox* combo, const QString& partyType)
{
    LoadCombo(combo, mdlComboData::Parties(partyType), false);
}

void FillAirlineCombo(QComboBox* combo)
{
    LoadCombo(combo, mdlComboData::Airlines(), false);
}

void FillAirportCombo(QComboBox* combo, int cityId)
{
    LoadCombo(combo, mdlComboData::Airports(cityId), false);
}

void FillCountryCombo(QComboBox* combo)
{
    LoadCombo(combo, mdlComboData::Countries(), false);
}

void FillCityCombo(QComboBox* combo, int countryId)
{
    LoadCombo(combo, mdlComboData::Cities(countryId), false);
}

void FillPaymentMethodCombo(QComboBox* combo, const QString& methodType)
{
    LoadCombo(combo, mdlComboData::PaymentMethods(methodType), false);
}

void FillAccountHeadCombo(QComboBox* combo)
{
    LoadCombo(combo, mdlComboData::AccountHeads(), false);
}

void LoadBranchCombo(QComboBox* combo)
{
    QString error;
    if (!Fill(combo, mdlComboData::Branches(), false, &error))
        MsgBox(QStringLiteral("LoadBranchCombo Error: ") + error);
}

void LoadModuleCombo(QComboBox* combo)
{
    QString error;
    Fill(combo, mdlComboData::Modules(), false, &error);
}

bool SelectComboByID(QComboBox* combo, int id)
{
    // Several items can carry id 0; the first of them wins.
    const int index = combo->findData(id);
    if (index >= 0)
        combo->setCurrentIndex(index);
    return index >= 0;
}

void SelectComboByText(QComboBox* combo, const QString& text)
{
    // Dropping the selection first makes the box signal a change even when the same item is chosen
    // again.
    combo->setCurrentIndex(-1);
    combo->setCurrentIndex(FindText(combo, text));
}

int GetComboID(const QComboBox* combo)
{
    // Without a selection the data is an invalid QVariant, which converts to 0.
    return combo->currentData().toInt();
}

QString PromptNewCategory(QComboBox* combo)
{
    const QString name = InputBox(QStringLiteral("Enter new category name:"), QStringLiteral("Add Category")).trimmed();
    if (name.isEmpty())
        return {};
    // A name that differs only in case selects the existing item: typing "office" picks "OFFICE",
    // yet the text returned is "office".
    int index = FindText(combo, name);
    if (index < 0) {
        // The new item has no record yet, so GetComboID gives 0 for it and callers need the
        // returned name.
        combo->addItem(name, 0);
        index = combo->count() - 1;
    }
    combo->setCurrentIndex(index);
    return name;
}

} // namespace ComboHelpers
