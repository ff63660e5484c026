#pragma once
// The tenant's active products with their automatic price-update rules; "Edit
// Settings..." opens frmProductPriceSettings on the product clicked last.
#include "frmProductRuleManager.h"

class frmProductPriceSettingsManager : public frmProductRuleManager {
    Q_OBJECT
public:
    explicit frmProductPriceSettingsManager(QWidget* parent = nullptr);
};
