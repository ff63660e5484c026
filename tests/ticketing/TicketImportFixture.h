#pragma once
// The bulk ticket import over a tenant holding the parties and airlines the template's
// sample rows name, with import files written into a folder of the test's own.
#include "TicketScreenFixture.h"
#include <QTemporaryDir>

class TicketImportTest : public TicketScreenTest {
protected:
    void SetUp() override;

public:
    // Writes `bytes` as a file of the test's folder; its full path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const;
    // A file of the template's header and `rows` joined by CR LF.
    QString CsvFile(const QStringList& rows, const QString& name = QStringLiteral("tickets.csv")) const;
    // The template's sample rows, as Save Template writes them.
    static QStringList SampleRows();
    static int InvoicesOf(int customerId);

    int orbital = 0;  // the template's first customer
    int harbour = 0;  // its second
    int bluesky = 0;  // its first supplier
    int farwind = 0;  // its second
    int airlineXX = 0; // the tenant's own
    int airlineYY = 0; // kept for every tenant
    QTemporaryDir folder;
};
