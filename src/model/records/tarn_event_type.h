#pragma once

#include "platform/core/enum.h"

namespace snug {

// The analytics events. They travel by name, so each keeps its spelling.
SNUG_ENUM(TarnEventType, OpenExternalLink = 4, VideoAdLoaded, VideoAdStarted, VideoAdOpened,
          VideoAdClosed, VideoAdRewarded, VideoAdFailtoLoaded, InterstitialAdLoaded,
          InterstitialAdShow, InterstitialAdOpened, InterstitialAdClosed,
          InterstitialAdFailtoLoaded, BannerAdLoaded, BannerAdShow, BannerAdClosed, BannerAdOpened,
          OpenApplication, QuitApplication, OpenCreateUserProfile, CancelCreateUserProfile,
          CreateUserProfileFailed, CreateUserProfileSuccesful, UpdateUserData, OpenLogin,
          LoginFailed, LoginSuccessful, AddCharacter, EquipItem, UseItem, OpenScreen, ClickObject,
          OpenStore, OpenStoreCategory, SearchItem, OpenItem, CheckOutItem, ConfirmPaymentItem,
          CancelPaymentItem, OpenIAPWindow, CloseIAPWindow, CheckoutIAPWindow, Quest, Tutorial = 48,
          LevelUp, CollectedCoin, CollectedDiamond, UserAction, PetAction, BuyPet, BuyItem,
          RewardItem, UserActionSuccess, WinMatch, LoseMatch, WinArena, UpgradeCard, UpgradeItem,
          OpenChest, VideoAdRequest, InterstitialAdRequest, FirstIAPAction,
          ConfirmPaymentItemCancelled, ArenaUp);

}  // namespace snug
