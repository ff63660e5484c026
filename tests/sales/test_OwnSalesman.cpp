// A salesperson's documents carry his own name unless his role may assign others: the save puts
// or refuses, the screen locks the box, a desk of the previous release is refused by the
// database, and his commission is his.
#include "SalesFixture.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "sales/forms/frmSalesInvoice.h"
#include "sales/mdlOwnSalesman.h"
#include "sales/mdlSales.h"
#include "schema/mdlDatabaseRelease.h"
#include "schema/mdlDefaultRoles.h"
#include "schema/mdlOwnSalesmanRows.h"
#include "schema/mdlSalesRulesTables.h"
#include "services/mdlPermission.h"
#include <QComboBox>
#include <QPushButton>

namespace own_salesman_test {

class OwnSalesmanTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        anna = Staff("ANNA");
        ben = Staff("BEN");
        Exec("UPDATE tbl_User SET StaffPartyID = ? WHERE UserID = ?", {anna, user});
        manager = AddRole(QStringLiteral("Manager"));
        Grant({mdlOwnSalesman::AssignRight()}, manager);
        MayAssign(false);
        soap = AddProduct("SOAP", "10");
    }
    int Staff(const char* name) const
    {
        return Insert("INSERT INTO tbl_Party (TenantID, PartyName, IsStaff, IsActive) VALUES (?, ?, 1, 1)",
                      {tenant, QString::fromLatin1(name)}, "PartyID");
    }
    void MayAssign(bool may)
    {
        Exec("DELETE FROM tbl_ActionPermission WHERE RoleID = ? AND ActionKey = 'SALESMAN_ASSIGN'", {role});
        if (may)
            Grant({mdlOwnSalesman::AssignRight()});
        else
            mdlPermission::LoadActionPermissions(role);
    }
    mdlSalesDocument::SalesDocument Doc(int salesman, int lineSalesman = 0) const
    {
        auto doc = Document({Line(soap, "2", "10")});
        doc.salesmanId = salesman;
        doc.lines[0].salesmanId = lineSalesman;
        return doc;
    }
    QString Stored(int invoice) const
    {
        auto rs = gConn.Query(QStringLiteral("SELECT COALESCE(i.SalesmanID, 0) AS Header, COALESCE(l.SalesmanID, 0) AS Line "
                                             "FROM tbl_SalesInvoice i JOIN tbl_SalesInvoiceLine l ON l.InvoiceID = i.InvoiceID "
                                             "WHERE i.InvoiceID = ?"),
                              {invoice});
        return rs && !rs->Eof() ? QStringLiteral("%1/%2").arg(rs->Int("Header")).arg(rs->Int("Line")) : QString();
    }
    QString Refused(int salesman, const QString& where) const
    {
        return mdlPermission::MissingRightAndWhoMay(
            QStringLiteral("Putting %1 on %2 in place of your own salesman")
                .arg(salesman == anna ? QStringLiteral("ANNA") : QStringLiteral("BEN"), where),
            QStringLiteral("SALESMAN_ASSIGN"));
    }

    int anna = 0, ben = 0, manager = 0, soap = 0;
};

// Without the right the header is his own whatever was chosen, or refused naming the right and
// the role that holds it; a line may name him or the header's salesman alone.
TEST_F(OwnSalesmanTest, ASalesUsersDocumentCarriesHisOwnNameOrIsRefused)
{
    const struct {
        const char* what;
        int header, line;
        const char* stored; // "" when refused
        QString refusal;
    } cases[] = {
        {"none chosen", 0, 0, "anna/0", {}},
        {"his own", anna, anna, "anna/anna", {}},
        {"another", ben, 0, "", Refused(ben, "this document")},
        {"another on a line", 0, ben, "", Refused(ben, "line 1")},
    };
    for (const auto& c : cases) {
        msgs.texts.clear();
        const QString before = Snapshot();
        const int id = Save(Doc(c.header, c.line));
        if (c.refusal.isEmpty()) {
            ASSERT_GT(id, 0) << c.what << msgs.texts.join(" | ").toStdString();
            EXPECT_EQ(Stored(id), QString::fromLatin1(c.stored).replace("anna", QString::number(anna))) << c.what;
        } else {
            EXPECT_EQ(id, 0) << c.what;
            EXPECT_EQ(msgs.texts.value(0), c.refusal) << c.what;
            EXPECT_TRUE(c.refusal.contains("Ask a user with the role \"Manager\".")) << c.refusal.toStdString();
            EXPECT_EQ(Snapshot(), before) << c.what;
        }
    }
    // With the right anyone may be put on the header and the lines.
    MayAssign(true);
    const int assigned = Save(Doc(ben, anna));
    ASSERT_GT(assigned, 0);
    EXPECT_EQ(Stored(assigned), QStringLiteral("%1/%2").arg(ben).arg(anna));
}

// A stored document keeps the salesman it holds when a Sales User saves it again; taking it
// over for himself is assigning, and refused.
TEST_F(OwnSalesmanTest, AStoredDocumentKeepsItsSalesmanUnderASalesUser)
{
    MayAssign(true);
    auto doc = Doc(ben, ben);
    doc.invoiceType = mdlSalesDocument::kQuotation;
    doc.invoiceId = Save(doc);
    ASSERT_GT(doc.invoiceId, 0);
    MayAssign(false);
    doc.salesmanId = 0;
    ASSERT_EQ(Save(doc), doc.invoiceId) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Stored(doc.invoiceId), QStringLiteral("%1/%1").arg(ben));
    msgs.texts.clear();
    doc.salesmanId = anna;
    EXPECT_EQ(Save(doc), 0);
    EXPECT_EQ(msgs.texts.value(0), Refused(anna, "this document"));
    EXPECT_EQ(Stored(doc.invoiceId), QStringLiteral("%1/%1").arg(ben));
}

// A user linked to no staff party and without the right sells with no salesman; where the policy
// asks for one he is told to have his user linked.
TEST_F(OwnSalesmanTest, AnUnlinkedUserSellsWithNoSalesmanOrIsToldToBeLinked)
{
    Exec("UPDATE tbl_User SET StaffPartyID = NULL WHERE UserID = ?", {user});
    const int id = Save(Doc(0));
    ASSERT_GT(id, 0) << msgs.texts.join(" | ").toStdString();
    EXPECT_EQ(Stored(id), QStringLiteral("0/0"));
    EXPECT_EQ(Save(Doc(ben)), 0);
    ASSERT_TRUE(mdlSalesRulesTables::SeedSalesPolicy(tenant));
    Exec("UPDATE tbl_SalesPolicy SET SalesmanMandatory = 1 WHERE TenantID = ?", {tenant});
    msgs.texts.clear();
    EXPECT_EQ(Save(Doc(0)), 0);
    EXPECT_EQ(msgs.texts.value(0), QStringLiteral("Salesman is required (policy: mandatory). ")
                                       + mdlOwnSalesman::UnlinkedText());
}

// What a Sales User posts earns his own commission.
TEST_F(OwnSalesmanTest, HisPostedInvoiceEarnsHisCommission)
{
    ASSERT_TRUE(mdlSalesRulesTables::SeedSalesPolicy(tenant));
    Exec("INSERT INTO tbl_CommissionRule (TenantID, RuleName, ScopeType, CommissionPercent, Priority, IsActive) "
         "VALUES (?, 'All', 'DEFAULT', 5, 100, 1)",
         {tenant});
    const int id = Save(Doc(0));
    ASSERT_TRUE(mdlSales::PostSalesInvoice(id)) << msgs.texts.join(" | ").toStdString();
    auto rs = gConn.Query(QStringLiteral("SELECT PartyID, CommissionAmount FROM tbl_Commission WHERE TenantID = ?"),
                          {tenant});
    ASSERT_TRUE(rs && !rs->Eof());
    EXPECT_EQ(rs->Int("PartyID"), anna);
    EXPECT_EQ(rs->Money("CommissionAmount"), Q("1"));
}

// The box shows and holds his own salesman, the line salesman button is off; a user with the
// right chooses freely.
TEST_F(OwnSalesmanTest, TheScreenLocksTheSalesmanForASalesUser)
{
    for (const bool may : {false, true}) {
        MayAssign(may);
        ASSERT_NE(OpenMenuRow("SALES_QUOTATION"), nullptr);
        auto* box = Control<QComboBox>("cboSalesman");
        EXPECT_EQ(box->isEnabled(), may);
        EXPECT_EQ(box->currentText(), may ? QStringLiteral("-- None --") : QStringLiteral("ANNA"));
        EXPECT_EQ(Control<QPushButton>("cmdSetLineSalesman")->isEnabled(), may);
        form->close();
    }
}

// The seeded roles whose job is to hand out the sales work may assign others; the Sales User and
// the Cashier sell under their own names.
TEST_F(OwnSalesmanTest, TheManagersMayAssignOtherSalesmenAndTheSellersNot)
{
    Exec("DELETE FROM tbl_Role WHERE RoleID = ?", {manager});
    Exec("DELETE FROM tbl_ActionPermission WHERE RoleID = ?", {manager});
    ASSERT_TRUE(mdlDefaultRoles::EnsureTenantDefaultRoles(tenant));
    for (const auto& [name, may] : {std::pair{"Administrator", true}, std::pair{"Manager", true},
                                    std::pair{"Sales User", false}, std::pair{"Cashier", false}}) {
        const int seeded = ExecScalar("SELECT MIN(RoleID) FROM tbl_Role WHERE TenantID = ? AND RoleName = ?",
                                      {tenant, QString::fromLatin1(name)})
                               .toInt();
        EXPECT_EQ(mdlPermission::RoleAllows(seeded, mdlOwnSalesman::AssignRight()), may) << name;
    }
}

// A desk of 5.25.10 writes what its user chose: the database refuses another salesman than the
// writer's own on a new document, a change of a stored one's and another on a line, naming the
// release; his own, and anything under the right, go through.
TEST_F(OwnSalesmanTest, APreviousDesksOtherSalesmanIsRefusedNamingTheRelease)
{
    const QString now = db::NowText();
    // Its header insert, header update and line insert, as that release writes them.
    const auto insert = [&](int salesman, QString* error) {
        return static_cast<int>(gConn.InsertReturningId(
            QStringLiteral("INSERT INTO tbl_SalesInvoice (TenantID, BranchID, InvoiceNo, InvoiceNumber, InvoiceType, "
                           "CustomerID, SalesmanID, PONumber, SalesOrderID, InvoiceDate, DueDate, Status, SubTotal, "
                           "DiscountAmount, TaxableAmount, TaxAmount, RoundOff, Total, GrandTotal, AmountPaid, PaidAmount, "
                           "BalanceAmount, PaymentStatus, ServiceCharge, InvoiceDiscount, Notes, CreatedBy, CreatedDate) "
                           "VALUES (?, ?, 'OLD', 'OLD', 'QUOTATION', ?, ?, '', 0, ?, ?, 'DRAFT', 20, 0, 20, 0, 0, 20, 20, "
                           "0, 0, 20, 'UNPAID', 0, 0, '', ?, ?)"),
            {tenant, branch, customer, salesman, now.left(10), now.left(10), user, now}, QStringLiteral("InvoiceID"),
            error));
    };
    const auto update = [&](int invoice, int salesman, QString* error) {
        return gConn.Execute(QStringLiteral("UPDATE tbl_SalesInvoice SET CustomerID = ?, SalesmanID = ?, ModifiedBy = ?, "
                                            "ModifiedDate = ? WHERE InvoiceID = ? AND TenantID = ? AND Status = 'DRAFT'"),
                             {customer, salesman, user, now, invoice, tenant}, error);
    };
    const auto line = [&](int invoice, int salesman, QString* error) {
        return gConn.Execute(QStringLiteral("INSERT INTO tbl_SalesInvoiceLine (InvoiceID, LineNumber, ProductID, Quantity, "
                                            "UnitPrice, LineAmount, SalesmanID) VALUES (?, 1, ?, 2, 10, 20, ?)"),
                             {invoice, soap, salesman}, error);
    };
    const QString refusal = mdlOwnSalesmanRows::Refusal();
    ASSERT_TRUE(refusal.contains(mdlDatabaseRelease::OpeningRelease())) << refusal.toStdString();
    const QString before = Snapshot();
    QString error;
    EXPECT_EQ(insert(ben, &error), 0);
    EXPECT_TRUE(error.contains(refusal)) << error.toStdString();
    EXPECT_EQ(Snapshot(), before);

    error.clear();
    const int own = insert(anna, &error);
    ASSERT_GT(own, 0) << error.toStdString();
    EXPECT_TRUE(line(own, 0, &error) && line(own, anna, &error)) << error.toStdString();
    EXPECT_FALSE(line(own, ben, &error));
    EXPECT_TRUE(error.contains(refusal)) << error.toStdString();
    error.clear();
    EXPECT_FALSE(update(own, ben, &error));
    EXPECT_TRUE(error.contains(refusal)) << error.toStdString();
    error.clear();
    EXPECT_TRUE(update(own, anna, &error)) << error.toStdString();

    MayAssign(true);
    error.clear();
    EXPECT_TRUE(update(own, ben, &error) && line(own, ben, &error)) << error.toStdString();
    EXPECT_GT(insert(ben, &error), 0) << error.toStdString();
}

} // namespace own_salesman_test
