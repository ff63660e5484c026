#pragma once
// The cashier's counter: bound to an open terminal of the branch (and to an open shift when
// the tenant's POS configuration asks for one), the cart filled by scan or search, its
// lines changed, and the running totals with what the rules add. Tendering and the other
// commands run through frmPOSMainTenders and frmPOSMainCommands on the screen's sale state.
#include "widgets/GuardedForm.h"
#include "pos/forms/frmPOSMainState.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmPOSMain : public GuardedForm {
    Q_OBJECT
public:
    explicit frmPOSMain(QWidget* parent = nullptr);
    ~frmPOSMain() override;

    POSSaleState& State() { return m_state; }
    void RefreshCartList();
    void RefreshTotals();
    void RefreshCustomerLabel();
    void ShowSalesman(const QString& name);
    void ShowNote(const QString& note);
    void FocusScan();
    // Closes without asking: the shift was closed.
    void CloseAfterShift();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* BuildLeftPanel(QWidget* parent);
    QWidget* BuildRightPanel(QWidget* parent);
    bool StartUp();
    bool ChooseTerminal();
    bool OpeningPrompt();
    bool EnsureShift();
    bool OnKey(QKeyEvent* event);
    void ScanAndAdd();
    void SearchProduct();
    void AddPickedProduct(int productID, const Currency& price, double taxRate);
    int SelectedIndex() const;
    void ChangeQuantity(int step);
    void RemoveItem();
    void ApplyDiscount();
    void ClearCartCommand();

    POSSaleState m_state;
    QLineEdit* txtScan = nullptr;
    QTreeWidget* lvCart = nullptr;
    QLabel* lblSubTotalValue = nullptr;
    QLabel* lblDiscValue = nullptr;
    QLabel* lblTaxValue = nullptr;
    QLabel* lblTotalValue = nullptr;
    QLabel* lblPOSMargin = nullptr;
    QLabel* lblPOSEngineNote = nullptr;
    QLabel* lblCustomer = nullptr;
    QLabel* lblProductStrip = nullptr;
    QLabel* lblSalesmanPOS = nullptr;
    QLabel* lblTerminalInfo = nullptr;
    QLabel* lblOperator = nullptr;
    QLabel* lblItemCount = nullptr;
};
