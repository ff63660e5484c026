#pragma once
// The area and street drop-down boxes of the Village Care screens (families, streets,
// collections): the current tenant's active rows, each item carrying its id; the
// "(All ...)" item carries 0.
class QComboBox;
class QString;

namespace VCAreaCombos {

// Fills the box and selects `selectedAreaID`; 0 or less selects the first item. An id
// not listed leaves nothing selected. A failure shows "LoadAreasCombo Error: ".
void LoadAreasCombo(QComboBox* combo, bool includeAll, int selectedAreaID);
// The streets of one area; area 0 lists none (only "(All Streets)" when asked for).
void LoadStreetsCombo(QComboBox* combo, int areaID, bool includeAll, int selectedStreetID);

// Selects the item of a stored id; an id the box does not list (an inactive row) is
// added under `text`, so the box always shows what is stored. Id 0 selects the first item.
void ShowStoredInCombo(QComboBox* combo, int id, const QString& text);

} // namespace VCAreaCombos
