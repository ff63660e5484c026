#pragma once
// The product master's read-only detail panels: seven tab buttons over one list that
// shows the loaded product's units, variants, customer prices, quantity breaks,
// barcodes, stock rows or batches.
#include <QGroupBox>

class QLabel;
class QTreeWidget;

class fraProductPanels : public QGroupBox {
    Q_OBJECT
public:
    explicit fraProductPanels(QWidget* parent = nullptr);

    // The product whose panels the tab buttons show (0: none saved).
    void SetProduct(int productID) { m_productID = productID; }
    void ShowInlineTab(const QString& tabKey);

private:
    int m_productID = 0;
    QTreeWidget* lvInline = nullptr;
    QLabel* lblInlineStatus = nullptr;
};
