#pragma once
// The tenant's active products with their fixed-margin rule; "Set Margin..." opens
// frmProductMargin on the product clicked last.
#include "frmProductRuleManager.h"

class frmProductMarginManager : public frmProductRuleManager {
    Q_OBJECT
public:
    explicit frmProductMarginManager(QWidget* parent = nullptr);
};
