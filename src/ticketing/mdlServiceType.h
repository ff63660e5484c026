#pragma once
// The tenant's service types (visas, insurance, tours ...): the rows chosen on the
// service lines of ticket invoices. The services show nothing; the service type screen
// and the invoice entry's quick-add call them.
#include "core/db/Currency.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace mdlServiceType {

inline const QString kDeleteKey = QStringLiteral("SERVICETYPE_DELETE");

// The categories the screen suggests; any other text is kept as typed.
const QStringList& SuggestedCategories();

struct ServiceType {
    int serviceTypeId = 0; // 0: a new type
    QString code;
    QString name;
    QString category;
    QString description;
    Currency defaultPrice;
    bool active = true;
};

// Inserts (SERVICETYPE_CREATE) or updates (SERVICETYPE_EDIT); true with `newId` set. False with `newId` 0 and `error`:
// "Service type name required", "Service type '<name>' already exists",
// "Save service type error: ..." or the text of a type another user deleted meanwhile.
bool SaveServiceType(const ServiceType& type, int* newId, QString* error);
// Refused while ticket lines use the type, without SERVICETYPE_DELETE, or when it is gone.
bool DeleteServiceType(int serviceTypeId, QString* error);

bool ListServiceTypes(const QString& search, bool withInactive, QList<ServiceType>* rows, QString* error);
bool LoadServiceType(int serviceTypeId, ServiceType* type, QString* error);

} // namespace mdlServiceType
