/*
 * Keeps figures readable in two ways: read-only boxes grow wider, while tile labels get a smaller
 * font. FitAsShown hooks the boxes' text changes to FitToText, and FitFigureLabel installs an
 * event filter that calls FitLabelNow. What must be remembered between calls, such as the designed
 * width or size, is kept as dynamic properties on the widgets themselves.
 */
#include "FigureBoxes.h"
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace FigureBoxes {

namespace {

const char* const kDesignedWidth = "figureDesignedWidth";
const char* const kFitting = "figureFitting";
const char* const kDesignedSize = "figureDesignedPointSize";
const char* const kFittedText = "figureFittedText";
constexpr int kSmallestPointSize = 9;

void FitLabelNow(QLabel* label)
{
    const int room = label->contentsRect().width() - 2 * label->margin();
    QFont font = label->font();
    int size = label->property(kDesignedSize).toInt();
    // From a designed size of 14 this measures 14, 13 and so on down to 10 and stops at the first
    // that fits; failing all of them it ends at 9, which is used unmeasured.
    for (; size > kSmallestPointSize; --size) {
        font.setPointSize(size);
        if (QFontMetrics(font).horizontalAdvance(label->text()) <= room)
            break;
    }
    // Recording the text marks it as fitted, so the next paint does not measure it again.
    label->setProperty(kFittedText, label->text());
    // The font is set only when the size differs, since setting it causes another repaint.
    if (font.pointSize() != size || label->font().pointSize() != size) {
        font.setPointSize(size);
        label->setFont(font);
    }
}

// Refits a figure label as its room or its text changes (a new text repaints it).
class FigureLabelFit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The cast holds because FitFigureLabel installs this filter on labels alone.
        auto* label = static_cast<QLabel*>(watched);
        if (event->type() == QEvent::Resize
            || (event->type() == QEvent::Paint && label->property(kFittedText).toString() != label->text()))
            FitLabelNow(label);
        return false;
    }
};

// A total box: read-only, its figure to the right.
bool IsFigureBox(const QLineEdit* box)
{
    return box->isReadOnly() && (box->alignment() & Qt::AlignRight);
}

} // namespace

void FitToText(QLineEdit* box)
{
    // The designed width is saved before the first widening; without it a box could not shrink
    // back once a long figure gives way to a short one.
    if (!box->property(kDesignedWidth).isValid())
        box->setProperty(kDesignedWidth, box->minimumWidth());
    const QMargins margins = box->textMargins() + box->contentsMargins();
    const int needed = box->fontMetrics().horizontalAdvance(box->text()) + margins.left() + margins.right()
        + 4 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
    const int width = std::max(needed, box->property(kDesignedWidth).toInt());
    // The maximum is raised first so that the new minimum does not exceed it.
    box->setMaximumWidth(std::max(width, box->maximumWidth()));
    box->setMinimumWidth(width);
}

void FitAsShown(QWidget* form)
{
    for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
        // The mark keeps a second call on the same form from connecting a box twice.
        if (!IsFigureBox(box) || box->property(kFitting).toBool())
            continue;
        box->setProperty(kFitting, true);
        QObject::connect(box, &QLineEdit::textChanged, box, [box] { FitToText(box); });
        if (!box->text().isEmpty())
            FitToText(box);
    }
}

void ClearFigures(QWidget* form, const QList<QLabel*>& labels)
{
    for (QLineEdit* box : form->findChildren<QLineEdit*>())
        if (IsFigureBox(box))
            box->clear();
    for (QLabel* label : labels)
        label->clear();
}

void FitFigureLabel(QLabel* label, int pointSize)
{
    // A later call with another size reuses the filter already installed.
    if (!label->property(kDesignedSize).isValid())
        label->installEventFilter(new FigureLabelFit(label));
    // The size must be stored before fitting, because FitLabelNow starts from this property.
    label->setProperty(kDesignedSize, pointSize);
    FitLabelNow(label);
}

} // namespace FigureBoxes
