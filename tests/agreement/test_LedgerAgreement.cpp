// A month of documents posted through the services, and each report held against what the
// stored ledger rows add up to: per head, per party, per period and at a past cutoff.
#include "AgreementFixture.h"
#include "core/db/mdlDB.h"
#include "reports/mdlPartyAging.h"
#include "schema/mdlLedgerParties.h"

namespace ledger_agreement_test {

using mdlPartyAging::Side;

const QDate kMonthStart(2026, 3, 1);
const QDate kMonthEnd(2026, 3, 31);

class LedgerAgreementTest : public AgreementTest {
public:
    static mdlPartyAging::PartyAging AgingOf(Side side, int party, const QDate& asOf)
    {
        mdlPartyAging::Aging aging;
        QString error;
        EXPECT_TRUE(mdlPartyAging::Run(side, asOf, party, false, &aging, &error)) << error.toStdString();
        return aging.parties.value(0);
    }
};

// Every row on a party's head is the party's, whichever service wrote it; stored rows
// that name no party are named once by the version batch.
TEST_F(LedgerAgreementTest, ThePartyAgingCountsEveryRowOnThePartysHead)
{
    const int soap = AddProduct("SOAP", "100");
    const int invoice = PostInvoice({Line(soap, "3", "100")}, QDate(2026, 3, 2));
    Receive(Q("120"), QDate(2026, 3, 10), invoice);
    Receive(Q("30"), QDate(2026, 3, 12));
    const int bar = AddProduct("BAR", "5", "0", "0");
    ReceiveGoods(bar, 10, "7.50", 0, 0, QDate(2026, 3, 3));

    const auto customerAging = AgingOf(Side::Customer, customer, kMonthEnd);
    EXPECT_EQ(customerAging.partyID, customer);
    EXPECT_EQ(customerAging.total, HeadBalance(customerHead, kMonthEnd));
    EXPECT_EQ(customerAging.total, Q("150"));
    const auto supplierAging = AgingOf(Side::Supplier, supplier, kMonthEnd);
    EXPECT_EQ(supplierAging.partyID, supplier);
    EXPECT_EQ(supplierAging.total, -HeadBalance(supplierHead, kMonthEnd));
    EXPECT_EQ(supplierAging.total, Q("75"));

    // A row stored before: no party named, until the repair names it (and leaves named rows alone).
    AddLedgerRow(customerHead, Q("40"), {}, QStringLiteral("OLD"), 7);
    Exec("UPDATE tbl_Ledger SET PartyID = NULL WHERE RefType = 'OLD'");
    const int other = AddParty(QStringLiteral("OTHER"), AddHead(QStringLiteral("OTHER"), GroupId("PARTY RECEIVABLE")));
    Exec("UPDATE tbl_Ledger SET PartyID = ? WHERE RefType = 'RECEIPT' AND Credit = 30", {other});
    mdlLedgerParties::NamePartiesOnTheirHeads();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'OLD' AND PartyID = ?", {customer}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE RefType = 'RECEIPT' AND PartyID = ?", {other}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Ledger WHERE COALESCE(PartyID, 0) = 0 AND AccountHeadID IN (?, ?)",
                    {customerHead, supplierHead}),
              0);
}

} // namespace ledger_agreement_test
