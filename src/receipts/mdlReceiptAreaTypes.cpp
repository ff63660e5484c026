#include "mdlReceiptAreaTypes.h"
#include <QMap>
#include <utility>

namespace mdlReceiptAreaTypes {

namespace {

// A function-local static: registrars of other files run before main, in any order. Ordered,
// so the list's statement reads the same on every run. By document type, then reference type.
QMap<QString, QMap<QString, AreaType>>& Entries()
{
    static QMap<QString, QMap<QString, AreaType>> entries;
    return entries;
}

} // namespace

const AreaType* Find(const QString& documentType, const QString& referenceType)
{
    const QMap<QString, AreaType>& types = Entries()[documentType];
    const auto it = types.constFind(referenceType);
    return it == types.cend() ? nullptr : &it.value();
}

QString ShownPartySql(const QString& header, const QString& partyName)
{
    QString cases;
    // The types are the areas' own constants, never typed text.
    const QMap<QString, AreaType>& receipts = Entries()[kReceipts];
    for (auto it = receipts.cbegin(); it != receipts.cend(); ++it)
        if (!it.value().shownPartySql.isEmpty())
            cases += QStringLiteral(" WHEN '%1' THEN %2").arg(it.key(), it.value().shownPartySql.arg(header));
    if (cases.isEmpty())
        return partyName;
    return QStringLiteral("COALESCE(CASE %1.ReferenceType%2 END, %3)").arg(header, cases, partyName);
}

Registrar::Registrar(const QString& referenceType, AreaType type, const QString& documentType)
{
    Entries()[documentType].insert(referenceType, std::move(type));
}

} // namespace mdlReceiptAreaTypes
