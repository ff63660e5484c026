#pragma once
// A bar chart of one value per day on white: bars in the order given, scaled to the
// largest, every fifth one labelled under the base line; with no bars, a grey note.
// It keeps its bars and paints them again on every repaint and at every size.
#include <QList>
#include <QString>
#include <QWidget>

class DailyBarChart : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        QString label;
        double value = 0;
    };
    DailyBarChart(QWidget* parent, const char* name, const QString& emptyNote);

    void SetBars(const QList<Bar>& bars);
    const QList<Bar>& Bars() const { return m_bars; }
    QString EmptyNote() const { return m_emptyNote; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Bar> m_bars;
    QString m_emptyNote;
};
