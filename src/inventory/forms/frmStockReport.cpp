/*
 * Builds the common window of a stock report and puts its rows on screen. The constructor lays out
 * header, buttons and list from a Design; the derived constructor then calls Start, which loads if
 * the view key is admitted. The derived LoadReport answers with Fill or ShowNothing, and Refresh
 * and F5 run it again.
 */
#include "frmStockReport.h"
#include "widgets/HeaderBand.h"
#include "widgets/NamedControls.h"
#include <QKeyEvent>
#include <QTreeWidget>

using namespace NamedControls;

frmStockReport::frmStockReport(const Design& design, QWidget* parent)
    : GuardedForm(QString::fromLatin1(design.formName), design.caption, parent),
      m_rightAlignedFrom(design.rightAlignedFrom), m_emptyCount(design.emptyCount)
{
    QGroupBox* fraMain = MakeMainFrame();
    auto* layout = new QVBoxLayout(fraMain);
    layout->addWidget(HeaderBand::Make(fraMain, design.title, design.sub,
                                       {QColor(0, 51, 102), Qt::white, QColor(176, 224, 255)}));
    auto* strip = new QWidget(fraMain);
    m_buttons = new QHBoxLayout(strip);
    auto* cmdRefresh = MakeButton(strip, "cmdRefresh", QStringLiteral("Refresh (F5)"), true);
    auto* cmdClose = MakeButton(strip, "cmdClose", QStringLiteral("Close (Esc)"));
    m_count = MakeLabel(strip, design.countName, design.emptyCount, 0, true);
    m_buttons->addWidget(cmdRefresh);
    m_buttons->addWidget(cmdClose);
    m_buttons->addStretch(1);
    m_buttons->addWidget(m_count);
    layout->addWidget(strip);
    m_list = MakeReportList(fraMain, design.listName, design.columns);
    // A start of 0 aligns nothing, since the loop ends at once; a start of 2 with six columns
    // aligns 2 to 5.
    for (int column = design.rightAlignedFrom; column > 0 && column < design.columns.size(); ++column)
        m_list->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_list, 1);
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { LoadReport(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        LoadReport();
        return true;
    });
}

void frmStockReport::Start(const QString& viewKey)
{
    if (Admit(viewKey))
        LoadReport();
}

void frmStockReport::Fill(const QList<std::pair<int, QStringList>>& rows, const QString& countText)
{
    // Clearing deletes the old items, so a refresh replaces the rows instead of adding to them.
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const auto& [productID, cells] : rows) {
        auto* item = new QTreeWidgetItem(cells);
        // The product id sits under UserRole on column 0, out of sight of the reader.
        item->setData(0, Qt::UserRole, productID);
        for (int column = m_rightAlignedFrom; column > 0 && column < cells.size(); ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    // The list takes ownership of the items here.
    m_list->addTopLevelItems(items);
    m_count->setText(countText);
}

void frmStockReport::ShowNothing()
{
    Fill({}, m_emptyCount);
}
