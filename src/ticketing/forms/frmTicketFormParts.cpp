/*
 * Fills and reads the combos, amount boxes and status labels of the ticket screens and collects
 * the card or cheque details of a payment. The functions keep no state of their own; payment
 * details pass through the shared buffer gPaymentDetail.
 */
#include "frmTicketFormParts.h"
#include "core/db/TypedAmount.h"
#include "receipts/forms/frmDetailDialog.h"
#include "receipts/mdlPaymentDetail.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace TicketFormParts {

void FillItems(QComboBox* combo, const mdlComboData::Items& items, const QString& firstItem)
{
    combo->clear();
    if (!firstItem.isEmpty())
        combo->addItem(firstItem, 0);
    for (const mdlComboData::Item& item : items)
        combo->addItem(item.text, item.id);
    // With no first item nothing is selected, so the user has to choose.
    combo->setCurrentIndex(firstItem.isEmpty() ? -1 : 0);
}

void SelectEntryByID(QComboBox* combo, int id)
{
    combo->setCurrentIndex(combo->findData(id));
}

void ShowStoredText(QComboBox* combo, int listed, const QString& stored, bool firstChar)
{
    // Drops a stored value added for an earlier record, so that at most one extra entry follows
    // the listed ones.
    while (combo->count() > listed)
        combo->removeItem(listed);
    const QString value = stored.trimmed();
    if (value.isEmpty())
        return;
    for (int i = 0; i < listed; ++i) {
        const QString entry = combo->itemText(i);
        // With firstChar a stored "b" selects "Business", because only the entry's first letter is
        // compared; without it the whole text must match, whatever its capitals.
        if (firstChar ? entry.left(1).compare(value, Qt::CaseInsensitive) == 0
                      : entry.compare(value, Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    combo->addItem(value);
    combo->setCurrentIndex(listed);
}

Currency TypedAmountOf(const QLineEdit* box)
{
    return TypedAmount::Leading(box->text(), TypedAmount::Separators::Dropped).value_or(Currency());
}

QString StatusColour(const QString& status)
{
    const QString word = status.trimmed().toUpper();
    if (word == QLatin1String("SOLD"))
        return QStringLiteral("0,102,51");
    if (word == QLatin1String("PAID"))
        return QStringLiteral("0,153,0");
    if (word == QLatin1String("REFUNDED"))
        return QStringLiteral("204,102,0");
    if (word == QLatin1String("VOIDED"))
        return QStringLiteral("192,0,0");
    return QStringLiteral("128,128,128");
}

void ShowStatus(QLabel* label, const QString& status)
{
    label->setText(status);
    label->setStyleSheet(QStringLiteral("background: rgb(%1); color: white; padding: 2px 8px;").arg(StatusColour(status)));
}

void FillPaymentMethods(QComboBox* combo, QHash<int, QString>* types)
{
    combo->clear();
    // The map is emptied along with the combo, so no type stays behind for a method no longer
    // listed.
    types->clear();
    QList<mdlPaymentLine::MethodOption> methods;
    QString error;
    mdlPaymentLine::ActiveMethods(&methods, &error);
    for (const mdlPaymentLine::MethodOption& method : methods) {
        combo->addItem(method.name, method.id);
        types->insert(method.id, method.type);
    }
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

bool AskPaymentDetails(const QString& methodType, QWidget* owner, mdlPaymentLine::Attributes* details)
{
    details->clear();
    const QString type = methodType.toUpper();
    const bool cheque = type == QLatin1String("CHEQUE");
    // Other methods need no details: they succeed at once, with `details` left empty.
    if (!cheque && type != QLatin1String("CARD"))
        return true;
    if (!PaymentDetailPrompt::AskDetails(type, owner))
        return false;
    // The prompt leaves its answers in this shared buffer, so they are copied out at once, before
    // another prompt can replace them.
    const mdlPaymentDetail::PaymentDetailBuffer& buffer = mdlPaymentDetail::gPaymentDetail;
    *details = cheque ? mdlPaymentDetail::ChequePairs(buffer.cheque) : mdlPaymentDetail::CardPairs(buffer.card);
    return true;
}

} // namespace TicketFormParts
