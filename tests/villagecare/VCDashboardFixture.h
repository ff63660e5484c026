#pragma once
// The register fixture with campaigns, donations, pledges, charges, relief and collection
// receipts written directly, dated against one fixed day, for the dashboards and the
// donor and beneficiary list.
#include "VCRegisterFixture.h"
#include <QDate>
#include <QDateTime>

class VCDashboardTest : public VCRegisterTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    struct Gift {
        const char* amount = "0";
        QString date; // "yyyy-MM-dd[ hh:mm:ss]"
        int familyId = 0;
        QString name;
        QString phone;
        bool anonymous = false;
        bool cancelled = false;
        int campaignId = 0;
        QString email = {};
    };
    int Campaign(const QString& name, const QString& status, const char* target = "0", const QString& endDate = {},
                 int tenantId = 0);
    int Donate(const Gift& gift, int tenantId = 0);
    int ReliefCampaign(const QString& name, const QString& status = QStringLiteral("ACTIVE"));
    // A distribution of the family; `paid` links a payment numbered `paymentNo`.
    int Relief(int familyId, const char* amount, const QString& date, const QString& status = QStringLiteral("DISBURSED"),
               bool paid = true, int campaignId = 0, int tenantId = 0);
    int Pledge(const char* amount, const char* received, const QString& status);
    // An open charge of the family with its due date (empty: none).
    int ChargeDue(int familyId, const char* due, const char* paid, const QString& dueDate,
                  const QString& status = QStringLiteral("PENDING"), bool waived = false);
    int CollectionReceipt(int familyId, const char* amount, const QString& date, bool cancelled = false);
    int Family(const QString& token, const QString& status = QStringLiteral("ACTIVE"), bool cancelled = false,
               const QString& contact = {});

    // "yyyy-MM-dd" `days` before the fixed today.
    QString Back(int days) const { return today.addDays(-days).toString(QStringLiteral("yyyy-MM-dd")); }

    const QDate today{2026, 3, 15};
    int area = 0;
    int payments = 0;
};
