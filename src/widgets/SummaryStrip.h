#pragma once
// The strip under a document list: how many rows it shows on the left, their total on the right.
#include "widgets/NamedControls.h"
#include <QFrame>

namespace SummaryStrip {

struct Labels {
    QFrame* frame = nullptr;
    QLabel* count = nullptr;
    QLabel* total = nullptr;
};

// "fraSummary" with bold "lblCount" (`countText`) and "lblTotalAmount" ("Total: 0.00").
inline Labels Make(QWidget* parent, const QString& countText)
{
    Labels strip;
    strip.frame = NamedControls::MakeNamed<QFrame>(parent, "fraSummary");
    strip.count = NamedControls::MakeLabel(strip.frame, "lblCount", countText, 0, true);
    strip.total = NamedControls::MakeLabel(strip.frame, "lblTotalAmount", QStringLiteral("Total: 0.00"), 0, true);
    auto* row = new QHBoxLayout(strip.frame);
    row->addWidget(strip.count);
    row->addStretch(1);
    row->addWidget(strip.total);
    return strip;
}

} // namespace SummaryStrip
