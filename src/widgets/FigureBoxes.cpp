#include "FigureBoxes.h"
#include <QLineEdit>
#include <QStyle>

namespace FigureBoxes {

namespace {

const char* const kDesignedWidth = "figureDesignedWidth";
const char* const kFitting = "figureFitting";

} // namespace

void FitToText(QLineEdit* box)
{
    if (!box->property(kDesignedWidth).isValid())
        box->setProperty(kDesignedWidth, box->minimumWidth());
    const QMargins margins = box->textMargins() + box->contentsMargins();
    const int needed = box->fontMetrics().horizontalAdvance(box->text()) + margins.left() + margins.right()
        + 4 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
    const int width = std::max(needed, box->property(kDesignedWidth).toInt());
    box->setMaximumWidth(std::max(width, box->maximumWidth()));
    box->setMinimumWidth(width);
}

void FitAsShown(QWidget* form)
{
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        if (!box->isReadOnly() || !(box->alignment() & Qt::AlignRight) || box->property(kFitting).toBool())
            continue;
        box->setProperty(kFitting, true);
        QObject::connect(box, &QLineEdit::textChanged, box, [box] { FitToText(box); });
        if (!box->text().isEmpty())
            FitToText(box);
    }
}

} // namespace FigureBoxes
