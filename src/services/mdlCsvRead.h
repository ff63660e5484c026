#pragma once
// Reading comma-separated files: UTF-8 with or without a byte-order mark, lines ended
// by CR LF, LF or CR, fields in double quotes where they hold commas or quotes ("" is
// one quote inside them). A file that is no UTF-8 text, or whose quote never closes,
// gives no records at all.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlCsvRead {

struct Record {
    int lineNumber = 0; // the line it starts on, from 1
    QString text;       // as it stands in the file, line ends inside quotes included
    QStringList fields; // unquoted, untrimmed
};

struct Result {
    bool ok = false;
    QString error; // why the file was refused
    QList<Record> records;
};

Result Parse(const QByteArray& bytes);

} // namespace mdlCsvRead
