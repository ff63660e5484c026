/*
 * Keeps the handlers that areas register at start-up in one list, which Types and Find search by
 * kind.
 */
#include "mdlReceiptReferenceTypes.h"
#include <QList>
#include <utility>

namespace mdlReceiptReferenceTypes {

namespace {

struct Entry {
    mdlMoneyDoc::Kind kind;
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

QStringList Types(mdlMoneyDoc::Kind kind)
{
    QStringList types;
    for (const Entry& entry : Entries())
        if (entry.kind == kind)
            types << entry.type;
    return types;
}

const Handler* Find(mdlMoneyDoc::Kind kind, const QString& referenceType)
{
    // The type is compared exactly, case included, and the earliest registration wins when one is
    // repeated. The pointer leads into the list, so a later registration may make it invalid.
    for (const Entry& entry : Entries()) {
        if (entry.kind == kind && entry.type == referenceType)
            return &entry.handler;
    }
    return nullptr;
}

Registrar::Registrar(const QString& referenceType, Handler handler, mdlMoneyDoc::Kind kind)
{
    Entries().append({kind, referenceType, std::move(handler)});
}

} // namespace mdlReceiptReferenceTypes
