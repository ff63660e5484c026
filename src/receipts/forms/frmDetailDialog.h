#pragma once
// The shared parts of the card and cheque detail dialogs: the heading band, one row per
// field with its label, OK and CANCEL, Enter moving on and typed letters in capitals
// (remarks keep their case). The dialogs hand their details back through the buffer
// of mdlPaymentDetail.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDetailDialog : public QDialog {
    Q_OBJECT
protected:
    frmDetailDialog(const QString& formName, const QString& caption, const QString& heading, QWidget* parent);

    QLineEdit* AddTextBox(const char* name, const QString& label);
    QComboBox* AddComboBox(const char* name, const QString& label);
    void AddField(QWidget* control, const QString& label);
    // The tenant's active bank methods by name, none selected.
    QComboBox* AddBankBox(const QString& label);
    // The shared look, once the fields are there.
    void Finish();

    // An input check: unless `ok`, shows `message`, focuses `control` and answers false.
    static bool Require(bool ok, const QString& message, QWidget* control);

    virtual void Confirm() = 0;

private:
    QLabel* m_caption = nullptr;
    QGroupBox* m_main = nullptr;
    QFormLayout* m_fields = nullptr;
};

namespace PaymentDetailPrompt {

// Shows the card or cheque dialog a method type needs (CARD, CHEQUE; any case) after
// clearing the buffer. True when that dialog was confirmed; false when it was cancelled
// or the type needs no details.
bool AskDetails(const QString& methodType, QWidget* owner = nullptr);

// For screens that ask by method: false for an id of 0 or less; for a CARD or CHEQUE
// method whether its dialog was confirmed; true for every other method.
bool ShowPaymentMethodDetails(int paymentMethodId, QWidget* owner = nullptr);

} // namespace PaymentDetailPrompt
