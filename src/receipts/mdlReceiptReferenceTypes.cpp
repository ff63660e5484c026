#include "mdlReceiptReferenceTypes.h"
#include <QList>
#include <utility>

namespace mdlReceiptReferenceTypes {

namespace {

struct Entry {
    QString type;
    Handler handler;
};

// A function-local static: registrars of other files run before main, in any order.
QList<Entry>& Entries()
{
    static QList<Entry> entries;
    return entries;
}

} // namespace

QStringList Types()
{
    QStringList types;
    for (const Entry& entry : Entries())
        types << entry.type;
    return types;
}

const Handler* Find(const QString& referenceType)
{
    for (const Entry& entry : Entries()) {
        if (entry.type == referenceType)
            return &entry.handler;
    }
    return nullptr;
}

Registrar::Registrar(const QString& referenceType, Handler handler)
{
    Entries().append({referenceType, std::move(handler)});
}

} // namespace mdlReceiptReferenceTypes
