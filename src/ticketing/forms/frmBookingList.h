#pragma once
// The base of the hotel, car and service booking lists: period, customer and search
// filters, the list of lines, and Open Invoice, Edit Line (DRAFT invoices only, with
// TICKET_INVOICE_EDIT), Delete Line (through the engine) and Close. F5 reloads, Esc closes,
// F4 in the customer box searches, a double-click edits.
#include "ticketing/mdlBookingList.h"
#include "widgets/GuardedForm.h"
#include <optional>

class QBoxLayout;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTreeView;

class frmBookingList : public GuardedForm {
    Q_OBJECT
protected:
    frmBookingList(const mdlBookingList::Design& design, QWidget* parent);

private:
    struct Selected {
        int itemId = 0;
        int invoiceId = 0;
    };
    void BuildFilters(QWidget* band);
    void BuildButtons(QWidget* parent, QBoxLayout* layout);
    void LoadList();
    std::optional<Selected> GetSelectedIDs() const;
    void EditLine();
    void DeleteLine();
    void OpenInvoice();

    const mdlBookingList::Design& m_design;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_customer = nullptr;
    QLineEdit* m_search = nullptr;
    QTreeView* m_list = nullptr;
    RowsOnDemand<mdlBookingList::Row> m_rows; // what the list shows, row for row
};
