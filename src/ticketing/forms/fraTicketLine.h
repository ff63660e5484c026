#pragma once
// The Ticket tab of the ticket invoice: one air-ticket line with its fare block and the
// live supplier amount, selling price and profit. The invoice form saves what it holds.
#include "core/db/Recordset.h"
#include <QGroupBox>
#include <QVariantMap>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class fraTicketLine : public QGroupBox {
    Q_OBJECT
public:
    explicit fraTicketLine(QWidget* parent);

    // The choice lists at their defaults; airlines, suppliers and agents of the tenant.
    void FillLists();
    // Empties the line for the next one; stock type, issue date, class, type and GDS stay.
    void Clear();
    // Shows a stored line; a stored class, type or GDS the lists lack is shown as stored.
    void ShowLine(const db::Recordset& row);
    // Warns and focuses on the first missing field of a line.
    bool CheckEntry();
    // The line as the ticket line save takes it.
    QVariantMap Fields() const;
    void RecalcFareLabels();

    QPushButton* cmdAddItem = nullptr;
    QPushButton* cmdClearItem = nullptr;
    QPushButton* cmdDeleteLine = nullptr;
    QComboBox* cmbSupplier = nullptr;
    QLineEdit* txtMarketFare = nullptr;
    QLineEdit* txtTax = nullptr;
    QLineEdit* txtDiscount = nullptr;

private:
    void BuildFields();
    // The amount boxes with the line's columns they fill.
    QList<std::pair<QLineEdit*, const char*>> AmountFields() const;
    QGroupBox* BuildFareFrame(const QString& title, const QList<std::pair<const char*, QWidget*>>& rows);
    QLineEdit* AmountBox(const char* name);
    QLabel* FigureLabel(const char* name);

    QLineEdit* txtTicketNo = nullptr;
    QComboBox* cmbStockType = nullptr;
    QComboBox* cmbAirline = nullptr;
    QComboBox* cmbAgent = nullptr;
    QDateEdit* dtpIssueDate = nullptr;
    QDateEdit* dtpTravelDate = nullptr;
    QDateEdit* dtpReturnDate = nullptr;
    QComboBox* cmbTravelClass = nullptr;
    QLineEdit* txtSector = nullptr;
    QComboBox* cmbTicketType = nullptr;
    QLineEdit* txtPNR = nullptr;
    QLineEdit* txtPaxName = nullptr;
    QLineEdit* txtTravelerID = nullptr;
    QComboBox* cmbGDS = nullptr;
    QLineEdit* txtOrigIssue = nullptr;
    QLineEdit* txtTourCode = nullptr;
    QLineEdit* txtPublishedFare = nullptr;
    QLineEdit* txtADMExp = nullptr;
    QLineEdit* txtStdComm = nullptr;
    QLineEdit* txtAgentComm = nullptr;
    QLineEdit* txtServiceFee = nullptr;
    QLineEdit* txtCustomerBonus = nullptr;
    QLineEdit* txtExtraEarning = nullptr;
    QLineEdit* txtCCCharges = nullptr;
    QLabel* lblSupplierAmt = nullptr;
    QLabel* lblSellingPrice = nullptr;
    QLabel* lblProfit = nullptr;
    QList<QLineEdit*> m_amountBoxes;
};
