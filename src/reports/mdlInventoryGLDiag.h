#pragma once
// The inventory-to-ledger diagnostic: the status report (read only) and the repairs of the
// stock core behind their keys (ACCOUNTHEAD_ADD to make the inventory heads, SALESINVOICE_POST
// and GRN_POST to back-fill the ledger rows of posted documents).
#include <QString>
#include <functional>

namespace mdlInventoryGLDiag {

QString Report();

// "Inventory accounts ensured. Re-running diagnostic." only when the heads are there;
// otherwise the refusal or the failure.
QString EnsureAccounts();

enum class Kind { SalesInvoices, Grns };

// The right each repair needs: ACCOUNTHEAD_ADD for the heads, the documents' posting for a back-fill.
QString AccountsRight();
QString RightOf(Kind kind);

// The question's title, its text (question, blank line, explanation) and the text after the count.
struct Texts {
    QString title;
    QString question;
    QString result;
};
Texts TextsOf(Kind kind);

struct Outcome {
    QString refusal; // no right: nothing asked, nothing written
    bool run = false; // asked and answered Yes
    int count = 0;    // documents that received their ledger rows
    QString error;    // the stock core's failure, after what it committed
};

// Asks `confirm` (after the key test) and back-fills on Yes.
Outcome Backfill(Kind kind, const std::function<bool(const Texts&)>& confirm);

} // namespace mdlInventoryGLDiag
