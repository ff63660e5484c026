/*
 * Stores barcodes for products and works out the next internal one, a 13-digit number made of a
 * leading 2, a counter and an EAN-13 check digit. GetNextInternalBarcode derives the counter from
 * the stored barcodes and reserves nothing; the number is taken only once SaveBarcode has written
 * it. SaveBarcode checks the right first, then the product and the barcode inside one transaction.
 */
#include "inventory/mdlProductBarcode.h"
#include "inventory/mdlBarcodeHolder.h"
#include "core/base/MsgBox.h"
#include "core/base/Session.h"
#include "core/db/mdlDB.h"
#include "services/mdlPermission.h"
#include <algorithm>

namespace mdlProductBarcode {

namespace {

// The digits between the leading 2 and the check digit: 1 + 11 + 1 = 13. kLastCounter is the
// largest number that fits, so the two change together.
constexpr int kCounterDigits = 11;
constexpr qint64 kLastCounter = 99999999999LL;

bool AllDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// Returns the new id, or 0 with either `refusal` or an error. `error` can stay empty when the
// transaction fails to start or commit, which is why SaveBarcode falls back to the connection's
// last error.
int Save(int productID, const QString& value, const QString& type, QString* refusal, QString* error)
{
    db::Transaction tx(gConn);
    const auto product = gConn.Query(QStringLiteral("SELECT 1 FROM tbl_Product WHERE ProductID = ? AND TenantID = ?"),
                                     {productID, gTenantID}, error);
    const std::optional<bool> taken = mdlBarcodeHolder::Taken(value, {}, error);
    if (!tx.Active() || !product || !taken)
        return 0;
    if (product->Eof()) {
        *refusal = QStringLiteral("Product not found");
        return 0;
    }
    if (*taken) {
        *refusal = QStringLiteral("Barcode already exists");
        return 0;
    }
    const qint64 id = gConn.InsertReturningId(QStringLiteral("INSERT INTO tbl_Barcode (TenantID, ProductID, BarcodeValue, "
                                                             "BarcodeType, IsActive) VALUES (?, ?, ?, ?, 1)"),
                                              {gTenantID, productID, value, type}, QStringLiteral("BarcodeID"), error);
    return id > 0 && tx.Commit() ? static_cast<int>(id) : 0;
}

} // namespace

// Weights 1 and 3 alternate from the left: 200000000001 gives 2 * 1 + 1 * 3 = 5, so the digit is
// 10 - 5 = 5. Expects digits only.
int Ean13CheckDigit(const QString& twelveDigits)
{
    int sum = 0;
    for (int i = 0; i < twelveDigits.size(); ++i)
        sum += twelveDigits.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10;
}

int SaveBarcode(int productID, const QString& barcodeValue, const QString& barcodeType)
{
    // A barcode decides what a scan sells: the product editor's right.
    if (!mdlPermission::CheckAction(QStringLiteral("PRODUCT_EDIT")))
        return 0;
    QString refusal, error;
    const int id = Save(productID, barcodeValue, barcodeType, &refusal, &error);
    if (!refusal.isEmpty())
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation);
    else if (id == 0)
        MsgBox(QStringLiteral("SaveBarcode Error: ") + (error.isEmpty() ? gConn.LastError() : error));
    return id;
}

QString GetNextInternalBarcode()
{
    // Highest first; the first all-digit one holds the highest counter.
    const auto rs = gConn.Query(QStringLiteral("SELECT BarcodeValue FROM tbl_Barcode WHERE TenantID = ? "
                                               "AND LENGTH(BarcodeValue) = 13 AND BarcodeValue LIKE '2%' "
                                               "ORDER BY BarcodeValue DESC"),
                                {gTenantID});
    if (!rs)
        return {};
    // Stays 0 when no stored barcode fits, so the first number is 2000000000015.
    qint64 highest = 0;
    for (db::Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        const QString value = r.Text(QStringLiteral("BarcodeValue"));
        if (AllDigits(value)) {
            // Skips the leading 2 and leaves off the check digit: 2000000000015 gives 1, and the
            // next barcode becomes 2000000000022.
            highest = value.mid(1, kCounterDigits).toLongLong();
            break;
        }
    }
    // One more would need a twelfth digit and break the length, so the caller gets an empty text,
    // as after a failed query.
    if (highest >= kLastCounter)
        return {};
    const QString twelve = QStringLiteral("2") + QString::number(highest + 1).rightJustified(kCounterDigits, QLatin1Char('0'));
    return twelve + QString::number(Ean13CheckDigit(twelve));
}

} // namespace mdlProductBarcode
