#pragma once
// The register fixture with what collections need: an area, a cash method on its own
// head, families with charges made directly, and readings of what a posting wrote.
#include "FaultSweep.h"
#include "VCRegisterFixture.h"
#include "core/db/Currency.h"
#include "villagecare/mdlVCCollectionPosting.h"

class VCCollectionTest : public VCRegisterTest {
protected:
    void SetUp() override;
    void TearDown() override; // closes the workspace form a screen test opened

public:
    // A family of the tenant with its own monthly charge (0: none), exempt flag and status.
    int Family(const QString& token, int areaId, const char* charge = "0", bool exempt = false,
               const QString& status = QStringLiteral("ACTIVE"));
    int Charge(int familyId, int year, int month, const char* due, const char* paid = "0",
               const QString& status = QStringLiteral("PENDING"), const QString& dueDate = {});
    // Posts through the service with the cash method on `date` (today when invalid).
    int Post(int familyId, const char* amount, QString* message = nullptr, const QDate& date = {});
    mdlVCFamily::AskYesNo Yes() { return Answer(true); }

    // "year/month status paid" of the family's rows by period.
    QStringList Charges(int familyId) const;
    // Every row collections touch, to see that a failed call left nothing.
    static QString Snapshot();
    // "account|debit|credit" of a receipt's ledger rows.
    static QStringList Ledger(int receiptId);
    static Currency Money(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

    // The screen of the menu row, its layout checked and its opening messages forgotten.
    QWidget* Screen(const char* menuKey);
    QString Label(const char* name) const;
    QString Text(const char* name) const;
    // A grid cell's text, "<none>" for an empty cell.
    QString Cell(const char* grid, int row, int column) const;

    struct MenuScreen {
        const char* menuKey;
        const char* form;
        const char* caption; // lblFormCaption
        const char* title;   // the window's caption
    };
    // Each screen opens from its menu row with its captions; once every right is taken
    // away, each refuses with the one refusal that names the missing right.
    void ExpectScreensOpenAndRefuse(const QList<MenuScreen>& screens);

    struct CloseCase {
        QStringList inputs; // the answers to the input boxes
        QStringList said;
        const char* status;
    };
    // Clicks the campaign screen's cmdClose once per case, then reads the stored status.
    void ExpectCloses(const QList<CloseCase>& cases, const char* statusSql);

    int area = 0;
    int cashHead = 0;
    int cash = 0;
};
