#pragma once
// A signed-in tenant with a branch (the administration fixture), plus the template,
// override and setting rows the print engine reads.
#include "AdminFixture.h"
#include <QString>
#include <QVariant>

class DocumentPrintTest : public AdminFormTest {
protected:
    struct TemplateRow {
        QString docType;
        QString size;
        QVariant html;
        int isDefault = 1;
        int active = 1;
        QVariant printer = QVariant();
        int copies = 1;
    };
    int AddTemplate(const TemplateRow& row) const;
    // `branchId` null: the tenant-wide row; `copies` null: none saved.
    void AddOverride(const QVariant& branchId, const QString& docType, const QString& size, const QString& printer,
                     bool autoPrint, const QVariant& copies = QVariant()) const;
    // A tenant-level setting, or the branch's when `branchId` is given.
    void SetSetting(const QString& key, const QString& value, const QVariant& branchId = QVariant()) const;
    void SetUserSetting(const QString& key, const QString& value) const;
    // "ACME & Sons" with an account head of its own: sets `party` and `head`.
    void AddParty();
    int AddMethod(const char* name) const;
    // A receipt (tbl_Receipt) or payment (tbl_Payment) numbered RCT-2025-00001 / PAY-2025-00001.
    int AddDocument(const char* table, const QVariant& partyId, const QVariant& date, const QVariant& total,
                    int tenantId = 0) const;
    void AddLine(const char* table, const char* key, int id, const QVariant& method, const QVariant& reference,
                 const QVariant& amount) const;
    void AddLedger(const char* entryDate, const char* debit, const char* credit, int tenantId = 0) const;

    // Today as the documents print it, "05-Mar-2025".
    static QString TodayText();

    int head = 0;
    int party = 0;
};
