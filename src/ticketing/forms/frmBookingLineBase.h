#pragma once
// What the hotel, car and service line dialogs of a ticket invoice share: the master and
// supplier lists with their placeholders and quick adds, the loading of the line by its
// kind, the live profit, and the save with its rights and invoice state. The caller sets
// `invoiceID` (a new line) or `EditItemID` (an edit), shows the dialog modally and reads
// `SavedItemID` afterwards: above 0 when a line was saved.
#include "core/db/Currency.h"
#include "core/db/Recordset.h"
#include <QDialog>
#include <QList>
#include <QPair>
#include <optional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class frmBookingLineBase : public QDialog {
    Q_OBJECT
public:
    int EditItemID = 0;
    int invoiceID = 0;
    int SavedItemID = 0;

protected:
    struct Texts {
        QString itemType;       // HOTEL, CAR, SERVICE
        QString newCaption;     // " Hotel Booking Line"
        QString editCaption;    // " Edit Hotel Booking"
        QString title;          // "HOTEL BOOKING"
        QString subtitle;
        QString masterFrame;    // "  HOTEL & SUPPLIER  "
        QString masterLabel;    // "Hotel: *"
        QString masterPlaceholder;
        const char* masterName; // "cmbHotel"
        const char* addName;    // "cmdAddHotel"
        const char* refreshName;
        QString detailsFrame;
        QString saveCaption;    // "SAVE HOTEL LINE"
        QString notFound;       // "Hotel item not found"
        QString loadError;      // "Load hotel item error: "
        QString saved;          // "Hotel line saved."
        QString updated;
    };
    frmBookingLineBase(const QString& formName, const Texts& texts, QWidget* parent);

    // Each kind's own part.
    virtual void LoadMasters(int selectID) = 0;
    virtual void MasterChosen(int masterID) = 0; // not while loading
    virtual int AddMaster() = 0;                 // the quick add; the new id or 0
    virtual void ShowItem(const db::Recordset& row) = 0;
    virtual void Recalc() = 0;
    virtual bool CheckEntry() = 0; // warns and focuses on the first fault
    virtual bool SaveItem(const Currency& fee, const Currency& discount, int& itemID, QString& message) = 0;

    // Builders; the details frame and the pricing frame are laid out as rows of fields.
    QGroupBox* DetailsFrame() const { return m_details; }
    void AddField(QGroupBox* frame, const QString& caption, QWidget* field, QWidget* beside = nullptr);
    QLineEdit* AddAmountBox(QGroupBox* frame, const char* name, const QString& caption);
    QLineEdit* AddCountBox(QGroupBox* frame, const char* name, const QString& caption);
    QLineEdit* AddUpperBox(QGroupBox* frame, const char* name, const QString& caption, int maxLength);
    QDateEdit* AddDateBox(QGroupBox* frame, const char* name, const QString& caption, QWidget* beside = nullptr);
    QLabel* AddShownAmount(QGroupBox* frame, const char* name, const QString& caption, const QString& hint = {});
    // The pricing frame: service fee, discount, selling price and profit; `first` comes
    // before them (the service's supplier cost).
    void BuildPricing(QLineEdit** first = nullptr, const char* firstName = nullptr, const QString& firstCaption = {});
    // Counts of days between two dates go into `count` when the user moves either date.
    void LinkDatesToCount(QDateEdit* from, QDateEdit* to, QLineEdit* count);

    // Fills the master list with `masters` (id and shown text) and selects `selectID`, the
    // placeholder when absent.
    void FillMasters(const QList<QPair<int, QString>>& masters, int selectID);
    static void SelectComboItem(QComboBox* combo, int id);
    int MasterID() const;
    int SupplierID() const;
    bool Loading() const { return m_loading; }

    // A box read for the totals: 0 when it holds no number.
    static Currency ShownAmount(const QLineEdit* box);
    static int ShownCount(const QLineEdit* box);
    // A box that must hold a number: nothing when it is empty or is none.
    static std::optional<Currency> RequiredAmount(const QLineEdit* box);
    // A count of 1 to 32767; 0 otherwise.
    static int ValidCount(const QLineEdit* box);
    static void SetAmount(QLineEdit* box, const Currency& amount);
    void ShowProfit(const Currency& cost);
    // rate × first × second in `label` and the profit beside it; 0 when too large to hold.
    void ShowCostAndProfit(QLabel* label, const Currency& rate, int first, int second);
    bool Refuse(const QString& text, QWidget* focus);

    QComboBox* cmbMaster = nullptr;
    QComboBox* cmbSupplier = nullptr;
    QLineEdit* txtServiceFee = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtSelling = nullptr;
    QLabel* lblProfit = nullptr;

private:
    void showEvent(QShowEvent* event) override;
    void Load();
    void LoadSuppliers(int selectID);
    void LoadItem();
    void AddSupplier();
    void AddMasterClicked();
    void Save();
    bool OnPreviewKey(QKeyEvent* event);

    Texts m_texts;
    bool m_loading = false;
    bool m_loaded = false;
    bool m_itemMissing = false;
    QGroupBox* m_masters = nullptr;
    QGroupBox* m_details = nullptr;
    QGroupBox* m_pricing = nullptr;
};
