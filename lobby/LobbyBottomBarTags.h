#pragma once

// The lobby bottom bar's buttons and labels, each under its tag on the bar's menu.
const int LOBBY_PIGGY_ITEM_TAG = 2206;
const int PIGGY_BUTTON_TAG = LOBBY_PIGGY_ITEM_TAG;
const int HOURLY_BUTTON_TAG = 2216;
const int FACEBOOK_BUTTON_TAG = 2218;
const int DAILY_CHALLENGE_BUTTON_TAG = 2231;
const int FREE_COINS_BUTTON_TAG = 2236;
const int BUYER_WHEEL_BUTTON_TAG = 2241;
const int MEGA_BONUS_BUTTON_TAG = 2255;
const int MEGA_LOTTO_BUTTON_TAG = 2806;
const int HOURLY_LABEL_TAG = 2256;
const int HOURLY_COUNTDOWN_TAG = HOURLY_LABEL_TAG;
const int HOURLY_READY_TAG = 2257;
const int CHALLENGE_BADGE_TAG = 2258;
const int BOTTOM_PANEL_TAG = 2230;
const int LOBBY_PAGE_CLOSE_TAG = 2202;
// The features the bar opens, each a child of the lobby.
const int PIGGY_BANK_LAYER_TAG = 2615;
const int DAILY_CHALLENGE_LAYER_TAG = 2616;
const int MEGA_BONUS_LAYER_TAG = 2617;
const int MEGA_LOTTO_LAYER_TAG = 2626;
const int BUYER_WHEEL_LAYER_TAG = 2345;
