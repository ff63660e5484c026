#pragma once
// A document's rows in the books as short texts, for comparing with what it should have posted.
#include <QString>
#include <QStringList>

// "<head> <debit less credit> <business day>" for each row of the reference, in the order written.
QStringList DocumentRows(const QString& refType, int refId);
