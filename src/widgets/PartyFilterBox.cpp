/*
 * Joins a read-only text box with two buttons and keeps the party id and the shown name in step.
 * Pick asks the search for a party and passes it to Choose, while Clear and SetPartyType return to
 * id 0 and the all-parties text.
 */
#include "widgets/PartyFilterBox.h"
#include "widgets/NamedControls.h"
#include "widgets/SearchPickers.h"
#include "widgets/Twips.h"
#include <QEvent>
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
    m_box->installEventFilter(this);
    FitBox();
    connect(cmdSelect, &QPushButton::clicked, this, &PartyFilterBox::Pick);
    connect(cmdClear, &QPushButton::clicked, this, &PartyFilterBox::Clear);
}

bool PartyFilterBox::eventFilter(QObject* watched, QEvent* event)
{
    // A wider font needs a wider box, so the minimum width is worked out again on each font
    // change.
    if (watched == m_box && event->type() == QEvent::FontChange)
        FitBox();
    return QWidget::eventFilter(watched, event);
}

void PartyFilterBox::FitBox()
{
    constexpr int kNameLetters = 24;
    constexpr int kFrame = 14; // the frame and the style's text margins, both sides
    const QFontMetrics metrics = m_box->fontMetrics();
    // The wider text wins: with an average letter of 7 pixels, 24 letters take 168, so a shorter
    // all-parties text gives a minimum of 182.
    m_box->setMinimumWidth(qMax(metrics.horizontalAdvance(m_allParties), kNameLetters * metrics.averageCharWidth())
                           + kFrame);
}

void PartyFilterBox::Pick()
{
    QString name;
    const int id = SearchPickers::PickParty(m_partyType, &name);
    // Without a party picked, the earlier choice stays.
    if (id > 0)
        Choose(id, name);
}

void PartyFilterBox::Choose(int partyId, const QString& name)
{
    m_partyId = partyId;
    m_box->setText(name);
}

void PartyFilterBox::SetPartyType(const QString& partyType)
{
    m_partyType = partyType;
    // The id held belongs to the old kind of party, so it must not outlive the change.
    Clear();
}

void PartyFilterBox::Clear()
{
    m_partyId = 0;
    m_box->setText(m_allParties);
}
