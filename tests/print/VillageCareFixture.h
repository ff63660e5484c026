#pragma once
// A Village Care family of the signed-in tenant: area North, no street, token T-007,
// its head (Abdul Rahman), his wife and an elder daughter entered before her brother.
#include "DocumentPrintFixture.h"

class VillageCareTest : public DocumentPrintTest {
protected:
    void SetUp() override;

    int AddMember(const char* name, const char* gender, const QVariant& dob, int isHead = 0,
                  const QVariant& isActive = 1, int family = 0) const;
    // A family of another tenant with one member; returns the member.
    int ForeignMember() const;

    int area = 0;
    int family = 0;
    int head = 0;
    int wife = 0;
    int daughter = 0;
    int son = 0;
};
