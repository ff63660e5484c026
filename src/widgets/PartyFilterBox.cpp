#include "widgets/PartyFilterBox.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/Twips.h"
#include <QHBoxLayout>

using namespace NamedControls;

PartyFilterBox::PartyFilterBox(QWidget* parent, const char* boxName, const QString& partyType,
                               const QString& allParties)
    : QWidget(parent), m_partyType(partyType), m_allParties(allParties)
{
    m_box = MakeTextBox(this, boxName);
    m_box->setReadOnly(true);
    m_box->setText(allParties);
    auto* cmdSelect = MakeButton(this, "cmdSelectCustomer", QStringLiteral("..."));
    cmdSelect->setMaximumWidth(Twips::ToPx(450));
    auto* cmdClear = MakeButton(this, "cmdClearFilter", QStringLiteral("Clear"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_box, 1);
    row->addWidget(cmdSelect);
    row->addWidget(cmdClear);
    setFocusProxy(m_box);
    connect(cmdSelect, &QPushButton::clicked, this, &PartyFilterBox::Pick);
    connect(cmdClear, &QPushButton::clicked, this, &PartyFilterBox::Clear);
}

void PartyFilterBox::Pick()
{
    QString name;
    const int id = SearchPickers::PickParty(m_partyType, &name);
    if (id <= 0)
        return;
    m_partyId = id;
    m_box->setText(name);
}

void PartyFilterBox::Clear()
{
    m_partyId = 0;
    m_box->setText(m_allParties);
}
