#pragma once
// The base of the per-product editors (units, variants, free-issue rules, substitutes):
// a modal dialog handed its product through the properties mProductID and mProductName
// before it is shown, with the title band, the product header and "Change Product (F9)".
// Esc closes, F1 opens the help above the dialog, so the form underneath stays open.
#include <QDialog>
#include <QString>
#include <functional>

class QKeyEvent;
class QLabel;
class QTreeWidget;
class QVBoxLayout;

class frmProductEditor : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int mProductID MEMBER mProductID)
    Q_PROPERTY(QString mProductName MEMBER mProductName)

protected:
    struct Setup {
        const char* formName;
        QString caption;
        QString title;
        QString subtitle;         // empty: none
        QString helpTopic;
        bool closesWithoutProduct; // "No product selected." and the dialog closes
        bool headerShowsId;        // "Product: name (ID n)"
    };
    frmProductEditor(const Setup& setup, QWidget* parent);

    // The layout under the product band, for the editor's own controls.
    QVBoxLayout* Page() const { return m_page; }
    // Fills the editor's list for the current product.
    virtual void LoadList() = 0;
    // The editor's own keys; true when taken.
    virtual bool HandleKey(QKeyEvent* event);
    // The keys of the editors with one entry area: F4 and Ctrl+S save, F5 reloads the list,
    // Delete removes the list's selected row (wherever the focus is), Enter moves on.
    bool HandleEntryKeys(QKeyEvent* event, const QTreeWidget* list, const std::function<void()>& save,
                         const std::function<void()>& remove);
    // Another product for the editor: picked, then the list reloaded.
    void ChangeProduct();
    // What the editor resets when it takes another product, before the list reloads.
    virtual void ProductChanged();

    void showEvent(QShowEvent* event) override;

    int mProductID = 0;
    QString mProductName;

private:
    Setup m_setup;
    QLabel* m_header = nullptr;
    QVBoxLayout* m_page = nullptr;
    bool m_loaded = false;
};
