#pragma once

// Tags of the layer that a running scene holds: code throughout the game branches on them.
const int LOBBY_LAYER_TAG = 1101;
const int MACHINE_LAYER_TAG = 1102;
