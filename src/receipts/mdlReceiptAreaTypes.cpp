#include "mdlReceiptAreaTypes.h"
#include <QMap>
#include <utility>

namespace mdlReceiptAreaTypes {

namespace {

// A function-local static: registrars of other files run before main, in any order. Ordered,
// so the list's statement reads the same on every run.
QMap<QString, AreaType>& Entries()
{
    static QMap<QString, AreaType> entries;
    return entries;
}

} // namespace

QString QuestionUndoing(const QString& undone)
{
    return undone + QStringLiteral("\n\nCancel Receipt?");
}

const AreaType* Find(const QString& referenceType)
{
    const auto it = Entries().constFind(referenceType);
    return it == Entries().cend() ? nullptr : &it.value();
}

QString ShownPartySql(const QString& header, const QString& partyName)
{
    QString cases;
    // The types are the areas' own constants, never typed text.
    for (auto it = Entries().cbegin(); it != Entries().cend(); ++it)
        if (!it.value().shownPartySql.isEmpty())
            cases += QStringLiteral(" WHEN '%1' THEN %2").arg(it.key(), it.value().shownPartySql.arg(header));
    if (cases.isEmpty())
        return partyName;
    return QStringLiteral("COALESCE(CASE %1.ReferenceType%2 END, %3)").arg(header, cases, partyName);
}

Registrar::Registrar(const QString& referenceType, AreaType type)
{
    Entries().insert(referenceType, std::move(type));
}

} // namespace mdlReceiptAreaTypes
