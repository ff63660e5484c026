#pragma once
// Makes another tenant current for the statements of one block and puts the
// caller's back on leaving it, whatever happened in between.
#include "core/base/Session.h"

class ScopedTenant {
public:
    explicit ScopedTenant(int tenantId) : m_saved(gTenantID) { gTenantID = tenantId; }
    ~ScopedTenant() { gTenantID = m_saved; }
    ScopedTenant(const ScopedTenant&) = delete;
    ScopedTenant& operator=(const ScopedTenant&) = delete;

private:
    int m_saved;
};
