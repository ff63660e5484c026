#pragma once
// What the ticket invoice, settlement and refund screens share: their lists by id, the
// amounts typed into their boxes, the colour of an invoice status and the card or
// cheque details of a payment.
#include "core/db/Currency.h"
#include "core/mdlComboData.h"
#include "receipts/mdlPaymentLine.h"
#include <QHash>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace TicketFormParts {

// The line break of the screens' messages.
inline const QString kCrLf = QStringLiteral("\r\n");

// Replaces the entries with `firstItem` (id 0; none when empty) and `items`.
void FillItems(QComboBox* combo, const mdlComboData::Items& items, const QString& firstItem = {});
// Selects the first entry carrying `id`; without one no entry is selected, so nothing
// of an earlier record stays shown.
void SelectEntryByID(QComboBox* combo, int id);
// Selects the entry whose text (or, with `firstChar`, whose first character) matches the
// stored value; a value the first `listed` entries lack is added after them and shown as
// stored. An empty value leaves the selection alone.
void ShowStoredText(QComboBox* combo, int listed, const QString& stored, bool firstChar = false);

// A typed amount: the number the text begins with, thousands separators included
// ("1,250" is 1250); 0 when it begins with none or is too large for money, which a
// screen that saves it refuses first (BoxAmounts).
Currency TypedAmountOf(const QLineEdit* box);

// The status word's colour as "r,g,b"; grey for a word of no status.
QString StatusColour(const QString& status);
// Shows the status on the label in white on its colour.
void ShowStatus(QLabel* label, const QString& status);

// The tenant's active payment methods by name, the first one selected; `types` receives
// each method's type by id.
void FillPaymentMethods(QComboBox* combo, QHash<int, QString>* types);

// A payment through a card or cheque method asks its details; true with `details`
// filled when they were confirmed (or the method needs none), false when cancelled.
bool AskPaymentDetails(const QString& methodType, QWidget* owner, mdlPaymentLine::Attributes* details);

} // namespace TicketFormParts
