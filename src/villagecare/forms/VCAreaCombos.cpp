/*
 * Fills the area and street boxes through one shared routine that takes a reader callback, so both
 * lists clear, select and report errors alike. Loading replaces the whole list, so showing a
 * stored id that may be inactive has to come after the load, or the item added for it is lost.
 */
#include "VCAreaCombos.h"
#include "core/base/MsgBox.h"
#include "villagecare/mdlVCArea.h"
#include "widgets/ComboHelpers.h"
#include <QComboBox>
#include <QString>
#include <functional>

namespace VCAreaCombos {

namespace {

void Fill(QComboBox* combo, const QString& allText, bool includeAll, int selectedID, const QString& label,
          const std::function<bool(mdlComboData::Items*, QString*)>& read)
{
    combo->clear();
    if (includeAll)
        combo->addItem(allText, 0);
    mdlComboData::Items items;
    QString error;
    const bool ok = read(&items, &error);
    for (const mdlComboData::Item& item : items)
        combo->addItem(item.text, item.id);
    // With includeAll and id 0 the "(All ...)" item at index 0 is selected; a box left without
    // items gets -1.
    if (selectedID <= 0)
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    else if (!ComboHelpers::SelectComboByID(combo, selectedID))
        combo->setCurrentIndex(-1);
    // Reported last, so the box already has its items and selection while the message is open.
    if (!ok)
        MsgBox(label + QStringLiteral(" Error: ") + error);
}

} // namespace

void LoadAreasCombo(QComboBox* combo, bool includeAll, int selectedAreaID)
{
    Fill(combo, QStringLiteral("(All Areas)"), includeAll, selectedAreaID, QStringLiteral("LoadAreasCombo"),
         [](mdlComboData::Items* items, QString* error) { return mdlVCArea::ActiveAreas(items, error); });
}

void LoadStreetsCombo(QComboBox* combo, int areaID, bool includeAll, int selectedStreetID)
{
    Fill(combo, QStringLiteral("(All Streets)"), includeAll, selectedStreetID, QStringLiteral("LoadStreetsCombo"),
         [areaID](mdlComboData::Items* items, QString* error) { return mdlVCArea::ActiveStreets(areaID, items, error); });
}

void ShowStoredInCombo(QComboBox* combo, int id, const QString& text)
{
    if (id <= 0) {
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        return;
    }
    if (ComboHelpers::SelectComboByID(combo, id))
        return;
    // Reached when the list lacks the id; the new item goes last, so count() - 1 is its index.
    combo->addItem(text, id);
    combo->setCurrentIndex(combo->count() - 1);
}

} // namespace VCAreaCombos
