#pragma once
// The base of the sales rule screens: a caption band, the rule list and an editor frame
// with Add, Update, Delete and Clear. A click on a row loads the stored rule into the
// editor; Add always inserts; Update and Delete act on the loaded rule; the list is read
// again after every change. Screens only build their fields and talk to their module.
#include "inventory/mdlListRows.h"
#include "sales/mdlSalesRuleStore.h"
#include "widgets/GuardedForm.h"
#include "widgets/HeaderBand.h"
#include "widgets/ValidityBoxes.h"
#include <optional>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLineEdit;
class QTreeWidget;

// The commission screens' green band, a shade darker than RGB(102, 153, 51) so that its
// white title reads (4.5:1 and more).
inline const QColor kCommissionBand(76, 115, 38);

class frmSalesRuleScreen : public GuardedForm {
    Q_OBJECT
public:
    struct Design {
        QString formName;
        QString caption;
        QString title;
        QString sub;
        HeaderBand::Look band;
        QString editCaption;
        QColor editBackground;
        bool listFirst = false;   // the list above the editor
        QString selectFirst;      // Update with no rule loaded
        bool deleteSaysSelect = true; // Delete with no rule loaded says selectFirst, else does nothing
        QString deleteQuestion;
        QString helpTopic;        // F1; empty: none
    };

protected:
    frmSalesRuleScreen(const Design& design, QWidget* parent);

    // The frame the screen's fields go into, and the grid it lays them out in.
    QGroupBox* EditFrame() const { return fraEdit; }
    QGridLayout* FieldGrid() const { return m_fields; }
    // A caption and its control (and a button beside it) in a column of fields.
    struct Field {
        const char* labelName;
        const char* caption;
        QWidget* control;
        QWidget* beside = nullptr;
    };
    // Two columns of fields from the first row; the next free row.
    int LayOutFieldColumns(const QList<Field>& left, const QList<Field>& right);
    // "Valid From:", "Valid To:" and "No expiry" on one row.
    void LayOutValidityRow(const ValidityBoxes& validity, int row);
    // Lays out the list, the buttons and Close, then clears the editor and fills the list.
    void Finish(const QList<mdlListRows::Column>& columns);
    int LoadedId() const { return m_loadedId; }
    // The party or product picked, its name (a product's "code - name") put in `box`; 0
    // when cancelled, and `box` keeps its text.
    static int PickPartyInto(QLineEdit* box);
    static int PickProductInto(QLineEdit* box);
    // Selects the first entry of that text, ignoring case; no match keeps the selection.
    static void SetComboByText(QComboBox* combo, const QString& text);

    virtual bool ListRules(QList<mdlSalesRuleStore::ListRow>* rows, QString* error) = 0;
    // Shows the stored rule; false when it is no longer there.
    virtual bool ShowRule(int id) = 0;
    // The new id, or 0 with the refusal in `message`.
    virtual int AddRule(QString* message) = 0;
    virtual bool UpdateRule(int id, QString* message) = 0;
    virtual bool DeleteRule(int id, QString* message) = 0;
    // Empties the fields to their opening state.
    virtual void ClearFields() = 0;

    void LoadRules();

private:
    bool HandleRuleKey(QKeyEvent* event);
    void TakeRow();
    void AddClicked();
    void UpdateClicked();
    void DeleteClicked();
    void ClearEditor();

    Design m_design;
    int m_loadedId = 0;
    QGroupBox* fraEdit = nullptr;
    QGridLayout* m_fields = nullptr;
    QTreeWidget* lvRules = nullptr;
    QList<mdlListRows::Column> m_columns;
};

// What a rule screen asks of its module.
template <typename Record>
struct SalesRuleModule {
    QList<mdlListRows::Column> (*columns)();
    bool (*list)(QList<mdlSalesRuleStore::ListRow>* rows, QString* error);
    std::optional<Record> (*load)(int id);
    int (*add)(const Record& record, QString* message);
    bool (*update)(int id, const Record& record, QString* message);
    bool (*remove)(int id, QString* message);
};

// A rule screen whose editor holds one `Record`: the screen only reads and shows it.
template <typename Record>
class SalesRuleEditor : public frmSalesRuleScreen {
protected:
    SalesRuleEditor(const Design& design, const SalesRuleModule<Record>& module, QWidget* parent)
        : frmSalesRuleScreen(design, parent), m_module(module)
    {
    }
    void Finish() { frmSalesRuleScreen::Finish(m_module.columns()); }

    // The editor's record; nothing, with `message`, when a box cannot be read.
    virtual std::optional<Record> ReadEditor(QString* message) const = 0;
    virtual void ShowEditor(const Record& record) = 0;

    bool ListRules(QList<mdlSalesRuleStore::ListRow>* rows, QString* error) override { return m_module.list(rows, error); }
    bool ShowRule(int id) override
    {
        const std::optional<Record> record = m_module.load(id);
        if (record)
            ShowEditor(*record);
        return record.has_value();
    }
    int AddRule(QString* message) override
    {
        const std::optional<Record> record = ReadEditor(message);
        return record ? m_module.add(*record, message) : 0;
    }
    bool UpdateRule(int id, QString* message) override
    {
        const std::optional<Record> record = ReadEditor(message);
        return record && m_module.update(id, *record, message);
    }
    bool DeleteRule(int id, QString* message) override { return m_module.remove(id, message); }
    void ClearFields() override { ShowEditor(Record{}); }

private:
    SalesRuleModule<Record> m_module;
};
