/*
 * Exercises the mass broadcast screen from counting recipients to sending, with the SMS gateway
 * replaced by one whose answers the test sets. The fixture supplies two reachable families in one
 * area and none in the other, so each recipient count can be told in advance. Each test opens the
 * screen itself, because one of them changes the rights first. A send passes the right, the texts,
 * the recipient count and a confirm question before it reaches the gateway, and the tests stop it
 * at each of these points and look at tbl_VC_Broadcast and the typed texts.
 */
#include "KeptBoxes.h"
#include "ScreenChecks.h"
#include "VCMessagingFixture.h"
#include "villagecare/mdlVCBroadcast.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class VCBroadcastScreenTest : public VCMessagingTest {
protected:
    void SetUp() override
    {
        VCMessagingTest::SetUp();
        Grant({mdlVCBroadcast::kViewKey, mdlVCBroadcast::kSendKey});
        // ColumnTexts reads the list named here, which for this screen is the history of
        // broadcasts.
        listName = "lvwHistory";
        north = AddArea(QStringLiteral("NORTH"));
        AddArea(QStringLiteral("SOUTH"));
        // The contact number is what makes a family reachable by SMS; with it, both count as
        // recipients.
        for (const int family : {AddFamily("A1", north), AddFamily("A2", north)})
            Exec("UPDATE tbl_VC_Family SET ContactNo = '0771234567' WHERE FamilyID = ?", {family});
    }
    QString Recipients() const { return Control<QLabel>("lblRecipients")->text(); }
    // The title is typed key by key so that the box can turn "eid" into "EID" as it would for a
    // user. Typing adds to what the box holds, so the title must be empty beforehand; the body is
    // replaced outright.
    void Compose(const QString& title, const QString& body) const
    {
        Control<QLineEdit>("txtTitle")->setFocus();
        QTest::keyClicks(Control<QLineEdit>("txtTitle"), title);
        Control<QPlainTextEdit>("txtBody")->setPlainText(body);
    }

    int north = 0;
};

} // namespace

TEST_F(VCBroadcastScreenTest, TheMenuRowOpensATidyScreenThatCountsEachTarget)
{
    ASSERT_TRUE(OpenMenuRow("VC_BROADCAST"));
    ExpectTidyLayout(form);
    EXPECT_EQ(Control<QLabel>("lblFormCaption")->text(), "Mass SMS / Email Broadcast");
    EXPECT_EQ(Control<QComboBox>("cmbTargetFilter")->currentText(), "(no filter needed)");
    EXPECT_EQ(Recipients(), "Recipients: 2");
    Choose("cmbTargetType", QStringLiteral("By Area"));
    // The filter now holds the two areas. NORTH, which has both families, is the one selected at
    // first, so the count stays at 2 until SOUTH is chosen.
    EXPECT_EQ(Control<QComboBox>("cmbTargetFilter")->count(), 2);
    EXPECT_EQ(Recipients(), "Recipients: 2");
    Choose("cmbTargetFilter", QStringLiteral("SOUTH"));
    EXPECT_EQ(Recipients(), "Recipients: 0");
    Choose("cmbTargetType", QStringLiteral("All Families"));
    Choose("cmbChannel", QStringLiteral("EMAIL")); // no family has a portal login's address
    EXPECT_EQ(Recipients(), "Recipients: 0");
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
}

TEST_F(VCBroadcastScreenTest, SendNowChecksTheTextsBeforeAskingAndThenSends)
{
    ASSERT_TRUE(OpenMenuRow("VC_BROADCAST"));
    // With no title the send ends before the confirm question, so the refusal is the one message
    // shown.
    Click("cmdSendNow");
    EXPECT_EQ(msgs.texts, QStringList{"Enter a title."});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Broadcast"), 0);

    msgs.Clear();
    Compose(QStringLiteral("eid"), QStringLiteral("Dear {PartyName}"));
    EXPECT_EQ(Control<QLineEdit>("txtTitle")->text(), "EID");
    msgs.answers = {MsgResult::No};
    Click("cmdSendNow");
    EXPECT_EQ(msgs.texts, QStringList{"Send broadcast to Recipients: 2?\nThis cannot be undone."});
    EXPECT_EQ(msgs.requests.value(0).title, "Confirm Send");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Broadcast"), 0);

    msgs.Clear();
    // The texts are not typed again, so answering No must have kept them. With no answer queued
    // the question is accepted: it is message 0 and the result is message 1.
    Click("cmdSendNow");
    EXPECT_EQ(msgs.texts.value(1), "Broadcast sent to 2 families.");
    EXPECT_EQ(SmsSent().size(), 2);
    EXPECT_EQ(Control<QLineEdit>("txtTitle")->text(), "");
    EXPECT_EQ(ColumnTexts(1), QStringList{"EID"});
    EXPECT_EQ(ColumnTexts(3), QStringList{"2"});

    // A channel that reaches none of the group sends nothing and says why.
    msgs.Clear();
    Compose(QStringLiteral("mail"), QStringLiteral("Dear {PartyName}"));
    Choose("cmbChannel", QStringLiteral("EMAIL"));
    Click("cmdSendNow");
    // One message in the list means that no confirm question came first: a group with nobody to
    // reach is refused before asking.
    EXPECT_EQ(msgs.texts, QStringList{"No family of this group has an e-mail address (a family's address is that of its "
                                      "active portal login). Nothing was sent."});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Broadcast"), 1);
    Choose("cmbChannel", QStringLiteral("SMS"));
    // The refused send kept its title, and Compose would type "draft" in addition to it.
    Control<QLineEdit>("txtTitle")->clear();

    msgs.Clear();
    Compose(QStringLiteral("draft"), QStringLiteral("later"));
    Click("cmdSaveDraft");
    EXPECT_EQ(msgs.texts, QStringList{"Draft saved."});
    EXPECT_EQ(ColumnTexts(1), (QStringList{"DRAFT", "EID"}));
}

TEST_F(VCBroadcastScreenTest, TheSendRightGuardsBothButtonsAndTheViewRightTheScreen)
{
    // SetUp granted both rights, so they are cleared before the view right alone is given back.
    // The title and body are filled in so that the refusals cannot be about missing text.
    RevokeAll();
    Grant({mdlVCBroadcast::kViewKey});
    ASSERT_TRUE(OpenMenuRow("VC_BROADCAST"));
    Compose(QStringLiteral("t"), QStringLiteral("b"));
    Click("cmdSendNow");
    Click("cmdSaveDraft");
    EXPECT_EQ(msgs.texts, (QStringList{"Access Denied: This needs the right \"Send VC Mass Broadcast\" (VCBROADCAST_SEND). "
                                       "No role holds it yet.",
                                       "Access Denied: This needs the right \"Send VC Mass Broadcast\" (VCBROADCAST_SEND). "
                                       "No role holds it yet."}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_Broadcast"), 0);
    // Removes the open screen, so that the next menu click has to open one and meet the view right
    // check.
    delete form.data();

    msgs.Clear();
    RevokeAll();
    // Passes whether the menu call reports failure or returns without leaving a visible screen.
    EXPECT_FALSE(OpenMenuRow("VC_BROADCAST") && form && form->isVisible());
    EXPECT_EQ(msgs.texts.value(0), "Access Denied: This needs the right \"View VC Broadcast\" (VCBROADCAST_VIEW). No role holds it yet.");
}

// A send that reached nobody, for the gateway being down or the server going away, keeps
// the texts to send again; a send that went out clears them for the next.
TEST_F(VCBroadcastScreenTest, ASendThatReachedNobodyKeepsTheTexts)
{
    ASSERT_TRUE(OpenMenuRow("VC_BROADCAST"));
    Compose(QStringLiteral("eid"), QStringLiteral("Dear {PartyName}"));
    const QString typed = TypedBoxes(form);
    // Status 500 fails both messages, giving "0 sent, 2 not sent". The result comes after the
    // confirm question, so it is message 1.
    smsGateway.Answer(500, "down");
    Click("cmdSendNow");
    EXPECT_TRUE(msgs.texts.value(1).startsWith("Broadcast: 0 sent, 2 not sent.")) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(TypedBoxes(form), typed);

    smsGateway.Answer(200, "ok");
    // The press counts as saved when exactly one broadcast stands at DONE. Until then the boxes
    // must read the same as before the press, and the question expected is the one for two
    // recipients. The gateway is answering again by now, so what fails here is the database
    // server.
    PressWithServerLostAtEachStatement(
        msgs,
        {.press = [this] { Click("cmdSendNow"); },
         .saved = [] { return Count("SELECT COUNT(*) FROM tbl_VC_Broadcast WHERE Status = 'DONE'") == 1; },
         .expectKept = ExpectUnchanged([this] { return TypedBoxes(form); }),
         .asked = {"Send broadcast to Recipients: 2?\nThis cannot be undone."}},
        100);
    EXPECT_EQ(Control<QLineEdit>("txtTitle")->text(), "");
}
