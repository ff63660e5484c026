#pragma once
// The portal payments of the tenant's parties awaiting verification: staff verify one into
// the party's receipt or reject it.
#include <QGroupBox>

class QTreeWidget;

class fraPortalPayments : public QGroupBox {
    Q_OBJECT
public:
    explicit fraPortalPayments(QWidget* parent = nullptr);
    void LoadPayments();

private:
    // The id of the chosen payment; 0 after asking for one.
    int ChosenPayment() const;
    void VerifyPayment();
    void RejectPayment();

    QTreeWidget* lvwPayments = nullptr;
};
