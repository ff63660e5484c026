#include "StockScreenFixture.h"
#include "core/db/mdlDB.h"
#include <QDialog>

namespace {

// Shared by the whole process: it holds its value, across tests too, until the next ChooseProduct.
int gChosen = 0;

QDialog* ProductSearchStandIn()
{
    auto* dialog = new QDialog;
    const auto rs = OpenRS("SELECT ProductCode, ProductName FROM tbl_Product WHERE ProductID = ?", {gChosen});
    dialog->setProperty("SelectedID", gChosen);
    if (rs && !rs->Eof()) {
        dialog->setProperty("SelectedCode", rs->Text("ProductCode"));
        dialog->setProperty("SelectedName", rs->Text("ProductName"));
    }
    // Queued, so the dialog finishes only once an event loop runs, after the caller has had time
    // to open it.
    QMetaObject::invokeMethod(dialog, gChosen > 0 ? &QDialog::accept : &QDialog::reject, Qt::QueuedConnection);
    return dialog;
}

} // namespace

void StockScreenTest::SetUp()
{
    InventoryTest::SetUp();
    north = AddBranch(QStringLiteral("NORTH"));
    previousSearch = FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), [] { return ProductSearchStandIn(); });
}

void StockScreenTest::TearDown()
{
    FormRegistry::RegisterForm(QStringLiteral("frmProductSearch"), previousSearch);
    InventoryTest::TearDown();
}

void StockScreenTest::AddLedger(int product, const char* quantity, const QString& when, const QString& type,
                                int branchId)
{
    Exec("INSERT INTO tbl_StockLedger (TenantID, BranchID, ProductID, TransactionType, ReferenceDocType, ReferenceDocNo, "
         "QuantityMoved, TransactionDate, CreatedDate) VALUES (?, ?, ?, ?, 'TEST', 'T-1', ?, ?, ?)",
         {tenant, branchId ? branchId : branch, product, type, QVariant::fromValue(Q(quantity)), when, when});
}

void StockScreenTest::SetReorder(int product, const char* level)
{
    Exec("UPDATE tbl_Product SET ReorderLevel = ?, MinStock = 2 WHERE ProductID = ?",
         {QVariant::fromValue(Q(level)), product});
}

void StockScreenTest::ChooseProduct(int product)
{
    gChosen = product;
}

int StockScreenTest::LastNumber(const char* docType) const
{
    // The sum adds up the series when the tenant has several of this type, and COALESCE turns the
    // NULL of an empty sum into 0.
    return ExecScalar(QStringLiteral("SELECT COALESCE(SUM(LastNumber), 0) FROM tbl_NumberSeries WHERE TenantID = ? "
                                     "AND DocType = ?"),
                      {tenant, QString::fromLatin1(docType)})
        .toInt();
}
