/*
 * Checks that rejecting a party's request survives the loss of the server partway. A helper
 * repeats the press with the server lost at each statement, and the callbacks tell it how to
 * press, how to see that the rejection was stored, and what must hold after a lost run. The press
 * counter is shared between those callbacks and tells the first try from the later ones.
 */
#include "AdminFixture.h"
#include "KeptBoxes.h"
#include <QTreeWidget>

namespace {

// A rejection the server's going away cut off keeps its reason: the next try offers it again,
// and the request stays open until one goes through.
TEST_F(AdminFormTest, ARejectionThatDidNotHappenOffersItsReasonAgain)
{
    const int party = Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive) VALUES (?, 'ACME', 1, 1)",
                             {tenant}, "PartyID");
    const int request = Insert("INSERT INTO tbl_PartyRequest (TenantID, PartyID, ModuleKey, RequestType, Subject, "
                               "Priority, Status) VALUES (?, ?, 'SUPPORT', 'OTHER', 'Need a visa', 'HIGH', 'PENDING')",
                               {tenant, party}, "RequestID");
    Grant({"INCOMING_REQUEST_VIEW", "INCOMING_REQUEST_REJECT"});
    listName = "lvwRequests";
    ASSERT_TRUE(Open("frmIncomingRequests"));
    const QString reason = QStringLiteral("Passport copy missing");
    int presses = 0;
    PressWithServerLostAtEachStatement(
        msgs, {.press = [&] {
                   // Counted before anything else, since a failing ASSERT_NE below leaves this
                   // lambda early.
                   ++presses;
                   // The answer and the reason are queued before the double click, because the
                   // form asks for both while it handles that click.
                   msgs.answers = {MsgResult::No}; // reject
                   msgs.inputs = {reason};
                   QTreeWidgetItem* row = Row(QString::number(request), 0);
                   ASSERT_NE(row, nullptr);
                   List()->setCurrentItem(row);
                   emit List()->itemDoubleClicked(row, 0);
               },
               .saved = [&] {
                   return Count("SELECT COUNT(*) FROM tbl_PartyRequest WHERE RequestID = ? AND Status = 'REJECTED' "
                                "AND ResolutionNotes = ?",
                                {request, reason})
                       == 1;
               },
               .expectKept = [&] {
                   EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_PartyRequest WHERE RequestID = ? AND Status = 'PENDING'",
                                   {request}),
                             1);
                   // Stops here when nothing was offered, as last() may not be called on an empty
                   // list.
                   ASSERT_FALSE(msgs.offered.isEmpty());
                   // The first press has no earlier reason to offer, so its box starts empty. From
                   // the second press on, the reason typed before must be there.
                   EXPECT_EQ(msgs.offered.last(), presses == 1 ? QString() : reason);
               },
               .asked = {QStringLiteral("Request #%1\r\nSubject: Need a visa\r\nParty: ACME\r\n\r\nYES = Approve\r\n"
                                        "NO = Reject\r\nCANCEL = View details only")
                             .arg(request)},
               .before = [&] { Click("cmdLoad"); }}); // the list a lost run emptied
    // With fewer than two offers no try would have followed a lost one, and the check below would
    // prove nothing.
    ASSERT_GE(msgs.offered.size(), 2);
    EXPECT_EQ(msgs.offered.last(), reason) << "the try that went through was offered the reason kept";
}

} // namespace
