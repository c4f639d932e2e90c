#pragma once

#include "store/IAPHandler.h"
#include "store/PurchaseDetails.h"
#include "tests/support/PopUpsTestBase.h"

namespace testing_support {

// The popups' setting with the purchase handler and record made afresh for each test.
class StorePopUpsTestBase : public PopUpsTestBase {
  protected:
    void TearDown() override {
        IAPHandler::destroyInstance();
        PurchaseDetails::destroyInstance();
        PopUpsTestBase::TearDown();
    }
};

}  // namespace testing_support
