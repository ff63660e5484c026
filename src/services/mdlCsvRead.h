#pragma once
// Reading comma-separated (or semicolon- or tab-separated) files: UTF-8 with or without a
// byte-order mark, lines ended by CR LF, LF or CR, fields in double quotes where they hold the
// separator or quotes ("" is one quote inside them). A file that is no UTF-8 text, or whose
// quote never closes, gives no records at all.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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
    QChar separator = QChar(u','); // what parted the fields
};

// How the fields of a line are parted: by commas, or by what the first line holds most of
// outside quotes (commas, semicolons or tabs; commas when it holds none). A first line that holds
// as many of two is refused.
enum class Separator { Comma, FirstLine };

Result Parse(const QByteArray& bytes, Separator separator = Separator::Comma);

} // namespace mdlCsvRead
