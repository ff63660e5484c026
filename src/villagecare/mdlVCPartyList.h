#pragma once
// The donor and beneficiary list: donors (registered families first, then outside donors by
// name, phone and e-mail), beneficiaries (families with DISBURSED relief) or the families that
// did both, optionally within a calendar year and matching a search, and the history of one
// listed party. Every statement reads the current tenant's rows only.
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlVCPartyList {

inline const QString kViewKey = QStringLiteral("VCPARTYLIST_VIEW");

enum class Mode { Donors, Beneficiaries, Both };

struct Column {
    QString title;
    int twips = 1000;
    bool right = false;
};
// The columns of the main list after its hidden key, and of the history list.
QList<Column> ListColumns(Mode mode);
QList<Column> HistoryColumns();

struct PartyRow {
    QString key; // "FAMILY|<id>" or "EXTERNAL|<name>|<phone>"
    QStringList cells;
};
// `year` 0: every year. `search` is matched literally (wildcards too) anywhere in the
// searched texts; blank is no search. A failed query shows "LoadDonors Error: " (or
// LoadBeneficiaries, LoadOverlap) and keeps the rows of the block already read.
QList<PartyRow> LoadPartyRows(Mode mode, const QString& search, int year);

// Date, Kind, Campaign, Amount, Ref, Remarks of the party a row key names, newest first, of
// every year; none for a key of no party (or another tenant's) or when a query fails.
QList<QStringList> LoadHistory(const QString& key);

} // namespace mdlVCPartyList
