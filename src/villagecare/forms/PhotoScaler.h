#pragma once
// The image scaler of member photos, on Qt's image readers and writers; installed for
// mdlVCUtils::ScaleImageFile when the forms library loads.
#include "villagecare/mdlVCUtils.h"

namespace PhotoScaler {

mdlVCUtils::ScaleResult ScaleToFit(const QString& source, const QString& target, int maxWidth, int maxHeight);

} // namespace PhotoScaler
