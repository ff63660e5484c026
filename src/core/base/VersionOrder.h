#pragma once
// The order of version texts such as "5.24.9" and "5.24.14": number by number, not as text.
#include <QStringList>

// Below 0 when `a` comes before `b`, 0 when they are the same version, above 0 after. A
// missing number counts as 0; a part that is not a number counts as 0 too.
inline int CompareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const int l = i < left.size() ? left[i].trimmed().toInt() : 0;
        const int r = i < right.size() ? right[i].trimmed().toInt() : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}
