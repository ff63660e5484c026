/*
 * Checks that RepairStoredDocuments, when upgrading from an older schema, puts {NextStep} into the
 * payment alerts whose text is still as seeded. An edited alert must stay as it is, and so must
 * everything when the starting schema is already new enough.
 */
#include "NotifyDispatchFixture.h"
#include "core/db/mdlDB.h"
#include "schema/mdlStoredDocumentRepair.h"

namespace {

using PaymentAlertWordsTest = NotifyDispatchTest;

} // namespace

TEST_F(PaymentAlertWordsTest, AnUpgradeTellsSeededPaymentAlertsWhatHappenedAndLeavesAnEditedOne)
{
    // Removes any templates already stored for this key, so that the three added below are the
    // only ones counted and read.
    Exec("DELETE FROM tbl_NotificationTemplate WHERE ActionKey = 'PARTY_PAYMENT_RECEIVED'");
    const QString seeded = QStringLiteral("Party {PartyName} has submitted a payment.\r\nAmount: {Amount}\r\n"
                                          "Please verify and create receipt.");
    AddTemplate("PARTY_PAYMENT_RECEIVED", "EMAIL", QStringLiteral("Party Payment Submitted"), seeded);
    // Shares its one sentence with the seeded e-mail but is not that text as a whole, so it must
    // survive unchanged.
    AddTemplate("PARTY_PAYMENT_RECEIVED", "SMS", {}, QStringLiteral("Please verify and create receipt."));
    AddTemplate("PARTY_PAYMENT_RECEIVED", "SMS", {},
                QStringLiteral("Party {PartyName} submitted payment {Amount}. Verify in admin panel."));
    // Queries anew at each call, so it shows the state before and after the repair. Ordering by id
    // keeps the rows in the order they were added.
    const auto bodies = [&] {
        QStringList texts;
        auto rs = gConn.Query(QStringLiteral("SELECT MessageBody FROM tbl_NotificationTemplate "
                                             "WHERE ActionKey = 'PARTY_PAYMENT_RECEIVED' ORDER BY TemplateID"));
        for (; rs && !rs->Eof(); rs->MoveNext())
            texts << rs->Text("MessageBody");
        return texts;
    };
    // From this schema on the program wrote it already: nothing is touched.
    mdlStoredDocumentRepair::RepairStoredDocuments(mdlStoredDocumentRepair::kPaymentAlertWordsSchema);
    EXPECT_EQ(bodies().first(), seeded);

    // Starts from an older schema. Two of the three bodies are rewritten, which is the 2 in the
    // reported line.
    const QStringList done = mdlStoredDocumentRepair::RepairStoredDocuments(QStringLiteral("5.24.23"));
    EXPECT_TRUE(done.contains(QStringLiteral("2 portal payment alert(s) tell a receipt made at once apart from a "
                                             "payment awaiting verification")))
        << done.join(u'|').toStdString();
    EXPECT_EQ(bodies(), (QStringList{"Party {PartyName} has submitted a payment.\r\nAmount: {Amount}\r\n{NextStep}",
                                     "Please verify and create receipt.",
                                     "Party {PartyName} submitted payment {Amount}. {NextStep}"}));
}
