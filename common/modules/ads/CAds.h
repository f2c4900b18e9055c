#pragma once
// The ads module's contract: requests in (interstitial, rewarded video, banner), availability
// and ad events out, and AdsIsPlaying while a full-screen ad is on screen. The contract owns
// every member for its whole life, so subscribers stay connected across the module's
// disablement and re-enablement.

#include <functional>

#include "common/modules/Contract.h"

namespace Quillon::Common::Modules::Ads {

class AdsManager;

class CAds : public Contract<CAds> {
public:
    using RewardCallback = std::function<void(bool rewarded)>;

    // In.
    Engine::Rx::ReactiveCommand<> TryShowInterstitial;
    Engine::Rx::ReactiveCommand<> TryShowRewarded;
    // Told once whether the video rewarded; never told when the request is not allowed.
    Engine::Rx::ReactiveCommand<RewardCallback> TryShowRewardedWithCallback;
    Engine::Rx::ReactiveCommand<> TryShowBanner;
    Engine::Rx::ReactiveCommand<> HideBanner;
    Engine::Rx::ReactiveProperty<bool> AdsEnabled{true};  // master switch for show and hide requests
    Engine::Rx::ReactiveCommand<> ForceLoadAds;

    // Out.
    Engine::Rx::ReactiveProperty<bool> CanShowInterstitial{false};
    Engine::Rx::ReactiveProperty<bool> CanShowRewarded{false};
    Engine::Rx::ReactiveProperty<bool> CanShowBanner{false};
    Engine::Rx::ReactiveProperty<bool> BannerIsShown{false};
    Engine::Rx::ReactiveCommand<> OnInterstitialAdShown;
    Engine::Rx::ReactiveCommand<> OnInterstitialAdClosed;
    Engine::Rx::ReactiveCommand<> OnRewardedAdShown;
    Engine::Rx::ReactiveCommand<bool> OnRewardedAdClosed;
    const Engine::Rx::IReadOnlyReactiveProperty<bool>& AdsIsPlaying() const { return _adsIsPlaying; }

private:
    friend class AdsManager;
    Engine::Rx::ReactiveProperty<bool> _adsIsPlaying{false};
};

}  // namespace Quillon::Common::Modules::Ads
