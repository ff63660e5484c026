#pragma once
// The tenant's collection settings and the two ledger anchors every collection posts
// through: the income head "VC Collection Income" and the system party "VillageCare
// Collections", whose own account is that head, so a receipt made out to the party
// credits collection income. Grace days, late fee and the partial flag are kept and
// edited here only; nothing applies them.
#include "core/db/Currency.h"
#include "villagecare/mdlVCWrite.h"
#include <QString>
#include <optional>

namespace mdlVCCollection {

inline const QString kConfigViewKey = QStringLiteral("VCCONFIG_VIEW");
inline const QString kConfigManageKey = QStringLiteral("VCCONFIG_MANAGE");
inline const QString kIncomeHeadName = QStringLiteral("VC Collection Income");
inline const QString kSystemPartyName = QStringLiteral("VillageCare Collections");

struct Anchors {
    int incomeHeadId = 0;
    int systemPartyId = 0;
};

// Inside `op`: finds (or makes) the head, the party and the settings row of the current
// tenant and links them, each exactly once even when two workstations ask at the same
// moment. The head is made in the tenant's first income group (one is made when it has
// none), coded "4010" unless another head has that code, else the next free code.
std::optional<Anchors> EnsureAnchors(mdlVCWrite::Operation& op);

// The anchors as they stand, as a table of one row to read beside what a caller reads:
// IncomeHead, SystemParty (0 when missing) and AnchorsInPlace (1 when the party's account
// is the head and the settings row names both, so EnsureAnchors would change nothing).
// Binds the tenant through `params`, appended in the order of the text.
QString AnchorsTable(QVariantList& params);
// The anchors of such a row when in place; nullopt when EnsureAnchors must see to them.
std::optional<Anchors> AnchorsInPlace(const db::Recordset& row);

// The same as one transaction; false with `message` ("EnsureCollectionConfig Error: ...").
bool EnsureCollectionConfig(QString* message);

struct Config {
    Currency defaultMonthlyCharge;
    int dueDay = 10;
    int graceDays = 5;
    Currency lateFee;
    bool allowPartial = true;
};

struct ConfigView {
    Config values;
    int incomeAccountId = 0;
    int systemPartyId = 0;
    QString incomeAccountText; // "name [code]", "?" when the head, its name or code is missing
    QString systemPartyName;   // "?" when the party or its name is missing
};

// The tenant's settings row; nothing when there is none. False with `error` on failure.
bool LoadCollectionConfig(std::optional<ConfigView>* view, QString* error);

// Needs VCCONFIG_MANAGE ("Access Denied."). Ensures the settings (kept even when the save
// is refused), refuses a due day outside
// 1 to 28 ("Due day must be between 1 and 28."), then stores the values with their audit
// row. False with `message` when refused or failed.
bool SaveCollectionConfig(const Config& config, QString* message);

// The tenant's default monthly charge after ensuring the settings; 0 when unreadable.
Currency GetDefaultMonthlyCharge();

} // namespace mdlVCCollection
