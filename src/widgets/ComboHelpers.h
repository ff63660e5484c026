#pragma once
// Drop-down boxes of records: each item's data is the id of the row it stands for
// (0 for an item that stands for none), so a form shows a stored record by its id.
#include "core/mdlComboData.h"
#include <QString>

class QComboBox;

namespace ComboHelpers {

// Replaces the items with `source`'s rows, "ALL" (id 0) first when `addAll`; nothing is
// selected afterwards. A failure shows "LoadCombo Error : " and keeps what was added.
void LoadCombo(QComboBox* combo, const mdlComboData::Source& source, bool addAll);

// Replaces the items with `firstItem` (id 0; none when empty) and `source`'s rows, and
// selects the first item. False with `error` set when the rows cannot be read; what was
// added stays.
bool FillCombo(QComboBox* combo, const mdlComboData::Source& source, const QString& firstItem, QString* error);

// The current tenant's active rows; a blank type or an id of 0 lists them all.
void FillPartyCombo(QComboBox* combo, const QString& partyType);
void FillAirlineCombo(QComboBox* combo);
void FillAirportCombo(QComboBox* combo, int cityId);
void FillCountryCombo(QComboBox* combo);
void FillCityCombo(QComboBox* combo, int countryId);
void FillPaymentMethodCombo(QComboBox* combo, const QString& methodType);
void FillAccountHeadCombo(QComboBox* combo);
// As above; a failure shows "LoadBranchCombo Error: ".
void LoadBranchCombo(QComboBox* combo);
// As above; a failure leaves the box empty and shows nothing.
void LoadModuleCombo(QComboBox* combo);

// Selects the first item carrying `id`; without one the selection stays as it was
// and the answer is false.
bool SelectComboByID(QComboBox* combo, int id);
// The same under the other names the forms use.
inline void SelectComboByData(QComboBox* combo, int id) { SelectComboByID(combo, id); }
inline void SetComboByID(QComboBox* combo, int id) { SelectComboByID(combo, id); }
// Selects the first item whose text equals `text`, trimmed and ignoring case; without
// one nothing is selected.
void SelectComboByText(QComboBox* combo, const QString& text);
// The selected item's id; 0 with no selection or an item without one.
int GetComboID(const QComboBox* combo);

// Asks for a category name and selects it, adding it (id 0) when the box lacks it.
// Returns the trimmed name, or an empty text when the user typed none or cancelled.
QString PromptNewCategory(QComboBox* combo);

} // namespace ComboHelpers
