#pragma once
// Journal voucher entry: a header and any number of lines, each debiting or crediting
// one account, kept in memory with running totals until SAVE hands the whole voucher
// to mdlVoucher, which numbers, checks and posts it. Saved vouchers are not shown here.
#include "books/mdlVoucher.h"
#include "widgets/GuardedForm.h"
#include "widgets/RecordCommands.h"

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmJournalVoucher : public GuardedForm, public RecordCommands {
    Q_OBJECT
public:
    explicit frmJournalVoucher(QWidget* parent = nullptr);

    void SaveRecord() override;
    void NewRecord() override;

private:
    QWidget* BuildHeader(QWidget* parent);
    QWidget* BuildLineEntry(QWidget* parent);
    QWidget* BuildLines(QWidget* parent);
    void InstallKeys();
    bool OnPreviewKey(QKeyEvent* event);
    void LoadAccounts();
    void AddLine();
    void RemoveLine();
    void RebuildList();
    void RefreshTotals();
    // The amount of a box, or false after "Enter a valid amount" with the box focused.
    bool ReadBox(QLineEdit* box, Currency* amount);

    QList<mdlVoucher::JournalLine> m_lines;
    QLineEdit* txtVoucherNo = nullptr;
    QDateEdit* dtpDate = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtNarration = nullptr;
    QComboBox* cmbAccount = nullptr;
    QLineEdit* txtDr = nullptr;
    QLineEdit* txtCr = nullptr;
    QLineEdit* txtLineNarration = nullptr;
    QPushButton* cmdAddLine = nullptr;
    QTreeWidget* lvwLines = nullptr;
    QPushButton* cmdRemoveLine = nullptr;
    QLabel* lblTotalDr = nullptr;
    QLabel* lblTotalCr = nullptr;
    QLabel* lblBalance = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdCancel = nullptr;
};
