#pragma once
// The analytics dashboard's figures: six tiles and six tabs of breakdowns of the current
// tenant's members and families, filtered by area, street and an age range, each one
// statement. Cancelled families and their members are never counted.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace mdlVCAnalytics {

inline const QString kViewKey = QStringLiteral("VCANALYTICS_VIEW");
inline constexpr int kTabCount = 6;

struct Filter {
    int areaId = 0;   // 0: every area
    int streetId = 0; // 0: every street
    QString ageFrom;  // as typed
    QString ageTo;
    QDate today;      // ages are calendar years up to today's year
};

// The age range the boxes give: both numeric, rounded to whole years (halves to even),
// from at least 0 and to at least from; anything else applies no age filter.
std::optional<std::pair<int, int>> AgeRange(const QString& from, const QString& to);

// An area or street of the filter lists.
struct Choice {
    int id = 0;
    QString name;
};
// The tenant's active areas by name; the active streets of an area (every area for 0).
bool Areas(QList<Choice>* areas, QString* error);
bool Streets(int areaId, QList<Choice>* streets, QString* error);
// "name [ID:n]", and back: the digits between the first "[ID:" and the next "]"; 0 when
// either marker is missing or what lies between is not a number.
QString ComboText(const Choice& choice);
int ParseComboID(const QString& text);

struct Tiles {
    int families = 0;
    int members = 0;
    int male = 0;
    int female = 0;
    int vulnerable = 0; // widowed, orphaned, disabled, elderly or chronically ill
    int foreign = 0;
};
bool LoadTiles(const Filter& filter, Tiles* tiles, QString* error);

struct Column {
    QString title;
    int twips = 3000;
};
struct Table {
    QList<Column> columns;
    QList<QStringList> rows;
};
// Tab 1 Demographics, 2 Marital Status, 3 Vulnerability, 4 Foreign Workers, 5 Assets,
// 6 Family List. False with "<loader> Error: " and the reason in `error`.
bool LoadTab(int tab, const Filter& filter, Table* table, QString* error);

// "VC_Analytics_" + the tab's word + "_yyyymmdd_hhnnss.csv".
QString FileName(int tab, const QDateTime& when);
// The column titles, then one line per row; every field quoted.
QStringList CsvLines(const Table& table);

} // namespace mdlVCAnalytics
