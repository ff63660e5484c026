#pragma once
#include <QString>

// A flag as the registers and logs show it.
inline QString YesNo(bool flag)
{
    return flag ? QStringLiteral("YES") : QStringLiteral("NO");
}
