// The sales invoice screen on a stored document: loading and saving again, e-mailing it,
// the keys and the loyalty redemption.
#include "FakePartySearch.h"
#include "FaultSweep.h"
#include "SalesFixture.h"
#include "SmtpStub.h"
#include "core/base/SecretBox.h"
#include "core/db/mdlDB.h"
#include "pricing/forms/frmLoyaltyRedeem.h"
#include "sales/forms/frmSalesInvoice.h"
#include "widgets/FormRegistry.h"
#include "sales/mdlSales.h"
#include "sales/mdlSalesMail.h"
#include "widgets/Workspace.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>

namespace sales_invoice_stored_test {

// Each test stores its documents with Save() or SaveDraft() and then lets the screen load them by
// id, so what the screen shows comes from the database and not from something typed earlier. The
// fixture adds what the base tenant lacks: a product to sell and a party who can stand as
// salesman.
class SalesInvoiceStoredTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // List() and ColumnTexts() take no list name, so the invoice's line list is named here
        // once for the whole fixture.
        listName = "lvLines";
        soap = AddProduct("SOAP", "10", "50", "4");
        seller = AddParty(QStringLiteral("SAM SELLER"), 0);
        // The salesman is an ordinary party with the staff flag set afterwards. Some tests switch
        // IsActive off on this same row to play a salesman who has left.
        Exec("UPDATE tbl_Party SET IsStaff = 1 WHERE PartyID = ?", {seller});
    }
    // The cast gives null when the open form is not the invoice screen, and callers go straight
    // through the pointer. That is why the tests assert OpenMenuRow("SALES_INVOICE") before they
    // use it.
    frmSalesInvoice* Screen() const { return qobject_cast<frmSalesInvoice*>(form.data()); }
    // The tenant's points programme (half a document the cap) and the customer's balance.
    void Loyalty(const char* spendPerPoint, const char* pointValue, int minPoints, int balance) const
    {
        // Any configuration the tenant already has goes first, so the programme inserted below is
        // the one row that can apply.
        Exec("DELETE FROM tbl_LoyaltyConfig WHERE TenantID = ?", {tenant});
        Insert("INSERT INTO tbl_LoyaltyConfig (TenantID, IsEnabled, SpendPerPoint, PointValueCurrency, MinInvoiceForEarn, "
               "MinPointsForRedeem, MaxRedeemPctPerInvoice) VALUES (?, 1, ?, ?, 0, ?, 50)",
               {tenant, QVariant::fromValue(Q(spendPerPoint)), QVariant::fromValue(Q(pointValue)), minPoints},
               "ConfigID");
        // The balance is set outright, not added to, so a test can work out the expected remainder
        // from its own argument.
        Exec("UPDATE tbl_Party SET LoyaltyPoints = ? WHERE PartyID = ?", {balance, customer});
    }
    // `open` brings up the redemption dialog, which takes `typed` (a percent when `percent`) and
    // redeems; its preview as it stood.
    static QString RedeemInDialog(const std::function<void()>& open, const char* typed, bool percent)
    {
        QString preview;
        // The registered factory is swapped for one whose dialog operates itself, so the screen
        // opens the redemption through its normal route. The factory that was there is kept, to be
        // put back once the dialog is done.
        const FormRegistry::Factory previous =
            FormRegistry::RegisterForm(QStringLiteral("frmLoyaltyRedeem"), [&preview, typed, percent] {
                auto* dialog = new frmLoyaltyRedeem;
                // A zero timer fires when the event loop next runs, by which time the screen has
                // the dialog open and is waiting on it. With the dialog as context object, the
                // call is dropped if the dialog is destroyed first.
                QTimer::singleShot(0, dialog, [dialog, &preview, typed, percent] {
                    // The mode is chosen before the number is typed, so the preview read below is
                    // worked out for a percent and not for points.
                    if (percent)
                        dialog->findChild<QRadioButton*>(QStringLiteral("optPercent"))->click();
                    dialog->findChild<QLineEdit*>(QStringLiteral("txtPoints"))->setText(QString::fromLatin1(typed));
                    // The preview has to be read before cmdOK is clicked, because accepting ends
                    // the dialog.
                    preview = dialog->findChild<QLabel*>(QStringLiteral("lblPreview"))->text();
                    dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
                });
                return dialog;
            });
        // This has to return only after the dialog has finished: the lambdas write into the local
        // preview by reference, and its text is returned just below.
        open();
        FormRegistry::RegisterForm(QStringLiteral("frmLoyaltyRedeem"), previous);
        return preview;
    }
    QString Text(const char* label) const { return Control<QLabel>(label)->text(); }
    // A draft of 2 SOAP at `price` carrying every line option, and a typed free SOAP.
    int SaveDraft(const QString& type, const char* price = "10")
    {
        // The first line carries a unit, a variant, a serial number and its own salesman. The free
        // second line carries none of these, so a value that slips from one line to the other
        // shows up in the comparisons.
        auto sold = Line(soap, "2", price);
        sold.uomCode = QStringLiteral("BOX");
        sold.variantId = 7;
        sold.serialNumber = QStringLiteral("S-1");
        sold.salesmanId = seller;
        auto doc = Document({sold, Line(soap, "1", price, "FREE")}, type);
        // The document has a salesman apart from the one on its line; the two are stored in
        // different tables and checked separately.
        doc.salesmanId = seller;
        return Save(doc);
    }
    void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // QTest delivers the key to the widget it is given whether or not that widget has the
        // focus. Moving the focus as well lets code that asks for the focused box see the same
        // one.
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
    }
    // Gives the stored line columns as one text, in line order, so that two calls around a save
    // can be compared whole. A reordered line or one lost option makes the texts differ.
    static QString LineColumns(int invoice)
    {
        // The id is written into the statement because SnapshotOf takes finished SQL texts. The
        // UTF-8 buffer is a temporary that lives until the full expression ends, which covers the
        // call.
        return SnapshotOf({QStringLiteral("SELECT LineNumber, UOMCode, VariantID, SerialNumber, SalesmanID, IsFreeIssue, "
                                          "Quantity, UnitPrice FROM tbl_SalesInvoiceLine WHERE InvoiceID = %1 "
                                          "ORDER BY LineNumber")
                               .arg(invoice)
                               .toUtf8()
                               .constData()});
    }
    int soap = 0;
    int seller = 0;
};

TEST_F(SalesInvoiceStoredTest, ALoadedDocumentShowsWhatWasStoredAndSavingAgainKeepsIt)
{
    const int order = SaveDraft(mdlSalesDocument::kSalesOrder);
    ASSERT_GT(order, 0);
    // Taken before the screen touches the document, as the reference for the comparison after
    // cmdSave.
    const QString stored = LineColumns(order);
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    Screen()->LoadInvoice(order);
    EXPECT_EQ(Control<QComboBox>("cboInvoiceType")->currentText(), "SALES_ORDER");
    EXPECT_EQ(Text("lblTitle"), "SALES ORDER");
    EXPECT_EQ(Text("lblStatus"), "  DRAFT");
    EXPECT_EQ(Control<QComboBox>("cboSalesman")->currentData().toInt(), seller);
    EXPECT_EQ(Control<QLineEdit>("txtCustomerName")->text(), "ACME TRADERS");
    // The list packs a line's options into one column as KEY:value; pairs. The free line shows
    // FREE:1; alone, since it has no unit, variant or serial number.
    EXPECT_EQ(ColumnTexts(12), QStringList({"UOM:BOX;VAR:7;SER:S-1;", "FREE:1;"}));
    EXPECT_EQ(ColumnTexts(10), QStringList({"SAM SELLER", ""}));
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.last(), "Sales order " + mdlSales::ReadDocument(order)->number + " saved as DRAFT");
    // Loading and saving with no edit must leave the line columns exactly as they were, including
    // options that the screen holds only in the packed column.
    EXPECT_EQ(LineColumns(order), stored);
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT InvoiceType FROM tbl_SalesInvoice WHERE InvoiceID = ?"), {order}).toString(),
              "SALES_ORDER");
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT SalesmanID FROM tbl_SalesInvoice WHERE InvoiceID = ?"), {order}).toInt(),
              seller);

    // A posted invoice comes back posted: it can be voided, not posted again.
    const int invoice = SaveDraft(mdlSalesDocument::kTax);
    // Posted through mdlSales and not by the screen's button, so the POSTED status and the button
    // states below can come only from loading.
    ASSERT_TRUE(mdlSales::PostSalesInvoice(invoice));
    Screen()->LoadInvoice(invoice);
    EXPECT_EQ(Control<QComboBox>("cboInvoiceType")->currentText(), "TAX");
    EXPECT_EQ(Text("lblStatus"), "  POSTED");
    EXPECT_FALSE(Control<QPushButton>("cmdPost")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("cmdVoid")->isEnabled());

    // Another tenant's document is not shown.
    const int foreign = SaveDraft(mdlSalesDocument::kTax);
    // The document is stored normally and then moved to a second tenant, so it does exist under
    // this id and the tenant alone keeps it off the screen.
    Exec("UPDATE tbl_SalesInvoice SET TenantID = ? WHERE InvoiceID = ?", {AddTenant("OTHER"), foreign});
    Screen()->LoadInvoice(foreign);
    // The posted invoice was on screen until now. Asking for the foreign one leaves neither its
    // lines nor the earlier customer behind.
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_EQ(Control<QLineEdit>("txtCustomerName")->text(), "");
    EXPECT_FALSE(mdlSalesMail::ComposeInvoiceMail(foreign, nullptr).has_value());
}

// A salesman who leaves keeps his documents: shown as inactive and saved again under him; only
// a new document is refused him, and a party the tenant does not have is none.
TEST_F(SalesInvoiceStoredTest, ASalesmanWhoLeftKeepsHisDocumentsAndIsRefusedOnlyForANewOne)
{
    const int quotation = SaveDraft(mdlSalesDocument::kQuotation);
    ASSERT_GT(quotation, 0);
    Exec("UPDATE tbl_Party SET IsActive = 0 WHERE PartyID = ?", {seller});
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    auto* salesman = Control<QComboBox>("cboSalesman");
    // He was made inactive before the screen opened, so the box does not offer him until a
    // document of his is loaded.
    EXPECT_EQ(salesman->findData(seller), -1);
    Screen()->LoadInvoice(quotation);
    EXPECT_EQ(salesman->currentText(), "SAM SELLER (inactive)");
    Click("cmdSave");
    EXPECT_EQ(msgs.texts.last(), "Quotation " + mdlSales::ReadDocument(quotation)->number + " saved as DRAFT");
    EXPECT_EQ(ExecScalar(QStringLiteral("SELECT SalesmanID FROM tbl_SalesInvoice WHERE InvoiceID = ?"), {quotation}).toInt(),
              seller);
    Click("cmdNew");
    // The entry added for the loaded quotation goes again with cmdNew; otherwise he could be
    // picked for a new document.
    EXPECT_EQ(salesman->findData(seller), -1);
    EXPECT_EQ(salesman->currentIndex(), 0);

    auto fresh = Document({Line(soap, "1", "10")});
    fresh.salesmanId = seller;
    // Save() returns 0 for a refused document. The same salesman was accepted a moment ago on the
    // quotation, so it is the document being new that decides here.
    EXPECT_EQ(Save(fresh), 0);
    EXPECT_EQ(msgs.texts.last(), "Salesman SAM SELLER is inactive. Choose an active salesman for this document.");
    // Nor may a document he holds be handed to another who left.
    const int other = AddParty(QStringLiteral("OLD HAND"), 0);
    Exec("UPDATE tbl_Party SET IsStaff = 1, IsActive = 0 WHERE PartyID = ?", {other});
    // Starts from the stored quotation, whose inactive salesman is tolerated, and changes nothing
    // but the salesman. The tolerance covers the person already on the document, not inactive
    // salesmen in general.
    auto kept = mdlSales::LoadSalesDocument(quotation, nullptr)->doc;
    kept.salesmanId = other;
    EXPECT_EQ(Save(kept), 0);
    EXPECT_EQ(msgs.texts.last(), "Salesman OLD HAND is inactive. Choose an active salesman for this document.");
    // This party belongs to another tenant, and the refusal says just that no such salesman was
    // found, without giving the name.
    const int elsewhere = AddParty(QStringLiteral("ELSEWHERE"), 0, AddTenant("OTHER"));
    fresh.salesmanId = elsewhere;
    EXPECT_EQ(Save(fresh), 0);
    EXPECT_EQ(msgs.texts.last(), "Salesman not found");
    // The document's own salesman is cleared first, so the refusal that follows can come only from
    // the one on the line.
    fresh.salesmanId = 0;
    fresh.lines[0].salesmanId = elsewhere; // nor a line's own
    EXPECT_EQ(Save(fresh), 0);
    EXPECT_EQ(msgs.texts.last(), "Salesman not found");
    // The quotation is still the one document stored: none of the refused saves left a row behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice"), 1);
    // Mailed, it says what it is.
    Exec("UPDATE tbl_Party SET Email = 'buyer@vorn.test' WHERE PartyID = ?", {customer});
    const auto mail = mdlSalesMail::ComposeInvoiceMail(quotation, nullptr);
    ASSERT_TRUE(mail.has_value());
    // The total is 2 SOAP at 10, which is 20.00; the free third piece adds nothing.
    EXPECT_EQ(mail->subject, "Quotation " + mdlSales::ReadDocument(quotation)->number + " - 20.00");
    EXPECT_TRUE(mail->body.contains("Please find your quotation details below:<br><br><b>Quotation No:</b> "))
        << mail->body.toStdString();
}

TEST_F(SalesInvoiceStoredTest, EmailGoesToTheStoredAddressWithEscapedNamesAndTheStoredTotal)
{
    SmtpStub server(false);
    // The gateway row points at the stub's own port on the local machine, so a real SMTP exchange
    // takes place and the test can read the message that arrived.
    Insert("INSERT INTO tbl_NotificationGateway (TenantID, GatewayType, ProviderName, SenderID, SmtpHost, SmtpPort, "
           "SmtpUser, SmtpPass, SmtpSSL, IsActive) VALUES (?, 'EMAIL', 'SMTP', 'desk@vorn.test', '127.0.0.1', ?, '', ?, 0, 1)",
           {tenant, server.Port(), SecretBox::Protect(QString())}, "GatewayID");
    // The name holds characters that mean something in HTML, and the address has a space on either
    // side. The first tests the escaping, the second what is done with an address stored untidily.
    Exec("UPDATE tbl_Party SET PartyName = 'A <B> & Co', Email = ' buyer@vorn.test ' WHERE PartyID = ?", {customer});
    const int invoice = Save(Document({Line(soap, "1", "1234.5")}));
    const QString number = mdlSales::ReadDocument(invoice)->number;
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    Screen()->LoadInvoice(invoice);
    Click("cmdEmail");
    // The first click comes before the right is granted. The grant then works on the screen
    // already open, with no need to load the invoice again.
    EXPECT_EQ(msgs.texts.last(), mdlPermission::RefusedWithRight("No permission", "SALESINVOICE_EMAIL"));
    Grant({QStringLiteral("SALESINVOICE_EMAIL")});
    Click("cmdEmail");
    EXPECT_EQ(msgs.texts.last(), "Invoice " + number + " emailed to  buyer@vorn.test ");
    ASSERT_EQ(server.Messages().size(), 1);
    const auto mail = server.Messages().first();
    EXPECT_EQ(mail.Header("Subject"), "Invoice " + number + " - 1,234.50");
    // Mail as mail: the HTML part for readers that show HTML, its text for the others.
    EXPECT_TRUE(mail.Header("Content-Type").startsWith("multipart/alternative")) << mail.Header("Content-Type").toStdString();
    const QString html = mail.Part("text/html");
    // In the HTML part the name must be escaped, or <B> would be read as a tag. The plain part
    // below carries the same name unescaped.
    EXPECT_TRUE(html.startsWith("Dear A &lt;B&gt; &amp; Co,<br><br>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<b>Invoice No:</b> " + number + "<br><b>Total Amount:</b> 1,234.50<br>"));
    EXPECT_TRUE(html.endsWith("Thank you for your business.<br><br>Regards"));
    const QString text = mail.Part("text/plain");
    // The text part is the same letter with each <br> turned into a CRLF line break and the bold
    // tags removed.
    EXPECT_TRUE(text.startsWith("Dear A <B> & Co,\r\n\r\nPlease find your invoice details below:\r\n\r\nInvoice No: "
                                + number + "\r\nTotal Amount: 1,234.50\r\nDue Date: "))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("Thank you for your business.\r\n\r\nRegards"));
    EXPECT_FALSE(text.contains(QLatin1String("<b>")) || text.contains(QLatin1String("<br"))) << text.toStdString();

    // An address made of spaces counts as none, so the click is answered before any gateway is
    // tried.
    Exec("UPDATE tbl_Party SET Email = '   ' WHERE PartyID = ?", {customer});
    Click("cmdEmail");
    EXPECT_EQ(msgs.texts.last(), "Customer has no email address on file");
    Exec("UPDATE tbl_Party SET Email = 'buyer@vorn.test' WHERE PartyID = ?", {customer});
    Exec("DELETE FROM tbl_NotificationGateway");
    Click("cmdEmail");
    EXPECT_EQ(msgs.texts.last(), "Invoice " + number + " was not emailed: No EMAIL gateway configured for this tenant.\n\n"
                                 "Check the e-mail gateway's settings (System > Notification Gateway) and try again.");
    // Neither the missing address nor the missing gateway sent anything: the stub still holds the
    // one message from before.
    EXPECT_EQ(server.Messages().size(), 1);
}

TEST_F(SalesInvoiceStoredTest, KeysPickInTheirBoxesDeleteOnlyInTheListAndCtrlSSavesFromAnyBox)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    Type("txtLineProduct", QStringLiteral("SOAP"));
    Press(Control<QLineEdit>("txtLineProduct"), Qt::Key_Return);
    Type("txtLineQty", QStringLiteral("3"));
    // Return in the product box picks the product and F4 adds the line to the list. The document
    // itself is not stored yet, as the count of 0 shows.
    Press(Control<QLineEdit>("txtLineQty"), Qt::Key_F4);
    EXPECT_EQ(List()->topLevelItemCount(), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice"), 0);

    // The party search is replaced by a fake that answers with the customer set in its static
    // members. The real one is restored straight after the key, so that later lookups do not get
    // the fake.
    const auto previous = FakePartySearch::Register();
    FakePartySearch::chosenId = customer;
    FakePartySearch::chosenName = QStringLiteral("ACME TRADERS");
    Press(Control<QLineEdit>("txtCustomerName"), Qt::Key_F2);
    FakePartySearch::Restore(previous);
    EXPECT_EQ(Control<QLineEdit>("txtCustomerName")->text(), "ACME TRADERS");
    EXPECT_EQ(List()->topLevelItemCount(), 1) << "F2 in the customer box only picks";

    Type("txtNotes", QStringLiteral("ab"));
    // A row is selected first so that a Delete leaking out of the notes box would have a line to
    // remove; without one the check would pass whatever the key did.
    List()->setCurrentItem(List()->topLevelItem(0));
    Press(Control<QLineEdit>("txtNotes"), Qt::Key_Delete);
    EXPECT_EQ(List()->topLevelItemCount(), 1) << "Delete in a box is the box's";
    Press(List(), Qt::Key_Delete);
    EXPECT_EQ(List()->topLevelItemCount(), 0);

    Type("txtLineDisc", QString());
    Control<QLineEdit>("txtLineDisc")->setFocus();
    // Typed key by key, so the box's own handling of input takes part: the letters come out in
    // capitals, and the dots and the hyphen stay.
    QTest::keyClicks(Control<QLineEdit>("txtLineDisc"), QStringLiteral("fr-e.e.5"));
    EXPECT_EQ(Control<QLineEdit>("txtLineDisc")->text(), "FR-E.E.5");
    Type("txtLineQty", QString());
    Control<QLineEdit>("txtLineQty")->setFocus();
    QTest::keyClicks(Control<QLineEdit>("txtLineQty"), QStringLiteral("1.5"));
    EXPECT_EQ(Control<QLineEdit>("txtLineQty")->text(), "1.5"); // the line refuses the fraction

    // Ctrl+S in a line box saves the document, not a line; after the save Esc closes without a question.
    Type("txtLineDisc", QString());
    Type("txtLineProduct", QStringLiteral("SOAP"));
    Press(Control<QLineEdit>("txtLineProduct"), Qt::Key_Return);
    Type("txtLineQty", QStringLiteral("2"));
    Press(Control<QLineEdit>("txtLineQty"), Qt::Key_F4);
    Control<QLineEdit>("txtPONumber")->setFocus();
    QTest::keyClicks(Control<QLineEdit>("txtPONumber"), QStringLiteral("PO-77"));
    msgs.Clear();
    // Ctrl+S is pressed in a line box on purpose. One stored document, one message and still one
    // line in the list show that the key saved the document and did not add a line.
    Press(Control<QLineEdit>("txtLineQty"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_SalesInvoice"), 1);
    EXPECT_EQ(msgs.texts, QStringList{"Invoice " + Control<QLineEdit>("txtInvoiceNo")->text() + " saved as DRAFT"});
    EXPECT_EQ(List()->topLevelItemCount(), 1);
    msgs.Clear();
    // The pointer turns null if closing deletes the screen, so the last check holds both for a
    // deleted screen and for one that is merely hidden.
    QPointer<QWidget> screen = gWorkspaceForm.data();
    Press(Control<QLineEdit>("txtPONumber"), Qt::Key_Escape);
    EXPECT_TRUE(msgs.texts.isEmpty()) << msgs.texts.join(" | ").toStdString();
    EXPECT_FALSE(screen && screen->isVisible());
}

TEST_F(SalesInvoiceStoredTest, EnterInTheCustomerBoxPicksTheCustomerItsTextNamesOrOpensThePickerWithIt)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    auto* box = Control<QLineEdit>("txtCustomerName");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("acme"));
    Press(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "ACME TRADERS") << "the one match, without a dialog";
    // After a pick the focus moves on to the next box, so the clerk can go on typing without the
    // mouse.
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("txtPONumber"));

    // A text naming nobody opens the picker with it, which says so; Esc leaves the customer as she was.
    QString shown;
    // The picker is modal and holds up the key press that opens it, so its handling must be queued
    // beforehand. The zero timer then fires inside the picker's own event loop.
    QTimer::singleShot(0, [&shown] {
        QWidget* picker = QApplication::activeModalWidget();
        // The assertion leaves just this lambda, not the test. The text shown then stays empty and
        // the comparison at the end fails too.
        ASSERT_NE(picker, nullptr);
        shown = picker->findChild<QLineEdit*>(QStringLiteral("txtSearch"))->text() + " | "
            + picker->findChild<QLabel*>(QStringLiteral("lblNoMatch"))->text();
        QTest::keyClick(picker, Qt::Key_Escape);
    });
    box->setFocus();
    // The box still holds ACME TRADERS; selecting it all makes the typing replace the name instead
    // of adding to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("zzz"));
    Press(box, Qt::Key_Return);
    EXPECT_EQ(shown, "ZZZ | No match for \"ZZZ\".");
}

TEST_F(SalesInvoiceStoredTest, F2OutsideThePickingBoxesStartsANewDocument)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    Type("txtCustomerName", QStringLiteral("ACME"));
    // In the customer box the same key opens the party search, so here it is pressed in a box that
    // has no picker.
    Press(Control<QLineEdit>("txtPONumber"), Qt::Key_F2);
    EXPECT_EQ(Control<QLineEdit>("txtCustomerName")->text(), "") << "F2 elsewhere starts a new document";
}

TEST_F(SalesInvoiceStoredTest, PointsAreRedeemedOnceOnASavedDraftAndStayInItsTotals)
{
    // A point is worth 1 and the cap is half the document, so 20 points on 100.00 pass whole. With
    // 100000 to spend per point, no invoice here is large enough to earn one and disturb the
    // balance.
    Loyalty("100000", "1", 10, 500);
    const int invoice = Save(Document({Line(soap, "10", "10")}));
    QString message;
    // The redemption is tried while its statements are made to fail. These attempts must leave
    // nothing behind: the redemption after them still goes through, and the balance ends at 480,
    // down by 20 once.
    EXPECT_GT(SalesTest::FailEveryStatement([&] {
                  QString m;
                  return mdlSales::RedeemOnDocument(invoice, 20, QStringLiteral("FIXED"), Q("100"), &m) > Currency();
              }),
              3);
    EXPECT_EQ(mdlSales::RedeemOnDocument(invoice, 20, QStringLiteral("FIXED"), Q("100"), &message), Q("20"));
    EXPECT_EQ(mdlSales::RedeemOnDocument(invoice, 20, QStringLiteral("FIXED"), Q("100"), &message), Q("0"));
    EXPECT_EQ(message, "Points can be redeemed once, on a saved draft.");
    EXPECT_EQ(Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {customer}), 480);

    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    Screen()->LoadInvoice(invoice);
    // The 100.00 of goods less 20 points at 1 each. Saving from the screen then has to keep that
    // reduction although the clerk typed nothing about it.
    EXPECT_EQ(Text("lblTotalValue"), "80.00");
    Click("cmdSave");
    EXPECT_EQ(mdlSales::ReadDocument(invoice)->total, Q("80"));
    EXPECT_TRUE(mdlSales::PostSalesInvoice(invoice)) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(LedgerBalance(QStringLiteral("SALESINVOICE"), invoice), Q("0"));
    // This invoice has had no redemption, so it is refused because it is posted, with the same
    // message as the repeated redemption above.
    const int posted = Save(Document({Line(soap, "10", "10")}));
    ASSERT_TRUE(mdlSales::PostSalesInvoice(posted));
    EXPECT_EQ(mdlSales::RedeemOnDocument(posted, 20, QStringLiteral("FIXED"), Q("100"), &message), Q("0"));
    EXPECT_EQ(message, "Points can be redeemed once, on a saved draft.");
}

// Points are redeemed by a button on the screen as by F8, valued on what the invoice comes to,
// and the total and the balance beside the customer follow at once.
TEST_F(SalesInvoiceStoredTest, TheRedeemButtonTakesThePointsAndTheScreenShowsTheirEffect)
{
    Loyalty("100000", "1", 1, 500);
    Grant({QStringLiteral("PARTY_VIEW")});
    const int invoice = Save(Document({Line(soap, "10", "10", "50")})); // 100 less half: 50.00
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    Screen()->LoadInvoice(invoice);
    // Asks for 40 points, but half of the discounted 50.00 allows 25. A cap taken on the 100.00
    // before discount would be 50 and would let all 40 through.
    RedeemInDialog([this] { Click("cmdRedeem"); }, "40", false);
    EXPECT_EQ(Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {customer}), 475); // half of 50.00
    EXPECT_EQ(Text("lblTotalValue"), "25.00");
    EXPECT_TRUE(Text("lblCustomerInfo").endsWith("Loyalty pts: 475")) << Text("lblCustomerInfo").toStdString();
}

// A percent redemption on the invoice spends the points its preview named, says so, and the
// post earns on the part paid in money alone, as the till does.
TEST_F(SalesInvoiceStoredTest, APercentRedemptionSpendsThePointsItsPreviewNamedAndEarnsOnTheMoney)
{
    Loyalty("1", "0.10", 1, 23);
    const int invoice = Save(Document({Line(soap, "2", "10.70")})); // 21.40
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    Screen()->LoadInvoice(invoice);
    // 5% of 21.40 is 1.07, which at 0.10 a point would be 10.7 points. The preview settles on 10
    // whole points worth 1.00, and exactly these must then be spent: 23 - 10 = 13 left, and 21.40
    // - 1.00 = 20.40 to pay.
    const QString preview = RedeemInDialog([this] { Press(form, Qt::Key_F8); }, "5", true);
    EXPECT_EQ(preview, "= 1.00 off (5%) for 10 points");
    EXPECT_TRUE(msgs.Contains(QStringLiteral("Redeemed 10 points = 1.00 off."))) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Count("SELECT LoyaltyPoints FROM tbl_Party WHERE PartyID = ?", {customer}), 13);
    EXPECT_EQ(Text("lblTotalValue"), "20.40");
    ASSERT_TRUE(mdlSales::PostSalesInvoice(invoice)) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Count("SELECT Points FROM tbl_LoyaltyTransaction WHERE TxnType = 'EARN' AND RefDocID = ?", {invoice}), 20)
        << "earned on the 20.40 paid in money";
}

} // namespace sales_invoice_stored_test

namespace sales_invoice_stored_test {

TEST_F(SalesInvoiceStoredTest, APriceOrQuantityTypedIntoTheLineIsKeptAsReadOrTheLineIsRefused)
{
    ASSERT_NE(OpenMenuRow("SALES_INVOICE"), nullptr);
    // A comma is accepted where it groups thousands, as in 1,234.50, and refused in 1,5, where
    // dropping it would turn the price into 15. Negative values are refused in both boxes, and a
    // fraction is refused for this product's quantity.
    const struct {
        const char* box;
        const char* typed;
        bool added;
    } cases[] = {
        {"txtLinePrice", "12.5", true},     {"txtLinePrice", "1,234.50", true}, {"txtLinePrice", "1,5", false},
        {"txtLinePrice", "12.345.6", false}, {"txtLinePrice", "1.234,50", false}, {"txtLinePrice", "-5", false},
        {"txtLineQty", "3", true},          {"txtLineQty", "1.5", false},       {"txtLineQty", "-5", false},
    };
    // Counts the lines that should be in the list so far. Refused cases leave it alone, so it also
    // tells where the newest line stands.
    int lines = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " " << c.typed);
        Type("txtLineProduct", QStringLiteral("SOAP"));
        Press(Control<QLineEdit>("txtLineProduct"), Qt::Key_Return);
        auto* box = Control<QLineEdit>(c.box);
        box->setFocus();
        // The box is emptied after the product has been picked, so that nothing already in it is
        // mixed with the typed number.
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "nothing dropped from the number";
        msgs.Clear();
        Press(box, Qt::Key_F4);
        lines += c.added ? 1 : 0;
        // An assertion and not an expectation, because the lookup below takes row lines - 1, which
        // might not exist if the count were off.
        ASSERT_EQ(List()->topLevelItemCount(), lines);
        if (!c.added) {
            EXPECT_EQ(msgs.texts.size(), 1);
            continue;
        }
        const QString kept = QByteArray(c.box) == "txtLinePrice" ? QString::fromLatin1(c.typed).remove(u',') : QString();
        bool shown = false;
        // The number is looked for in every column of the new row, with thousands commas removed
        // and as a prefix, so 12.5 is found in 12.50. A quantity case leaves kept empty and looks
        // for 3 instead.
        for (int col = 0; col < List()->columnCount(); ++col)
            shown = shown || List()->topLevelItem(lines - 1)->text(col).remove(u',').startsWith(kept.isEmpty() ? "3" : kept);
        EXPECT_TRUE(shown);
    }
}

} // namespace sales_invoice_stored_test
