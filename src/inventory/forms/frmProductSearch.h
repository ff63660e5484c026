#pragma once
// Picks one active product of the tenant by code, name or barcode, optionally within one
// category; gives its id, code, name, sales price and tax rate.
#include "core/db/Currency.h"
#include "frmPickSearch.h"

class QComboBox;

class frmProductSearch : public frmPickSearch {
    Q_OBJECT
    Q_PROPERTY(QString SelectedCode READ SelectedCode)
    Q_PROPERTY(Currency SelectedPrice READ SelectedPrice)
    Q_PROPERTY(double SelectedTaxRate READ SelectedTaxRate)
public:
    explicit frmProductSearch(QWidget* parent = nullptr);
    QString SelectedCode() const { return m_selectedCode; }
    Currency SelectedPrice() const { return m_selectedPrice; }
    double SelectedTaxRate() const { return m_selectedTaxRate; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RunSearch(const QString& text) override;
    void TakeRow(const QTreeWidgetItem* item) override;

    QComboBox* cboCategoryFilter = nullptr;
    QString m_selectedCode;
    Currency m_selectedPrice;
    double m_selectedTaxRate = 0;
    bool m_loaded = false;
};
