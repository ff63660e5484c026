#pragma once
// A signed-in tenant with areas, streets, families and members made directly, and a
// second tenant whose rows must stay out of reach.
#include "AdminFixture.h"
#include "villagecare/mdlVCFamily.h"
#include <functional>

class VCRegisterTest : public AdminFormTest {
protected:
    void SetUp() override;

    // Rows of the signed-in tenant unless another tenant is given.
    int AddArea(const QString& name, int tenantId = 0, bool active = true);
    int AddStreet(int areaId, const QString& name, int tenantId = 0);
    int AddFamily(const QString& token, int areaId, int tenantId = 0, bool cancelled = false);
    int AddMember(int familyId, const QString& name, const QString& nic = {}, bool head = false, bool active = true);
    void AddCharge(int familyId, const QString& status);
    // A cash method of the signed-in tenant on a "Cash in Hand" head of its own; its id,
    // the head's in `head`.
    int AddCashMethod(int* head);

    // The document types `action` printed, with a page of `docType` on hand for the tenant.
    QStringList PrintedBy(const char* docType, const std::function<void()>& action) const;

    static QString Field(const char* table, const char* keyColumn, int id, const char* column);
    static int AuditRows(const QString& table, const QString& action);

    // Answers the questions of the services with `answer`, recording each (title, text).
    mdlVCFamily::AskYesNo Answer(bool answer);
    QStringList asked;

    int otherTenant = 0;
};
