#pragma once
// A service line of a ticket invoice (visa, insurance, tour ...): its cost, validity and
// selling price.
#include "frmBookingLineBase.h"

class frmServiceLineEntry : public frmBookingLineBase {
    Q_OBJECT
public:
    explicit frmServiceLineEntry(QWidget* parent = nullptr);

protected:
    void LoadMasters(int selectID) override;
    void MasterChosen(int serviceTypeID) override;
    int AddMaster() override;
    void ShowItem(const db::Recordset& row) override;
    void Recalc() override;
    bool CheckEntry() override;
    bool SaveItem(const Currency& fee, const Currency& discount, int& itemID, QString& message) override;

private:
    static Currency DefaultPrice(int serviceTypeID);

    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtReference = nullptr;
    QDateEdit* dtpValidFrom = nullptr;
    QDateEdit* dtpValidTo = nullptr;
    QLineEdit* txtSupplierCost = nullptr;
};
