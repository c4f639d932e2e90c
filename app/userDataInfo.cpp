#include "app/userDataInfo.h"

namespace {
userDataInfo* s_instance = nullptr;
}

userDataInfo* userDataInfo::getInstance() {
    if (!s_instance) s_instance = new userDataInfo();
    return s_instance;
}

void userDataInfo::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}
