/*
 * Keeps one copy of the cart's rules for the whole program, with the tenant and the rules
 * generation it was read under. Current and IsWholesale check both before they answer and read
 * again on a mismatch.
 */
#include "pos/mdlCartRules.h"
#include "core/base/Session.h"
#include "inventory/mdlEngineCommon.h"

namespace mdlCartRules {

namespace {

const QString kChannel = QStringLiteral("POS");

struct Kept {
    bool read = false;
    int tenantID = 0;
    quint64 generation = 0;
    CartRules rules;
    int customerID = 0; // whose wholesale flag is kept; 0: none
    bool wholesale = false;
};

Kept& State()
{
    static Kept kept;
    return kept;
}

} // namespace

void Read()
{
    // Replacing the whole record also forgets the kept customer. The braces evaluate left to
    // right, so the generation is taken before the rules: a change during the read makes the copy
    // stale, not wrongly current.
    State() = Kept{true, gTenantID, mdlEngineCommon::RulesGeneration(), mdlDocumentRules::Read(kChannel, mdlDocumentRules::Offers::With)};
}

void ReadIfStale()
{
    const Kept& kept = State();
    if (!kept.read || kept.tenantID != gTenantID || kept.generation != mdlEngineCommon::RulesGeneration())
        Read();
}

const CartRules& Current()
{
    ReadIfStale();
    return State().rules;
}

bool IsWholesale(int customerID)
{
    ReadIfStale();
    Kept& kept = State();
    if (customerID <= 0)
        return false;
    if (kept.customerID != customerID) {
        kept.customerID = customerID;
        kept.wholesale = mdlItemCharges::IsWholesale(customerID);
    }
    return kept.wholesale;
}

} // namespace mdlCartRules
