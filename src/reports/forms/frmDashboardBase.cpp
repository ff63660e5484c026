/*
 * Gives a derived dashboard its frame, header band and grid of eight tiles, and later their
 * colours and cash figures. The derived constructor has to call BuildHeader and BuildTiles before
 * AdmitDashboard, which styles the controls through the pointers those two store. The parts of a
 * tile sit in parallel arrays indexed 0 to 7, while control names, TileValue and TileSub count
 * from 1 to 8. REFRESH and F5 both call the derived Refresh.
 */
#include "frmDashboardBase.h"
#include "widgets/FigureBoxes.h"
#include "widgets/FormLook.h"
#include "widgets/NamedControls.h"
#include "widgets/Twips.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace NamedControls;

const QColor kDashBand(153, 102, 0);
const QColor kDashWhite(255, 255, 255);
const QColor kDashBandLine(255, 224, 176);
const QColor kDashTileText(102, 102, 102);
constexpr int kTileWidthTwips = 3360;

// A child widget normally lets its parent's background show through, so auto-fill must be on for
// the Window colour to be painted.
void FillDashPart(QWidget* w, const QColor& color)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
}

// Puts the tile number into a control name: "lblC%1Title" with 3 gives "lblC3Title".
QString DashName(const char* pattern, int n)
{
    return QString::fromLatin1(pattern).arg(n);
}

} // namespace

frmDashboardBase::frmDashboardBase(const QString& formName, const QString& caption, QWidget* parent)
    : GuardedForm(formName, caption, parent)
{
    // The dashboards carry their own title band.
    Caption()->hide();
    m_container = MakeNamed<QGroupBox>(this, "fraMain");
    m_container->setFlat(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_container);
    m_body = new QVBoxLayout(m_container);
    m_body->setContentsMargins(Twips::ToPx(120), Twips::ToPx(120), Twips::ToPx(120), Twips::ToPx(120));
    m_body->setSpacing(Twips::ToPx(90));
    // Refresh is pure virtual here, so the base constructor must not call it; the lambda puts the
    // call off until a key is pressed, when the derived form exists.
    PreviewKeys([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_F5)
            return false;
        Refresh();
        return true;
    });
}

// Indexes 2, 6 and 7 are left with an empty title. The caller fills them, or SetTiles hides those
// tiles. The zero texts stand until ShowCashTiles replaces them.
frmDashboardBase::Tiles frmDashboardBase::CashTiles(const QString& chequeSub)
{
    const QColor moneyIn(102, 153, 51);
    const QColor moneyOut(0, 51, 204);
    const QString money = QStringLiteral("0.00");
    const QString none = QStringLiteral("0 transactions");
    const QString month = QStringLiteral("This month");
    Tiles tiles;
    tiles[0] = {QStringLiteral("TODAY'S RECEIPTS"), moneyIn, money, none};
    tiles[1] = {QStringLiteral("TODAY'S PAYMENTS"), moneyOut, money, none};
    tiles[3] = {QStringLiteral("PENDING CHEQUES"), QColor(0, 153, 204), QStringLiteral("0"), chequeSub};
    tiles[4] = {QStringLiteral("MTD RECEIPTS"), moneyIn, money, month};
    tiles[5] = {QStringLiteral("MTD PAYMENTS"), moneyOut, money, month};
    return tiles;
}

frmDashboardBase::Tile frmDashboardBase::ActiveTile(const QString& title, const QColor& color)
{
    return {title, color, QStringLiteral("0"), QStringLiteral("Active")};
}

void frmDashboardBase::BuildHeader(const char* lineName, const QString& lineText, int heightTwips)
{
    m_header = MakeNamed<QGroupBox>(m_container, "fraHeader");
    m_header->setFlat(true);
    // The designed height, or what the two lines need where the font is larger.
    m_header->setMinimumHeight(Twips::ToPx(heightTwips));
    // With a fixed vertical policy the band takes no share of spare height, which goes to the
    // parts below it.
    m_header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_title = MakeLabel(m_header, "lblTitle", windowTitle());
    m_line = MakeLabel(m_header, lineName, lineText);
    auto* cmdRefresh = MakeButton(m_header, "cmdRefresh", QStringLiteral("REFRESH"));
    cmdRefresh->setMinimumSize(Twips::ToPx(1200), Twips::ToPx(375));
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { Refresh(); });

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(m_title);
    texts->addWidget(m_line);
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(Twips::ToPx(240), Twips::ToPx(30), Twips::ToPx(240), Twips::ToPx(30));
    row->addLayout(texts, 1);
    row->addWidget(cmdRefresh, 0, Qt::AlignVCenter);
    m_body->addWidget(m_header);
}

// Creates the labels and stores the value colours without applying them; AdmitDashboard or
// SetTiles does that. SetTiles, TileValue and TileSub depend on the pointers set here.
void frmDashboardBase::BuildTiles(const Tiles& tiles)
{
    auto* grid = new QGridLayout;
    grid->setSpacing(Twips::ToPx(90));
    for (int i = 0; i < kTiles; ++i) {
        const int n = i + 1;
        // The byte array is kept in a variable so that the pointer from constData stays valid; the
        // label names below are temporaries that live just until their call ends.
        const QByteArray frameName = DashName("fraCard%1", n).toLatin1();
        auto* card = m_cards[i] = MakeNamed<QGroupBox>(m_container, frameName.constData());
        card->setMinimumSize(Twips::ToPx(kTileWidthTwips), Twips::ToPx(1700));
        m_titles[i] = MakeLabel(card, DashName("lblC%1Title", n).toLatin1().constData(), tiles[i].title);
        m_values[i] = MakeLabel(card, DashName("lblC%1Value", n).toLatin1().constData(), tiles[i].value);
        m_subs[i] = MakeLabel(card, DashName("lblC%1Sub", n).toLatin1().constData(), tiles[i].sub);
        m_valueColors[i] = tiles[i].valueColor;
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(Twips::ToPx(180), Twips::ToPx(120), Twips::ToPx(180), Twips::ToPx(120));
        column->addWidget(m_titles[i]);
        // The value takes the spare height, which keeps the title at the top of the card and the
        // sub caption at the bottom.
        column->addWidget(m_values[i], 1);
        column->addWidget(m_subs[i]);
        // Four tiles to a row: tile 6 has i = 5 and so lands in row 1, column 1, counted from 0.
        grid->addWidget(card, i / 4, i % 4);
    }
    // A hidden tile's column keeps its width: the shown tiles stay in their places.
    for (int column = 0; column < 4; ++column) {
        grid->setColumnStretch(column, 1);
        grid->setColumnMinimumWidth(column, Twips::ToPx(kTileWidthTwips));
    }
    m_body->addLayout(grid);
}

// Works on the existing labels, so it can be repeated at each load to switch between layouts. The
// colour is stored as well as applied, which keeps m_valueColors in step with the screen.
void frmDashboardBase::SetTiles(const Tiles& tiles)
{
    for (int i = 0; i < kTiles; ++i) {
        m_titles[i]->setText(tiles[i].title);
        m_values[i]->setText(tiles[i].value);
        m_subs[i]->setText(tiles[i].sub);
        m_valueColors[i] = tiles[i].valueColor;
        SetTextColor(m_values[i], m_valueColors[i]);
        // The title alone decides: a value under an empty title stays out of sight, and a later
        // call that brings a title shows the card again.
        m_cards[i]->setVisible(!tiles[i].title.isEmpty());
    }
}

// The right is tested before any styling, so a refused form returns without the dashboard look.
// Header and tiles must already exist, as their pointers are used without a test.
bool frmDashboardBase::AdmitDashboard(const QString& viewKey)
{
    if (!Admit(viewKey))
        return false;
    FillDashPart(m_container, kDashWhite);
    FillDashPart(m_header, kDashBand);
    m_title->setFont(Font(14.25, true));
    SetTextColor(m_title, kDashWhite);
    m_line->setFont(Font(10, true));
    SetTextColor(m_line, kDashBandLine);
    for (int i = 0; i < kTiles; ++i) {
        m_titles[i]->setFont(Font(9, true));
        SetTextColor(m_titles[i], kDashTileText);
        m_values[i]->setFont(Font(20, true));
        FigureBoxes::FitFigureLabel(m_values[i], 20); // a figure of millions is read whole
        // The first time the value colours given to BuildTiles reach the labels.
        SetTextColor(m_values[i], m_valueColors[i]);
        m_subs[i]->setFont(Font(9, false));
        SetTextColor(m_subs[i], kDashTileText);
    }
    return true;
}

// Expects the layout of CashTiles. The sub captions of tiles 4, 5 and 6 are fixed texts from there
// and are not touched; tiles 3, 7 and 8 belong to the derived form.
void frmDashboardBase::ShowCashTiles(const mdlDashboard::CashFigures& cash)
{
    const auto transactions = [](int count) { return QStringLiteral("%1 transactions").arg(count); };
    TileValue(1)->setText(cash.todayReceipts.amount.Format());
    TileSub(1)->setText(transactions(cash.todayReceipts.count));
    TileValue(2)->setText(cash.todayPayments.amount.Format());
    TileSub(2)->setText(transactions(cash.todayPayments.count));
    TileValue(4)->setText(QString::number(cash.pendingCheques.count));
    TileValue(5)->setText(cash.mtdReceipts.Format());
    TileValue(6)->setText(cash.mtdPayments.Format());
}

// Changes one role in a copy of the control's own palette, so its other colours survive. Labels
// and group box titles draw their text with WindowText.
void frmDashboardBase::SetTextColor(QWidget* control, const QColor& color)
{
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, color);
    control->setPalette(p);
}

QFont frmDashboardBase::Font(double points, bool bold)
{
    QFont font = FormLook::UiFont(9, bold);
    font.setPointSizeF(points);
    return font;
}
