#pragma once
// Keeping a tenant's loyalty programme: its one configuration row and its tiers, as the
// setup screen types them. Writes and the expiry run need PARTY_EDIT, writes the manager's
// QUOTATION_APPROVE too (refused naming it, nothing written); every typed value is
// checked against its field's range before anything is stored.
#include "core/base/WorkProgress.h"
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <optional>

namespace mdlLoyaltyAdmin {

// The boxes of the configuration panel, as typed or as shown.
struct ConfigTexts {
    bool enabled = true;
    QString spendPerPoint, pointValue, minInvoice, minRedeem, maxRedeemPct;
};

// The boxes of the tier editor.
struct TierTexts {
    QString name, level, minSpend, multiplier, expiry, grace;
};

// A listed tier, its cells formatted as the list shows them.
struct TierRow {
    int tierID = 0;
    QString name, level, minSpend, multiplier, expiry, grace;
};

// The loyalty tables, and the seeded configuration and tiers of a tenant without them.
void PrepareTables();

// The tenant's configuration; nothing when it has no row (or it could not be read).
std::optional<ConfigTexts> LoadConfig();
// False with the refusal, the field at fault or "Save error: " and the database's text.
bool SaveConfig(const ConfigTexts& typed, QString* message);

// The tenant's active tiers by level. False with `error` filled.
bool ListTiers(QList<TierRow>* tiers, QString* error);
bool AddTier(const TierTexts& typed, QString* message);
bool UpdateTier(int tierID, const TierTexts& typed, QString* message);
bool DeactivateTier(int tierID, QString* message);

// The expiry of old points, under PARTY_EDIT; `progress` may stop it between customers.
bool RunExpiry(QString* message, const WorkProgress& progress = {});

} // namespace mdlLoyaltyAdmin
