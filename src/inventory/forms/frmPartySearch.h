#pragma once
// Picks one active party of the tenant: customers, suppliers, salesmen or agents by the
// type given to LoadForType, any party otherwise.
#include "frmPickSearch.h"
#include "inventory/mdlPickSearch.h"

class frmPartySearch : public frmPickSearch {
    Q_OBJECT
public:
    explicit frmPartySearch(QWidget* parent = nullptr);
    // The first call lists the parties; a later one changes only the type and the caption.
    Q_INVOKABLE void LoadForType(const QString& partyType);

private:
    void RunSearch(const QString& text) override;
    void TakeRow(const QTreeWidgetItem* item) override;
    QString EmptyListWarning() const override;

    QString mPartyType;
    mdlPickSearch::PartyType m_type = mdlPickSearch::PartyType::Any;
    bool m_loaded = false;
};
