#pragma once
// Whose name a sales document carries: a user without SALESMAN_ASSIGN sells under his own staff
// party (tbl_User.StaffPartyID), on the header and on every line, so his commission is his.
#include "sales/mdlSalesDocument.h"
#include <QString>

namespace mdlOwnSalesman {

// The right to put another salesman than one's own on a document.
QString AssignRight();

// The signed-in user's place; a failed read counts as no staff party.
struct Own {
    bool mayAssign = true;
    int partyId = 0; // 0: no staff party linked
    QString name;
    bool active = true;
};
Own SignedInUser();

// What HoldToOwn made of the document.
struct Held {
    bool ok = false;
    bool unlinked = false; // the user may not assign others and has no staff party
};

// For a user who may not assign others, the header becomes the salesman the document holds,
// else his own (none without a staff party); a header or line salesman chosen otherwise is
// refused in `*refusal`, naming the right and who holds it. A user with the right keeps his choice.
Held HoldToOwn(mdlSalesDocument::SalesDocument* doc, QString* refusal);

// What a user linked to no staff party is told where a salesman is needed.
QString UnlinkedText();

} // namespace mdlOwnSalesman
