#pragma once
// The money of the society's registers (loans, qurban shares, certificate fees) as a
// receipt or payment of the books, made out to a system party whose account is the
// stream's own head, inside the register's own transaction: the register row and its
// cash move commit together or not at all.
#include "receipts/mdlMoneyDoc.h"
#include "villagecare/mdlVCAnchors.h"

namespace mdlVCBookEntry {

struct Stream {
    mdlVCAnchors::HeadSpec head;
    QString partyName;
};

// What a family owes the society, and what the society owes a family.
extern const Stream kLoansToFamilies;
extern const Stream kLoansFromFamilies;
extern const Stream kQurbanShares;
extern const Stream kCertificateFees;

struct Entry {
    mdlMoneyDoc::Kind kind = mdlMoneyDoc::Kind::Receipt;
    QDate date;
    int methodId = 0; // 0: the tenant's cash method
    Currency amount;
    QString reference;
    QString referenceType;
    int referenceId = 0;
    QString remarks;
    QString right; // the action key the document is saved under
};

// Inside `op` (on the session's connection): the stream's head and party, made when
// missing, and the document of `entry` made out to that party. Its id; 0 once `op` is
// refused (the document's own refusal has been shown) or failed. The caller raises
// mdlMoneyDoc::RaiseCreated after its commit.
int Post(mdlVCWrite::Operation& op, const Stream& stream, const Entry& entry);

} // namespace mdlVCBookEntry
