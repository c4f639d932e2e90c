#include "lobby/CustomButton.h"

void CustomButton::changeScene() {}
