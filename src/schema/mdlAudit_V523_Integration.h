#pragma once
#include <QString>
// Integration audit of the inventory areas; returns its text report.
namespace mdlAudit_V523_Integration {
QString RunV523IntegrationAudit();
}
