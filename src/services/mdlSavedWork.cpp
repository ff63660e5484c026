/*
 * Passes on the connection's own DurableWrites figure, unchanged.
 */
#include "services/mdlSavedWork.h"
#include "core/db/mdlDB.h"

namespace mdlSavedWork {

int SavedChanges()
{
    return gConn.DurableWrites();
}

} // namespace mdlSavedWork
