#pragma once
// What the landing and accounts dashboards share: the view test with the shared refusal
// naming the right and who holds it, the brown header band (title, a second line, REFRESH), eight figure tiles in
// two rows of four, F5 to load again and Esc to close, and the lighter shared look.
// The dashboards only read; every load asks the database afresh.
#include "reports/mdlDashboard.h"
#include "widgets/GuardedForm.h"
#include <QColor>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

class frmDashboardBase : public GuardedForm {
    Q_OBJECT
protected:
    struct Tile {
        QString title;
        QColor valueColor;
        QString value; // shown until the figures load
        QString sub;
    };
    static constexpr int kTiles = 8;
    using Tiles = std::array<Tile, kTiles>;
    // Value colours shared by the tiles of both dashboards.
    static inline const QColor kCountBrown{102, 51, 0};
    static inline const QColor kPurple{102, 51, 153};

    // The tiles both dashboards show alike (1, 2, 4, 5 and 6); tile 4 under `chequeSub`.
    static Tiles CashTiles(const QString& chequeSub);
    // A count tile with the sub caption "Active".
    static Tile ActiveTile(const QString& title, const QColor& color);

    frmDashboardBase(const QString& formName, const QString& caption, QWidget* parent);

    // The band fraHeader: lblTitle, the second line named `lineName`, cmdRefresh.
    void BuildHeader(const char* lineName, const QString& lineText, int heightTwips);
    // fraCard1 to fraCard8, each with lblC<n>Title, lblC<n>Value and lblC<n>Sub.
    void BuildTiles(const Tiles& tiles);
    // Gives the tiles other titles, colours and texts; a tile without a title is hidden and
    // the others keep their places.
    void SetTiles(const Tiles& tiles);
    // The container frame fraMain, whose layout takes the parts in order.
    QGroupBox* Container() const { return m_container; }
    QVBoxLayout* Body() const { return m_body; }

    // The view right (the system administrator always passes), then the look of the
    // header and tiles; false after the shared refusal, and the form closes when shown.
    bool AdmitDashboard(const QString& viewKey);

    // Tiles are numbered 1 to 8.
    QLabel* TileValue(int n) const { return m_values.at(n - 1); }
    QLabel* TileSub(int n) const { return m_subs.at(n - 1); }
    // Tiles 1 and 2 (the day's receipts and payments with their number), the number of
    // pending cheques in tile 4 and the month's receipts and payments in tiles 5 and 6.
    void ShowCashTiles(const mdlDashboard::CashFigures& cash);
    static void SetTextColor(QWidget* control, const QColor& color);
    static QFont Font(double points, bool bold);

    // REFRESH and F5.
    virtual void Refresh() = 0;

private:
    QGroupBox* m_container = nullptr;
    QVBoxLayout* m_body = nullptr;
    QGroupBox* m_header = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_line = nullptr;
    std::array<QColor, kTiles> m_valueColors;
    std::array<QGroupBox*, kTiles> m_cards{};
    std::array<QLabel*, kTiles> m_titles{};
    std::array<QLabel*, kTiles> m_values{};
    std::array<QLabel*, kTiles> m_subs{};
};
