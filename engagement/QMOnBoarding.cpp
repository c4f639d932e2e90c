#include "engagement/QMOnBoarding.h"

namespace {
QMOnBoarding* s_instance = nullptr;
}

QMOnBoarding* QMOnBoarding::getInstance() {
    if (!s_instance) s_instance = new QMOnBoarding();
    return s_instance;
}

void QMOnBoarding::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void QMOnBoarding::initiateVariables(engine::ValueMap) {}
