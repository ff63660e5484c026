#pragma once
// The gateway register's TEST: one message through the chosen gateway to an address the
// administrator types, the outcome shown; nothing is logged and no row changes.
#include <QString>

namespace mdlGatewayTest {

// The example number in the prompt for a test phone.
inline const QString kExamplePhone = QStringLiteral("94771234567");

// Tests the current tenant's gateway of that id. It needs the test right and an active
// gateway; an empty answer to the recipient question ends the test silently.
void TestGateway(int gatewayId);

} // namespace mdlGatewayTest
