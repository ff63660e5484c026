#pragma once
// One number per document: no two kinds of document of a tenant, and no two branches' series
// of one kind, number with the same prefix, so no two series can hand out the same text. Prefixes are compared without
// letter case and without a trailing "-" (the ticket series carry the separator in their
// prefix, the others are given one: "INV-" and "INV" both number as INV-2027-00001); a
// series without a prefix numbers by its document type. Only active series count.
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace mdlSeriesPrefix {

// The prefix as the comparison takes it: trimmed, upper-cased, one trailing "-" dropped.
QString KeyOf(const QString& prefix);

// KeyOf in SQL, over the Prefix and DocType of series row `row` (an alias, or NEW of a trigger).
QString KeySql(const QString& row);

// Whether another active kind of its tenant, or its kind in another branch, numbers with the
// prefix of series row `row`.
QString SharedSql(const QString& row);

// The prefix series row `row` takes when it shares one: its prefix naming its branch where the
// same kind of another branch holds it ("RCT-B2"), else the first free of Distinct's first
// candidates for the prefix SeparateSharedPrefixes gives its kind; its own when none is free.
// So a series an older program inserts with a shared prefix is given its own as it is written.
QString OwnPrefixSql(const QString& row);

// The document type of another kind whose active series of the tenant (other than
// `exceptSeriesId`, the one being saved) numbers with this prefix, else "RECEIPT of Main Office"
// for the kind's series of another branch than `branchId`; empty when none. `error` is filled
// when it cannot be read (then empty too).
QString OwnerOf(db::Connection& conn, int tenantId, const QString& docType, int branchId, const QString& prefix,
                QString* error, int exceptSeriesId = 0);

// `wanted` when no other kind nor the kind in another branch numbers with it, else the first
// free of `wanted` naming the branch (RCT-B2, where another branch holds it), the document type
// itself and `wanted` with 2, 3 ... added (each before `separator`, which the ticket series
// keep at the end of their prefix); at most 20 characters. Empty with `error` filled when
// the series cannot be read.
QString Distinct(db::Connection& conn, int tenantId, const QString& docType, int branchId, const QString& wanted,
                 const QString& separator, QString* error);

// Every tenant whose kinds of document, or one kind's series of two branches, share a prefix
// (the branch that numbered less takes one naming it: RCT-B2): the kind that handed out the most
// numbers (the oldest series on a tie) keeps it; every series of each other kind is given a
// prefix of its own (SALESINVOICE SINV, INVOICE IVC, POS PS, TICKET_INV TINV- when free), so
// new numbers are distinct while those handed out stay. One line per kind changed ("Tenant 3:
// SALESINVOICE now numbers as SINV (INV was TICKET_INV's too)"); false with `error` filled
// when the series could not be read or written.
bool SeparateSharedPrefixes(QStringList* changed, QString* error);

} // namespace mdlSeriesPrefix
