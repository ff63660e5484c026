#pragma once
// A signed-in tenant ready to sell at the counter: its chart with the POS posting heads,
// cash, card and mobile-money methods with their accounts, a terminal, and products made on demand.
// The workstation's settings file (where it keeps its terminal) is the test's own.
#include "LedgerFixture.h"
#include "core/db/Currency.h"
#include "pos/mdlPOSTypes.h"
#include <QDate>
#include <QList>
#include <QTemporaryDir>

class PosTest : public LedgerTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    static Currency M(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
    static QVariant V(const char* text) { return QVariant::fromValue(M(text)); }

    int AddTerminal(const QString& number);
    // A product of the tenant with its selling price, tax percent and purchase price.
    int AddProduct(const QString& code, const char* price, const char* taxRate = "0", const char* purchase = "0");
    void AddStock(int product, const char* quantity, const char* cost = "0");
    // Tablets ("TAB") at `price` each, sold also by the strip of 10 (barcode kStripCode) and the
    // box of 100 (kBoxCode), with 1000 on the shelf.
    int AddTablets(const char* price);
    static inline const QString kStripCode = QStringLiteral("2000000000107");
    static inline const QString kBoxCode = QStringLiteral("2000000000206");
    // The product kept by batch, and a batch of it on the shelf and in the register alike.
    void KeepByBatch(int product);
    void AddBatch(int product, const char* batch, int quantity, const QDate& expiry, const char* cost);
    // Each stock row of the product by StockID, "<batch>=<on hand>" ("=" alone for a plain row),
    // then each batch's register balance, "<batch> register <on hand>".
    QStringList Shelf(int product) const;
    // The product (or every product of the tenant: 0) may not go below zero stock.
    void ForbidNegativeStock(int product);
    // Product, quantity pairs into a fresh cart, then a sale paid with the lines; its id.
    int Sell(int terminal, const QList<std::pair<int, int>>& items, const QList<POSPaymentLine>& payments,
             const POSSaleAdjustments& adjustments = {});
    static POSPaymentLine Pay(const char* method, const char* amount);

    Currency StockOf(int product) const;
    Currency Drawer(int terminal) const;
    // Debits less credits of every ledger row of the references.
    Currency LedgerImbalance(const QStringList& refTypes, int refId) const;
    Currency LedgerOn(const QString& head, const QString& refType, int refId) const; // debits less credits
    // Every POS, stock and ledger row, to see that a failed call left nothing.
    static QString Snapshot();

    int terminal = 0;
    // Each test's workstation keeps its terminal in a settings file of its own.
    QTemporaryDir workstations;
    QString previousInstallPath;
};
