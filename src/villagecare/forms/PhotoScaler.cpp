/*
 * Shrinks an image file to fit given bounds and registers that function with mdlVCUtils while the
 * program's static objects are initialised.
 */
#include "PhotoScaler.h"
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

namespace PhotoScaler {

namespace {

// The constant exists for its initialiser, which does the registering.
const bool kPhotoScalerInstalled = [] {
    mdlVCUtils::SetImageScaler(&ScaleToFit);
    return true;
}();

} // namespace

mdlVCUtils::ScaleResult ScaleToFit(const QString& source, const QString& target, int maxWidth, int maxHeight)
{
    using mdlVCUtils::ScaleResult;
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    // The size is asked for before decoding, so an image that fits is never fully read. In that
    // case no target is written.
    const QSize size = reader.size();
    if (format.isEmpty() || !size.isValid())
        return ScaleResult::Failed;
    if (size.width() <= maxWidth && size.height() <= maxHeight)
        return ScaleResult::Fits;
    if (!QImageWriter::supportedImageFormats().contains(format))
        return ScaleResult::Failed;
    const QImage image = reader.read();
    if (image.isNull())
        return ScaleResult::Failed;
    // Sides keep their ratio: 4000 x 3000 within 800 x 800 becomes 800 x 600.
    const QImage scaled = image.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (QFile::exists(target))
        QFile::remove(target);
    return scaled.save(target, format.constData()) ? ScaleResult::Scaled : ScaleResult::Failed;
}

} // namespace PhotoScaler
