#pragma once
// Parties (customers, agents, suppliers, staff) of the current tenant, each with its
// own ledger account head made when the party is created. A party's opening balance
// lives in the ledger as rows of reference OPENING and the party's id, on its cut-over
// day, against the one opening equity head; a changed opening is reversed and posted anew.
#include "core/db/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace mdlParty {

struct PartyRecord {
    int partyId = 0; // 0 = a new party
    QString partyName;
    QString phone;
    QString email;
    QString address;
    QString nic;
    QString passportNo;
    bool isCustomer = false;
    bool isAgent = false;
    bool isSupplier = false;
    bool isStaff = false;
    Currency commissionPercent;
    Currency creditLimit;
    Currency openingBalance;
    QString openingType = QStringLiteral("DR"); // "DR" or "CR"
    QDate openingDate; // the day the opening counts on; invalid: the tenant's cut-over day
    QString notes;
    bool isActive = true;
    bool isWholesale = false;
    int priceGroupId = 0; // 0 = none
};

struct PartyRow {
    int partyId = 0;
    QString partyName;
    QString phone;
    bool isCustomer = false;
    bool isAgent = false;
    bool isSupplier = false;
    bool isStaff = false;
    Currency openingBalance;
    QString openingType;
    bool isActive = false;
};

struct PriceGroupChoice {
    int id = 0;
    QString text; // "RETAIL (5%)"
};

// Creates or updates a party in one transaction: a new party with its own head and
// opening rows, an edited one whose opening changed with its opening rows reversed and the
// new opening posted, both on `openingDate` (or refused, saying why: a closed month too).
// Tells the outcome in a message box; returns the saved PartyID, 0 when nothing was saved.
// Needs PARTY_ADD or PARTY_EDIT ("No Add Permission", "No Edit Permission"); a new or
// changed opening needs OPENING_BALANCE_ENTRY too: without it the party is saved with the
// opening it had (none when new) and the message says the opening was refused. A new or
// changed price group needs QUOTATION_APPROVE: without it nothing is saved, the refusal naming it.
int SaveParty(const PartyRecord& party);

// A new party as SaveParty makes it, its audit row saying `auditText`, with no message of
// success. 0 with `refusal` set when the tenant has a party of that name already ("Party
// '<name>' already exists.", or "Access Denied." without PARTY_ADD); 0 with it empty after
// an error, which is shown; a price group without QUOTATION_APPROVE is refused so. A party saved without its opening (no OPENING_BALANCE_ENTRY)
// is returned with that refusal in `refusal`.
int AddParty(const PartyRecord& party, const QString& auditText, QString* refusal);

// True when another party of the tenant has exactly this name; an error reads as true.
bool PartyExists(const QString& partyName, int excludePartyId, QString* error = nullptr);

// The tenant's group "PARTY PAYABLE" (suppliers, and agents that are not customers) or
// "PARTY RECEIVABLE"; 0 when missing.
int GetPartyGroupID(bool isSupplier);

// Makes the party's own head in its party group (the groups are made first when the
// tenant lacks them); 0 after showing why it could not.
int CreatePartyAccount(const QString& partyName, bool isSupplier);

// The first head of the tenant with exactly this name; 0 when none.
int GetAccountHeadIDByName(const QString& accountName);

// The party's account head within the current tenant; 0 when none (or after an error,
// which is shown).
int GetPartyAccountID(int partyId);

// Needs PARTY_DELETE; asks, then deletes the party row alone (its head and ledger rows
// stay). True when it was deleted.
bool DeleteParty(int partyId);

// The tenant's parties whose name contains `search`, by name, each with the opening its head
// holds in the books (whichever screen posted it); a failure is shown. The master's rows
// are for who keeps parties (PARTY_EDIT): nothing otherwise.
QList<PartyRow> LoadParties(const QString& search, const QString& statusFilter);

// The party, its openingDate the first day of its opening rows (invalid when it has none);
// nothing without PARTY_EDIT.
std::optional<PartyRecord> LoadParty(int partyId);

// The tenant's active price groups by name; empty when there are none or they cannot be read.
QList<PriceGroupChoice> PriceGroupChoices();

} // namespace mdlParty
