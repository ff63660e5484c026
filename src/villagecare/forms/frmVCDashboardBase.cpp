/*
 * Shared machinery for dashboard screens: it builds numbered tiles and framed lists and runs each
 * reload through one path. REFRESH, F5 and the first display from Open all end in RunRefresh,
 * which calls the subclass's Refresh. That override writes its figures back with SetTile, which
 * finds the value labels in the order BuildTiles made them. A subclass therefore builds its tiles
 * and lists before it calls Open.
 */
#include "frmVCDashboardBase.h"
#include "widgets/NamedControls.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QByteArray DashboardTileName(const char* pattern, int n)
{
    return QString::fromLatin1(pattern).arg(n).toLatin1();
}

} // namespace

frmVCDashboardBase::frmVCDashboardBase(const QString& formName, const QString& caption, QWidget* parent)
    : GuardedForm(formName, caption, parent)
{
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        RunRefresh();
        return true;
    });
}

// perRow must be above zero, since it divides the tile index. With 5 to a row, index 7 becomes
// fraT8 in row 1, column 2, and SetTile(7, ...) reaches its label lblT8Val: names count from 1,
// indexes from 0.
QGroupBox* frmVCDashboardBase::BuildTiles(QWidget* parent, const QString& title, const QStringList& captions,
                                          int perRow)
{
    using namespace NamedControls;
    auto* frame = MakeNamed<QGroupBox>(parent, "fraHeadline", title);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < captions.size(); ++i) {
        const int n = i + 1;
        auto* tile = MakeNamed<QGroupBox>(frame, DashboardTileName("fraT%1", n).constData());
        auto* column = new QVBoxLayout(tile);
        QLabel* value = MakeLabel(tile, DashboardTileName("lblT%1Val", n).constData(), QStringLiteral("0"), 14, true);
        column->addWidget(value);
        column->addWidget(MakeLabel(tile, DashboardTileName("lblT%1Cap", n).constData(), captions.at(i)));
        grid->addWidget(tile, i / perRow, i % perRow);
        m_tiles.append(value);
    }
    return frame;
}

// The frame must come from BuildTiles, because its layout is cast to a grid unchecked.
QLabel* frmVCDashboardBase::AddLineUnderTiles(QGroupBox* tiles, const char* name)
{
    auto* grid = static_cast<QGridLayout*>(tiles->layout());
    const int columns = grid->columnCount();
    QLabel* line = NamedControls::MakeLabel(tiles, name);
    grid->addWidget(line, grid->rowCount(), 0, 1, columns - 1);
    // Adding the label has already grown the grid by one row, hence the minus one. Ten tiles, five
    // to a row, fill rows 0 and 1; the label takes row 2, columns 0 to 3, and the button row 2,
    // column 4.
    grid->addWidget(MakeRefreshButton(tiles), grid->rowCount() - 1, columns - 1);
    return line;
}

QGroupBox* frmVCDashboardBase::FramedList(QWidget* parent, const char* frameName, const QString& title,
                                          const char* name, const QList<ReportRows::Column>& columns,
                                          QTreeWidget** list)
{
    auto* frame = NamedControls::MakeNamed<QGroupBox>(parent, frameName, title);
    *list = ReportRows::MakeList(frame, name, columns);
    (new QVBoxLayout(frame))->addWidget(*list);
    return frame;
}

QPushButton* frmVCDashboardBase::MakeRefreshButton(QWidget* parent)
{
    auto* cmdRefresh = NamedControls::MakeButton(parent, "cmdRefresh", QStringLiteral("REFRESH"), true);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmVCDashboardBase::RunRefresh);
    return cmdRefresh;
}

// Refresh is pure virtual here, so this may run from a subclass constructor but not from the base
// one. A refused view right returns before any figure is loaded.
void frmVCDashboardBase::Open(const QString& viewKey, const QString& captionText)
{
    if (!Admit(viewKey))
        return;
    Caption()->setText(captionText);
    RunRefresh();
}

void frmVCDashboardBase::RunRefresh()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Refresh();
    QApplication::restoreOverrideCursor();
}

// An index without a tile is ignored.
void frmVCDashboardBase::SetTile(int index, const QString& text)
{
    if (index >= 0 && index < m_tiles.size())
        m_tiles.at(index)->setText(text);
}

// The English locale is fixed so that 1234567 reads "1,234,567" whatever the regional settings of
// the machine.
QString frmVCDashboardBase::CountText(int count)
{
    return QLocale(QLocale::English).toString(count);
}
