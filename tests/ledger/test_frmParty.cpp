/*
 * Drives the party form through its named controls and compares what the boxes show, what the
 * messages say and what ends up in the tables. The tests share the fixture's tenant, the open form
 * and the recorder msgs, which gathers texts until Clear() is called, so an expected list covers
 * the presses since the last clear. Rights are granted step by step within a test, so a refusal is
 * seen before the same press goes through. Rows a test needs beforehand are written before Open,
 * as the list is compared soon after it.
 */
#include "LedgerFixture.h"
#include "KeptBoxes.h"
#include "core/db/mdlDB.h"
#include "ledger/forms/frmParty.h"
#include "ledger/mdlParty.h"
#include "widgets/FormRegistry.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class PartyFormTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // AReaderOfPartiesOpensNoMaster shows that PARTY_VIEW alone does not open the form, so
        // both rights are given here. PARTY_ADD and PARTY_DELETE are left to the tests, which
        // first look at the refusal.
        Grant({"PARTY_VIEW", "PARTY_EDIT"});
    }
    // setChecked emits toggled but not clicked, and setting a state the box already has changes
    // nothing, so ticking twice is harmless.
    void Tick(const char* box, bool on = true) const { Control<QCheckBox>(box)->setChecked(on); }
    // Sends key events, so validators and handlers of edited text take part, which a plain setText
    // would pass by. The keys go in at the cursor: a box that opens with a value such as "0" has
    // to be cleared first.
    void TypeKeys(const char* box, const QString& text) const
    {
        auto* edit = Control<QLineEdit>(box);
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    // A name without a row comes back as 0, so tests read 0 as "not saved" and a value above 0 as
    // "saved".
    int PartyId(const QString& name) const
    {
        return ExecScalar("SELECT PartyID FROM tbl_Party WHERE TenantID = ? AND PartyName = ?", {tenant, name}).toInt();
    }
    QString Text(const char* box) const { return Control<QLineEdit>(box)->text(); }
};

} // namespace

TEST_F(PartyFormTest, ChecksRightsAndInputsBeforeSaving)
{
    ASSERT_TRUE(Open("frmParty"));
    EXPECT_EQ(form->windowTitle(), " PARTY");
    EXPECT_EQ(Text("txtOpening"), "0");
    EXPECT_EQ(Control<QComboBox>("cmbOpeningType")->currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("cmbPriceGroup")->currentText(), "(none)");
    EXPECT_NE(form->findChild<QLabel*>("lblPriceGroup"), nullptr);

    // Four presses give four messages, because the first failed check ends the save. The right
    // comes first, then the name; three blanks pass as a name, so the third press stops at the
    // roles. With Wholesale ticked and an opening of 100, the fourth stops at the missing side.
    Click("cmdSave");
    Grant({"PARTY_ADD"});
    Click("cmdSave");
    Type("txtParty", QStringLiteral("   "));
    Click("cmdSave");
    Tick("chkWholesale");
    Control<QLineEdit>("txtCommission")->clear();
    Type("txtOpening", QStringLiteral("100"));
    Click("cmdSave");
    EXPECT_EQ(
        msgs.texts,
        (QStringList{"No Add Permission: This needs the right \"Party Add\" (PARTY_ADD). No role holds it yet.",
                     "Enter Party Name",
                     "Select at least one role",
                     "Select Opening Type"}));
    EXPECT_EQ(Text("txtCommission"), "0") << "an empty amount becomes 0";
    EXPECT_EQ(Text("txtParty"), "   ") << "refusals keep the entry";
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Party"), 0);

    // A name of blanks with only Wholesale ticked is a party.
    // Without an opening no side is asked for.
    msgs.Clear();
    Type("txtOpening", QStringLiteral("0"));
    // The shortcut has to save just as the button does. Nothing but the opening is retyped: the
    // blank name and the Wholesale tick are still there from the refused presses.
    CtrlKey(Qt::Key_S);
    EXPECT_EQ(msgs.texts, QStringList{"Party Saved Successfully"});
    const int id = PartyId(QStringLiteral("   "));
    ASSERT_GT(id, 0);
    // No side was chosen, and with an opening of zero the row is stored as DR.
    EXPECT_EQ(ExecScalar("SELECT OpeningType FROM tbl_Party WHERE PartyID = ?", {id}).toString(), "DR");
    // Adding the flags checks five columns at once: a sum of 1 means one role was stored and the
    // others are 0. A NULL among them would turn the whole sum into NULL, which reads as 0 and
    // fails.
    EXPECT_EQ(
        ExecScalar("SELECT IsWholesale + IsCustomer + IsAgent + IsSupplier + IsStaff FROM tbl_Party WHERE PartyID = ?",
                   {id})
            .toInt(),
        1);
    // After a successful save the form is emptied for the next party, in contrast to the refusals
    // above.
    EXPECT_EQ(Text("txtParty"), "");
    EXPECT_FALSE(Control<QCheckBox>("chkWholesale")->isChecked());
}

TEST_F(PartyFormTest, SavesShowsAndEditsAParty)
{
    Grant({"PARTY_ADD", "PARTY_EDIT", "OPENING_BALANCE_ENTRY"});
    // This party exists before the form opens, so the empty list below shows that the list is
    // bound to the signed-in tenant.
    AddParty(QStringLiteral("ALIEN"), 0, AddTenant("OTHER"));
    ASSERT_TRUE(Open("frmParty"));
    EXPECT_TRUE(ColumnTexts(1).isEmpty());
    // Typed as keys to see how the boxes treat case: name and NIC turn into capitals, while email
    // and notes stay as typed.
    TypeKeys("txtParty", QStringLiteral("acme ltd"));
    TypeKeys("txtEmail", QStringLiteral("Sales@Acme.test"));
    TypeKeys("txtNIC", QStringLiteral("901234567v"));
    TypeKeys("txtNotes", QStringLiteral("pays late"));
    Type("txtPhone", QStringLiteral("0112"));
    auto* opening = Control<QLineEdit>("txtOpening");
    // Without this the keys would join the "0" the box opens with.
    opening->clear();
    // The box drops the letter but takes the third decimal, so 1a500.255 becomes 1500.255 and it
    // is left to the save to refuse it.
    TypeKeys("txtOpening", QStringLiteral("1a500.255"));
    Type("txtCreditLimit", QStringLiteral("2500"));
    Tick("chkCustomer");
    Tick("chkSupplier");
    Choose("cmbOpeningType", QStringLiteral("CR"));
    EXPECT_EQ(Text("txtParty"), "ACME LTD");
    EXPECT_EQ(Text("txtEmail"), "Sales@Acme.test");
    EXPECT_EQ(Text("txtNIC"), "901234567V");
    EXPECT_EQ(Text("txtNotes"), "pays late");
    EXPECT_EQ(opening->text(), "1500.255");
    // Money beyond the cent is refused with its reason, never stored beside a list showing 1500.26.
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"The amount 1500.255 has more decimals than money keeps (2). Type it to the "
                                      "cent, as in 1500.26."});
    EXPECT_EQ(PartyId(QStringLiteral("ACME LTD")), 0);
    msgs.Clear();
    Type("txtOpening", QStringLiteral("1500.26"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Party Saved Successfully"});
    const int id = PartyId(QStringLiteral("ACME LTD"));
    ASSERT_GT(id, 0);
    // Raw currency counts ten-thousandths: 1500.26 x 10000 = 15002600. The party's credit is the
    // second line of the posting, and value(1) yields a default line, hence a failed comparison,
    // if there is none.
    EXPECT_EQ(Lines("OPENING", id).value(1).credit, Currency::FromRaw(15002600));
    EXPECT_EQ(ColumnTexts(1), QStringList{"ACME LTD"});
    QTreeWidgetItem* row = Row(QStringLiteral("ACME LTD"), 1);
    ASSERT_NE(row, nullptr);
    // Column 1 served to find the row, so the check starts at 2. The two YES stem from the
    // Customer and Supplier ticks, and the opening is listed to the cent with its side in the next
    // column.
    EXPECT_EQ(QStringList({row->text(2), row->text(3), row->text(4), row->text(5), row->text(6), row->text(7),
                           row->text(8), row->text(9)}),
              (QStringList{"0112", "YES", "NO", "YES", "NO", "1500.26", "CR", "ACTIVE"}));

    ClickRow(QStringLiteral("ACME LTD"));
    EXPECT_EQ(Text("txtParty"), "ACME LTD");
    EXPECT_EQ(Text("txtEmail"), "Sales@Acme.test");
    // Typed as 2500, the limit comes back from the database with two decimals.
    EXPECT_EQ(Text("txtCreditLimit"), "2500.00");
    EXPECT_EQ(opening->text(), "1500.26");
    EXPECT_EQ(Control<QComboBox>("cmbOpeningType")->currentText(), "CR");
    EXPECT_TRUE(Control<QCheckBox>("chkSupplier")->isChecked());

    // Saving the loaded party under its name is an update; the typed opening is reversed
    // and posted anew on the day the box offers, that of the opening it corrects.
    const auto dated = Control<QDateEdit>("dtOpening");
    EXPECT_EQ(dated->date(), QDate::currentDate());
    // A day other than today is needed here; otherwise the posting date checked below could not be
    // told from the default.
    dated->setDate(QDate::currentDate().addDays(-3));
    opening->setText(QStringLiteral("100"));
    msgs.Clear();
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Party Updated Successfully"});
    // ALIEN and ACME LTD make two, so the second save changed the row and did not add one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_Party"), 2);
    // Two lines of the first opening, two that reverse it and two of the new one make 2 + 2 + 2 =
    // 6. The size is asserted because last() must not be called on an empty list.
    ASSERT_EQ(Lines("OPENING", id).size(), 6);
    EXPECT_EQ(Lines("OPENING", id).last().credit, Units(100));
    EXPECT_EQ(Lines("OPENING", id).last().entryDate.date(), QDate::currentDate().addDays(-3));

    // Another tenant's party never loads.
    static_cast<frmParty*>(form.data())->LoadPartyIntoForm(PartyId(QStringLiteral("ALIEN")));
    EXPECT_EQ(Text("txtParty"), "");
}

// Reading a party (the till's balance and points) is not keeping them: the master, its list and
// its rows are refused with the right named.
TEST_F(PartyFormTest, AReaderOfPartiesOpensNoMaster)
{
    const int kept = AddParty(QStringLiteral("KEPT"), 0);
    // SetUp granted PARTY_EDIT as well, so the rights are taken away before the reader's one is
    // given back.
    RevokeAll();
    Grant({"PARTY_VIEW"});
    EXPECT_EQ(Open("frmParty"), nullptr);
    EXPECT_EQ(msgs.texts, QStringList{"Access Denied: This needs the right \"Party Edit\" (PARTY_EDIT). "
                                      "No role holds it yet."});
    // These calls go around the form, so the module has to check the right by itself. It answers a
    // refusal with an empty result, though KEPT is in the table.
    EXPECT_TRUE(mdlParty::LoadParties({}, QStringLiteral("All")).isEmpty());
    EXPECT_FALSE(mdlParty::LoadParty(kept));
    // The same two calls now find the party, which shows that the missing right, and not missing
    // data, emptied the results above. Grants add to the rights already held.
    Grant({"PARTY_EDIT"});
    EXPECT_EQ(mdlParty::LoadParties({}, QStringLiteral("All")).size(), 1);
    EXPECT_TRUE(mdlParty::LoadParty(kept));
}

TEST_F(PartyFormTest, ListsFiltersAndDeletes)
{
    AddParty(QStringLiteral("KEPT"), 0);
    const int dormant = AddParty(QStringLiteral("DORMANT"), 0);
    Exec("UPDATE tbl_Party SET IsActive = 0 WHERE PartyID = ?", {dormant});
    ASSERT_TRUE(Open("frmParty"));
    // Before a filter is chosen the list holds active and inactive parties, in order of name.
    EXPECT_EQ(ColumnTexts(1), (QStringList{"DORMANT", "KEPT"}));
    Choose("cmbFilter", QStringLiteral("Inactive"));
    EXPECT_EQ(ColumnTexts(1), QStringList{"DORMANT"});
    Choose("cmbFilter", QStringLiteral("All"));
    // The search matches inside a name: EP stands in the middle of KEPT and does not occur in
    // DORMANT.
    Type("txtSearch", QStringLiteral("EP"));
    EXPECT_EQ(ColumnTexts(1), QStringList{"KEPT"});

    // With no row chosen, three actions that need a party are tried, and each answers with its own
    // text. The filter and search stay in place, so the later reload can be seen to drop them.
    Click("cmdDelete");
    Click("cmdCustomFields");
    CtrlKey(Qt::Key_G);
    EXPECT_EQ(msgs.texts, (QStringList{"Select Party", "Save the party first", "Save the customer first."}));
    ClickRow(QStringLiteral("KEPT"));
    msgs.Clear();
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, QStringList{"No Delete Permission: This needs the right \"Party Delete\" (PARTY_DELETE). "
                                      "No role holds it yet."});
    Grant({"PARTY_DELETE"});
    msgs.Clear();
    // One answer is queued for one question. The party stays, but the form is cleared, so the row
    // has to be clicked again before the next delete.
    msgs.answers = {MsgResult::No};
    Click("cmdDelete");
    EXPECT_EQ(msgs.texts, QStringList{"Delete Party?"});
    EXPECT_EQ(ColumnTexts(1), (QStringList{"DORMANT", "KEPT"})) << "reloaded unfiltered";
    EXPECT_EQ(Text("txtParty"), "") << "and cleared, whatever the answer";
    ClickRow(QStringLiteral("KEPT"));
    // The queued No is used up, so the question gets the recorder's default reply, which lets the
    // deletion through.
    Click("cmdDelete");
    EXPECT_EQ(PartyId(QStringLiteral("KEPT")), 0);
    EXPECT_EQ(ColumnTexts(1), QStringList{"DORMANT"});
}

TEST_F(PartyFormTest, PriceGroupsAreOfferedAndKept)
{
    const int otherTenant = AddTenant("OTHER");
    // Four cases in one insert: RETAIL is active, VIP has NULL and still counts as active, OLD is
    // switched off, and THEIRS belongs to another tenant. The combo should offer the first two
    // after "(none)".
    Exec("INSERT INTO tbl_PriceGroup (TenantID, GroupCode, GroupName, DefaultDiscountPct, IsActive) "
         "VALUES (?, 'R', 'RETAIL', 5, 1), (?, 'V', 'VIP', 12.5, NULL), (?, 'O', 'OLD', 7.25, 0), "
         "(?, 'T', 'THEIRS', 1, 1)",
         {tenant, tenant, tenant, otherTenant});
    const int oldGroup = ExecScalar("SELECT GroupID FROM tbl_PriceGroup WHERE GroupCode = 'O'").toInt();
    const int vipGroup = ExecScalar("SELECT GroupID FROM tbl_PriceGroup WHERE GroupCode = 'V'").toInt();
    Grant({"PARTY_ADD", "PARTY_EDIT"});
    const int old = AddParty(QStringLiteral("OLD CUSTOMER"), 0);
    // Set in the table because the form does not offer a group that is switched off.
    Exec("UPDATE tbl_Party SET PriceGroupID = ? WHERE PartyID = ?", {oldGroup, old});
    ASSERT_TRUE(Open("frmParty"));
    auto* groups = Control<QComboBox>("cmbPriceGroup");
    QStringList items;
    for (int i = 0; i < groups->count(); ++i)
        items << groups->itemText(i);
    // Percentages are shown without padding zeros, as 5% and 12.5%.
    EXPECT_EQ(items, (QStringList{"(none)", "RETAIL (5%)", "VIP (12.5%)"}));

    // A party in a group no longer offered shows it, and a save keeps it.
    ClickRow(QStringLiteral("OLD CUSTOMER"));
    // The item data carries the GroupID, so the choice can be checked without relying on the text
    // shown for a withdrawn group.
    EXPECT_EQ(groups->currentData().toInt(), oldGroup);
    Choose("cmbOpeningType", QStringLiteral("DR"));
    Click("cmdSave");
    EXPECT_EQ(ExecScalar("SELECT PriceGroupID FROM tbl_Party WHERE PartyID = ?", {old}).toInt(), oldGroup);

    // Putting a party on a price group is the manager's: refused naming the key, nothing written.
    ClickRow(QStringLiteral("OLD CUSTOMER"));
    msgs.Clear();
    Choose("cmbPriceGroup", QStringLiteral("VIP (12.5%)"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"A party's price category needs the right \"Quotation Approve\" (QUOTATION_APPROVE). "
                                      "No role has it yet."});
    EXPECT_EQ(ExecScalar("SELECT PriceGroupID FROM tbl_Party WHERE PartyID = ?", {old}).toInt(), oldGroup);

    // A new party starts on none: NEW after a grouped party clears the choice.
    Grant({"QUOTATION_APPROVE"});
    Choose("cmbPriceGroup", QStringLiteral("VIP (12.5%)"));
    Type("txtParty", QStringLiteral("NEW ONE"));
    Tick("chkCustomer");
    Choose("cmbOpeningType", QStringLiteral("DR"));
    Click("cmdSave");
    // The save clears the group along with the other boxes, so the next party does not inherit
    // VIP.
    EXPECT_EQ(groups->currentText(), "(none)");
    EXPECT_EQ(ExecScalar("SELECT PriceGroupID FROM tbl_Party WHERE PartyName = 'NEW ONE'").toInt(), vipGroup);
    ClickRow(QStringLiteral("NEW ONE"));
    EXPECT_EQ(groups->currentText(), "VIP (12.5%)");
    Click("cmdNew");
    EXPECT_EQ(groups->currentText(), "(none)");
    ClickRow(QStringLiteral("NEW ONE"));
    Choose("cmbPriceGroup", QStringLiteral("(none)"));
    Click("cmdSave");
    // "(none)" is stored as NULL. The test asks isNull because toInt would give 0 for a stored 0
    // as well.
    EXPECT_TRUE(ExecScalar("SELECT PriceGroupID FROM tbl_Party WHERE PartyName = 'NEW ONE'").isNull());
}

// A save that did not happen, refused by the service or cut off by the server going away,
// leaves every box as typed, to mend or to press Save again.
TEST_F(PartyFormTest, ARefusedOrFailedSaveKeepsWhatWasTyped)
{
    Grant({"PARTY_ADD"});
    // Asserted, since without this row the first save below would succeed and prove nothing about
    // a refusal.
    ASSERT_TRUE(gConn.Execute("INSERT INTO tbl_Party (TenantID, PartyName, IsCustomer, IsActive) VALUES (?, 'TAKEN', 1, 1)",
                              {tenant}));
    ASSERT_TRUE(Open("frmParty"));
    const auto typeParty = [&](const QString& name) {
        Type("txtParty", name);
        Type("txtPhone", QStringLiteral("0771234567"));
        Type("txtAddress", QStringLiteral("12 HARBOUR ROAD"));
        Tick("chkCustomer");
    };
    const auto expectKept = [&](const QString& name) {
        EXPECT_EQ(Text("txtParty"), name);
        EXPECT_EQ(Text("txtPhone"), "0771234567");
        EXPECT_EQ(Text("txtAddress"), "12 HARBOUR ROAD");
        EXPECT_TRUE(Control<QCheckBox>("chkCustomer")->isChecked());
    };
    typeParty(QStringLiteral("TAKEN"));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts, QStringList{"Party already exists"});
    expectKept(QStringLiteral("TAKEN"));

    typeParty(QStringLiteral("HARBOUR STORES"));
    // The party is typed once, before this call, and press does no more than click. A later press
    // can therefore store HARBOUR STORES only if the boxes outlived the failed one. Whether it was
    // saved is read from the table, not from a message.
    PressWithServerLostAtEachStatement(msgs, {.press = [&] { Click("cmdSave"); },
                                              .saved = [&] { return PartyId(QStringLiteral("HARBOUR STORES")) > 0; },
                                              .expectKept = [&] { expectKept(QStringLiteral("HARBOUR STORES")); }});
}
