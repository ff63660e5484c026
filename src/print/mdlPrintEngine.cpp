#include "print/mdlPrintEngine.h"

namespace mdlPrintEngine {

void PrintDocument(const QString& /*docType*/, const QString& /*paperSize*/, const PrintData& /*values*/,
                   bool /*forcePreview*/)
{
}

} // namespace mdlPrintEngine
