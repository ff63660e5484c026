/*
 * Fills the shared search dialog with parties of one type and hands back the id and name of the
 * chosen one. LoadForType has to run before the dialog is of use, because it fixes the type,
 * builds the columns and runs the first search. From then on the base class drives the work: its
 * Refresh calls RunSearch for the rows, and its Select calls TakeRow for the result.
 */
#include "frmPartySearch.h"
#include "widgets/FormRegistry.h"
#include <QTreeWidget>

VORN_REGISTER_FORM(frmPartySearch);

namespace {

QString PartySearchCaption(mdlPickSearch::PartyType type)
{
    switch (type) {
    case mdlPickSearch::PartyType::Customer:
        return QStringLiteral("Search Customer");
    case mdlPickSearch::PartyType::Supplier:
        return QStringLiteral("Search Supplier");
    case mdlPickSearch::PartyType::Salesman:
        return QStringLiteral("Search Salesman / Staff");
    case mdlPickSearch::PartyType::Agent:
        return QStringLiteral("Search Agent");
    case mdlPickSearch::PartyType::Any:
        break;
    }
    return QStringLiteral("Search Party");
}

bool PartyShowsBalance(mdlPickSearch::PartyType type)
{
    return type == mdlPickSearch::PartyType::Customer || type == mdlPickSearch::PartyType::Supplier;
}

bool PartyShowsEmail(mdlPickSearch::PartyType type)
{
    return type == mdlPickSearch::PartyType::Salesman || type == mdlPickSearch::PartyType::Agent;
}

} // namespace

frmPartySearch::frmPartySearch(QWidget* parent)
    : frmPickSearch("frmPartySearch", QStringLiteral("Type to filter | Up/Down to navigate | Enter to select | Esc to cancel"),
                    nullptr, parent)
{
    m_pageKeys = true;
    setWindowTitle(PartySearchCaption(m_type));
}

void frmPartySearch::LoadForType(const QString& partyType)
{
    mPartyType = partyType.toUpper();
    m_type = mdlPickSearch::PartyTypeOf(mPartyType);
    // Drops the last choice, so a dialog used again and left without choosing does not hand back
    // the previous party.
    m_selectedID = 0;
    m_selectedName.clear();
    if (!m_loaded) {
        m_loaded = true;
        // The columns depend on m_type, so the type must be set above. A customer gets Name,
        // Phone, Address, Balance and Code; an agent gets Name, Phone, Email and Code.
        QList<Column> columns{{QStringLiteral("Name"), m_type == mdlPickSearch::PartyType::Supplier ? 260 : 220},
                              {QStringLiteral("Phone"), 110}};
        if (PartyShowsBalance(m_type))
            columns << Column{QStringLiteral("Address"), 180} << Column{QStringLiteral("Balance"), 100, true}
                    << Column{QStringLiteral("Code"), 90};
        else if (PartyShowsEmail(m_type))
            columns << Column{QStringLiteral("Email"), 180} << Column{QStringLiteral("Code"), 90};
        SetColumns(columns);
        Refresh();
    }
    setWindowTitle(PartySearchCaption(m_type));
}

void frmPartySearch::RunSearch(const QString& text)
{
    ClearRows();
    for (const mdlPickSearch::PartyRow& row : mdlPickSearch::FindParties(m_type, text)) {
        // The texts go in by position and follow the column order laid out in LoadForType; type
        // Any fills just the name and phone.
        QStringList texts{row.name, row.phone};
        if (PartyShowsBalance(m_type))
            texts << row.address << row.balance.Format() << row.code;
        else if (PartyShowsEmail(m_type))
            texts << row.email << row.code;
        // The id travels unseen on the first column, where TakeRow reads it back.
        AddRow(texts)->setData(0, Qt::UserRole, row.id);
    }
}

void frmPartySearch::TakeRow(const QTreeWidgetItem* item)
{
    m_selectedID = item->data(0, Qt::UserRole).toInt();
    m_selectedName = item->text(0);
}

QString frmPartySearch::EmptyListWarning() const
{
    return QStringLiteral("No results. Type to search.");
}
