/*
 * Drives the ticket screens the way a user does, finding controls by object name in the form that
 * OpenScreen shows. SavedHeader opens the invoice screen and saves a header, after which
 * TypeStandardLine can fill in a line. Text, Enabled and ListOf read the screen back, and OnDialog
 * handles modal dialogs. The parties and names typed here have to match those seeded by the SetUp
 * chain.
 */
#include "TicketScreenFixture.h"
#include "TopLevelWindows.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

void TicketScreenTest::SetUp()
{
    TicketMoneyTest::SetUp();
    Grant({"TICKET_INVOICE_VIEW", "TICKET_INVOICE_CREATE", "TICKET_INVOICE_EDIT", "TICKET_INVOICE_DELETE",
           "TICKET_SETTLEMENT", "SETTLEMENT_VIEW", "TICKET_REFUND", "TICKET_PRINT", "TICKET_LINE_DELETE"});
    // AddParty leaves the role flags unset, so each party gets the one for its list here.
    Exec("UPDATE tbl_Party SET IsCustomer = 1 WHERE PartyID = ?", {customer});
    Exec("UPDATE tbl_Party SET IsSupplier = 1 WHERE PartyID = ?", {supplier});
    Exec("UPDATE tbl_Party SET IsAgent = 1 WHERE PartyID = ?", {agent});
    // This sets the member declared in this class, which hides the one of TicketCommitTest.
    // SaveLine goes on using the base's airline. AddAirline takes the code from the first two
    // letters of the name, here "EM".
    airline = AddAirline(QStringLiteral("EMIRATES"));
}

QWidget* TicketScreenTest::OpenScreen(const char* menuKey)
{
    QWidget* opened = OpenMenuRow(menuKey);
    EXPECT_NE(opened, nullptr) << menuKey;
    return opened;
}

void TicketScreenTest::ClickLabel(const char* name) const
{
    // A label has no click() of its own, so a real mouse click is sent to it.
    if (auto* label = Control<QLabel>(name))
        QTest::mouseClick(label, Qt::LeftButton);
}

void TicketScreenTest::Key(Qt::Key key) const
{
    QWidget* target = QApplication::focusWidget();
    // Focus may be nowhere or in another window. The key goes to the focused widget only if that
    // lies inside the form, and to the form itself otherwise.
    QTest::keyClick(target && form->isAncestorOf(target) ? target : form.data(), key);
}

QString TicketScreenTest::Text(const char* name) const
{
    // Looked up as a plain QWidget because the name may belong to a label, a line edit or a combo
    // box. A missing form, an unknown name or another type falls through to the recorded failure
    // and an empty text.
    QWidget* w = form ? form->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return box->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    ADD_FAILURE() << "no text control " << name;
    return {};
}

bool TicketScreenTest::Enabled(const char* name) const
{
    auto* w = Control<QWidget>(name);
    // A control that is not found reads as not enabled.
    return w && w->isEnabled();
}

QTreeWidget* TicketScreenTest::ListOf(const char* name) const
{
    return Control<QTreeWidget>(name);
}

void TicketScreenTest::Select(const char* list, const QString& text, int column) const
{
    QTreeWidget* tree = ListOf(list);
    // The whole cell text has to match, and only top-level rows are searched. Of several matches
    // the first is selected.
    const QList<QTreeWidgetItem*> rows = tree ? tree->findItems(text, Qt::MatchExactly, column) : QList<QTreeWidgetItem*>();
    // ASSERT leaves only this method, so the caller goes on; it also requires the method to return
    // void.
    ASSERT_FALSE(rows.isEmpty()) << list << " shows no " << text.toStdString();
    tree->setCurrentItem(rows.first());
}

void TicketScreenTest::OnDialog(const char* name, std::function<void(QDialog*)> act)
{
    // The cast is unchecked, so the name has to be that of a QDialog.
    WhenShown(QString::fromLatin1(name), [act](QWidget* w) { act(static_cast<QDialog*>(w)); });
}

int TicketScreenTest::SavedHeader()
{
    OpenScreen("TICKET_INVOICE");
    Choose("cmbCustomer", QStringLiteral("ACME TRAVELLER"));
    Click("cmdSave");
    // Drops the messages collected so far, so that a test sees only those of its own steps.
    msgs.Clear();
    // The form hands back no id here, so the highest one is taken as the invoice just saved.
    return Count("SELECT MAX(InvoiceID) FROM tbl_TicketInvoice");
}

void TicketScreenTest::TypeStandardLine(const QString& ticketNo) const
{
    Type("txtTicketNo", ticketNo);
    // The entry reads code, dash, name, built from the airline added in SetUp; changing that name
    // means changing this text.
    Choose("cmbAirline", QStringLiteral("EM - EMIRATES"));
    Choose("cmbSupplier", QStringLiteral("SKY CONSOLIDATOR"));
    Type("txtPaxName", QStringLiteral("DOE/JOHN MR"));
    Type("txtSector", QStringLiteral("DXB-LHR"));
    // The first eight amounts are the defaults of SaveLine, so a typed line and a directly saved
    // one can be compared; the agent commission comes on top.
    const std::pair<const char*, const char*> fares[] = {
        {"txtMarketFare", "100"}, {"txtTax", "20"},      {"txtStdComm", "5"},      {"txtADMExp", "2"},
        {"txtServiceFee", "10"},  {"txtExtraEarning", "3"}, {"txtCCCharges", "1.5"}, {"txtDiscount", "4"},
        {"txtAgentComm", "6"}};
    for (const auto& [box, amount] : fares)
        Type(box, QString::fromLatin1(amount));
}
