#pragma once
// Which members of the tenant's families match demographic, family, place, text and
// asset criteria: the list, the CSV export and the ready-made presets. Reads only.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

struct MemberFilterCriteria {
    int AgeFrom = 0;       // 0 or less: no lower bound
    int AgeTo = 0;         // 0 or less: no upper bound
    QString Gender;        // "MALE", "FEMALE"; empty: any
    QString Head;          // "HEAD", "DEPENDENT"; else any
    QString MemberActive;  // "ACTIVE", "INACTIVE"; else any
    QString FamilyStatus;  // a family status code; empty: any
    int AreaID = 0;        // 0 or less: any
    int StreetID = 0;      // 0 or less: any
    QString TextSearch;    // in name, NIC, phone, birth certificate or the family's token
    QString AssetCategory; // members holding an asset of the category; empty or "ALL": any
    QString AssetName;     // with a category: the held asset's name contains it
};

namespace mdlVCMemberFilter {

// The condition over a member m joined to its family f, and its values. Ages are
// calendar years (the current year minus the year of birth) as of `today`.
struct Condition {
    QString where;
    QVariantList params;
};
Condition BuildMemberFilterWhere(const MemberFilterCriteria& criteria, const QDate& today = QDate::currentDate());

struct FilteredMember {
    int memberID = 0;
    QString tokenNo;
    QString familyName;
    QString fullName;
    QString gender;
    QDate dob;
    int age = -1; // -1: no date of birth
    QString relationToHead;
    bool isHead = false;
    QString nic;
    QString phoneNo;
    QString occupation;
    QString addressLine;
    QString familyStatus;
    int assetCount = 0;
};

// The first `maxRows` matching members by token, head first, then name.
bool LoadFilteredMembers(const MemberFilterCriteria& criteria, int maxRows, QList<FilteredMember>* rows,
                         QString* error);
// The header and a line for each member: its texts as mdlCsvExport::TextField, the date,
// age, head flag and asset count through QuoteCsvField.
QStringList CsvLines(const QList<FilteredMember>& members);
// Every matching member into a CSV file at `path` (UTF-8 with a byte-order mark, CR LF);
// the file appears only once complete. False with `error` set.
bool ExportFilteredMembersCsv(const MemberFilterCriteria& criteria, const QString& path, QString* error);

// The value as one CSV field in double quotes, inner quotes doubled.
QString QuoteCsvField(const QString& value);

MemberFilterCriteria PresetChildren();
MemberFilterCriteria PresetWorkingAge();
MemberFilterCriteria PresetElderly();
MemberFilterCriteria PresetFemales();
MemberFilterCriteria PresetMales();
MemberFilterCriteria PresetFamilyHeads();

} // namespace mdlVCMemberFilter
