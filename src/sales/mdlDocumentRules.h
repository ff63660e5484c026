#pragma once
// The rules a sales document or a cart applies to its figures on a channel ("SALES",
// "POS"): the automatic charges, the document discounts, the item charges and, for a
// document's lines, the item offers in force, read in one statement.
#include "mdlAutomaticRules.h"
#include "mdlItemCharges.h"

namespace mdlDocumentRules {

struct RuleSet {
    mdlAutomaticRules::DocumentRules document;
    QList<mdlItemCharges::Rule> itemCharges;
    QList<mdlAutomaticRules::ItemOffer> offers; // read only `withOffers`
};

enum class Offers { Without, With };

// For a caller that reads them beside its own columns: the select of every rule, each row with
// its Kind and Place (to be ordered by both), its values appended to `params`; and a row's rule
// added to `rules` (a row without a Kind adds nothing).
QString Select(const QString& channel, Offers offers, QVariantList* params);
void Add(const db::Recordset& row, RuleSet* rules);

// Empty on a failed read.
RuleSet Read(const QString& channel, Offers offers = Offers::Without);

// What a document keeps of the rules with their offers: read with its first line and kept while
// it lives, read again once the tenant is another or this program changed a rule since.
struct Kept {
    bool read = false;
    int tenantId = 0;
    quint64 generation = 0;
    RuleSet rules;

    bool Stale() const;
    void Keep(RuleSet fresh);
    // The kept rules, read first when stale.
    const RuleSet& Current(const QString& channel);
};

} // namespace mdlDocumentRules
