#pragma once

#include "platform/core/enum.h"

// The enumerations of the saved player. Their numbers are stored.
namespace snug {

// Equiped is in the house and Have is put away; a New pet is a gift that has not been opened.
// OnShop and Locked are for cards that show what the player does not own.
SNUG_ENUM(ItemState, OnShop, Have, Equiped, Locked, New);

SNUG_ENUM(RewardState, None, Ready, Received);

SNUG_ENUM(CardFrameType, Coin, Diamond, Item, Pet, Xp);

SNUG_ENUM(PriceType, Money, Coin, Diamond, Happy);

SNUG_ENUM(TutorialType, Intro, OpenChest, UpgradeCard, FreeChest, Camp, UpgradeItem, Trophy, NewMap,
          NewHardMode, Boss, Event, Endless, Naga, LevelUp);

// The badges of the home screen's tabs.
SNUG_ENUM(NotificationType, Shop, Pet, Item, Inventory, Achivement, Game);

constexpr bool IsOwned(ItemState state) {
    return state == ItemState::Have || state == ItemState::Equiped;
}

}  // namespace snug
