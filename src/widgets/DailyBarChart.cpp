/*
 * Draws a list of values as bars scaled to the largest of them. SetBars stores the list and asks
 * for a repaint, and paintEvent works out all positions afresh from the stored bars and the
 * current size. A resize therefore needs no code of its own.
 */
#include "DailyBarChart.h"
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

const QColor kBarBlue(0, 102, 153);
const QColor kNoteGrey(128, 128, 128);

// Halves to even, as the drawing's whole numbers were always rounded.
int Whole(double value)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

DailyBarChart::DailyBarChart(QWidget* parent, const char* name, const QString& emptyNote)
    : QWidget(parent), m_emptyNote(emptyNote)
{
    setObjectName(QString::fromLatin1(name));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void DailyBarChart::SetBars(const QList<Bar>& bars)
{
    m_bars = bars;
    update();
}

void DailyBarChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QFontMetrics metrics(font());
    if (m_bars.isEmpty()) {
        painter.setPen(kNoteGrey);
        painter.drawText(100, 40 + metrics.ascent(), m_emptyNote);
        return;
    }
    double maximum = 0;
    for (const Bar& bar : m_bars)
        maximum = std::max(maximum, bar.value);
    // With no value above zero the scale becomes 1, which keeps the division below defined.
    if (maximum <= 0)
        maximum = 1;
    const int w = width();
    const int h = height();
    const int plotWidth = w - 40;
    const int plotHeight = h - 30;
    const int n = static_cast<int>(m_bars.size());
    // At a width of 440 with 10 bars, 400 / 10 - 4 gives 36, so a bar starts every 40 pixels from
    // 20.
    const int barWidth = std::max(4, Whole(double(plotWidth) / n - 4));
    for (int i = 0; i < n; ++i) {
        const int barHeight = std::max(0, Whole(m_bars.at(i).value / maximum * plotHeight));
        const int x = i * (barWidth + 4) + 20;
        const int y = h - barHeight - 20;
        // Both corners belong to the rectangle, so a bar of height 0 still shows as a line one
        // pixel high.
        painter.fillRect(QRect(QPoint(x, y), QPoint(x + barWidth, h - 20)), kBarBlue);
        if (i % 5 == 0) {
            painter.setPen(kNoteGrey);
            painter.drawText(x, h - 18 + metrics.ascent(), m_bars.at(i).label);
        }
    }
}
