/*
 * Checks that deleting or exporting a tenant covers its own loans and repayments and no others.
 * SetUp gives two tenants one loan with one repayment each and then signs in as super user, and
 * Rows counts what each loan has left in the two tables.
 */
#include "LoanFixture.h"
#include "WorkbookSheets.h"
#include "tenant/mdlTenantDelete.h"
#include "tenant/mdlTenantExport.h"
#include <QTemporaryDir>

namespace loan_tenant_data_test {

// A repaid loan of the signed-in tenant and one of another tenant.
class LoanTenantDataTest : public LoanTest {
public:
    void SetUp() override
    {
        LoanTest::SetUp();
        loan = Issue("1000");
        QString message;
        ASSERT_GT(Repay(loan, "250", &message), 0) << message.toStdString();
        foreign = ForeignLoan();
        Exec("INSERT INTO tbl_VC_LoanRepayment (LoanID, TenantID, Amount) VALUES (?, ?, 5)", {foreign, otherTenant});
        SignInSuper();
    }
    static QList<int> Rows(int loanId)
    {
        return {Count("SELECT COUNT(*) FROM tbl_VC_Loan WHERE LoanID = ?", {loanId}),
                Count("SELECT COUNT(*) FROM tbl_VC_LoanRepayment WHERE LoanID = ?", {loanId})};
    }
    int loan = 0;
    int foreign = 0;
};

TEST_F(LoanTenantDataTest, DeletingATenantTakesItsLoansOnly)
{
    QString error;
    int rows = 0;
    ASSERT_TRUE(mdlTenantDelete::DeleteTenantPermanently(tenant, &error, &rows)) << error.toStdString();
    EXPECT_EQ(Rows(loan), (QList<int>{0, 0}));
    // Counter rows belong to a tenant and not to a loan, so Rows does not cover them.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tbl_VC_LoanCounter WHERE TenantID = ?", {tenant}), 0);
    EXPECT_EQ(Rows(foreign), (QList<int>{1, 1}));
}

TEST_F(LoanTenantDataTest, TheExportHoldsTheTenantsLoansAndRepayments)
{
    QTemporaryDir dir;
    QString error;
    int rows = 0;
    const QString path = mdlTenantExport::ExportTenantData(tenant, dir.path(), &error, &rows);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    for (const char* sheet : {"Loans", "LoanRepayments"}) {
        SCOPED_TRACE(sheet);
        const QList<QStringList> table = SheetRows(path, QString::fromLatin1(sheet));
        // The header and one row; the other tenant's data would make it three.
        ASSERT_EQ(table.size(), 2);
        // The column is found by its heading, so the order of the columns does not matter.
        EXPECT_EQ(table.at(1).at(table.at(0).indexOf("LoanID")), QString::number(loan));
    }
}

} // namespace loan_tenant_data_test
