#pragma once
// Opening the process-wide connection.
namespace mdlAuth {
// Opens gConn from the installation settings; on failure shows the error text alone.
void OpenConnection();
}
