#include "app/GameApplication.h"

bool GameApplication::applicationDidFinishLaunching() {
    return true;
}

void GameApplication::applicationDidEnterBackground() {}

void GameApplication::applicationWillEnterForeground() {}
