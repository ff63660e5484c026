#pragma once
// The placeholder keys of the printed documents: the one list that the built-in
// template bodies and the document data builders are both held to, so a body never
// waits for a value that its builder fills under another name.
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlPrintKeys {

// The column headings of a rows key, as the builder's cells come.
struct RowColumns {
    QString key;
    QStringList headings;
};

struct DocumentKeys {
    QString docType;
    // The placeholders of the built-in resource body, in order of first appearance
    // (standard tokens included); empty when the type has no resource body.
    QStringList body;
    // What the builder fills, in the order it adds them; empty while the builder is
    // still to come (its body keys are then the builder's to honour).
    QStringList data;
    // Body keys that no builder fills: they print empty.
    QStringList blank;
    QList<RowColumns> rows;
};

// Every document type with its keys.
const QList<DocumentKeys>& Documents();
// Nullptr for a type not on the list; the type is compared upper-cased.
const DocumentKeys* Find(const QString& docType);

// The tokens the print engine fills for every document, in the order it fills them.
const QStringList& StandardTokens();

// Keys whose values are HTML the program makes itself (table rows, a photo):
// they go into a page unescaped; every other value is escaped.
bool IsMarkupKey(const QString& key);

// The keys of `html` (between double braces) in order of first appearance.
QStringList PlaceholdersOf(const QString& html);

// The placeholders of `html` that neither the document's builder, nor the engine,
// nor its list of blank keys accounts for; empty when every slot is settled.
QStringList UnsettledKeys(const QString& docType, const QString& html);

} // namespace mdlPrintKeys
