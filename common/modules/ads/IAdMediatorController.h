#pragma once
// What every ad-network adapter publishes to AdsManager: availabilities, the network's shown
// and closed reports, and the request commands the manager executes. An adapter raises its
// reports and changes on the main thread.

#include "engine/rx/ReactiveCommand.h"
#include "engine/rx/ReactiveProperty.h"

namespace Quillon::Common::Modules::Ads {

class IAdMediatorController {
public:
    virtual ~IAdMediatorController() = default;

    virtual const Engine::Rx::IReadOnlyReactiveProperty<bool>& RewardedVideoIsAvailable() const = 0;
    virtual const Engine::Rx::IReadOnlyReactiveProperty<bool>& InterstitialIsAvailable() const = 0;
    virtual const Engine::Rx::IReadOnlyReactiveProperty<bool>& BannerIsAvailable() const = 0;
    // Reports from the network.
    virtual const Engine::Rx::ReactiveCommand<>& InterstitialAdShown() const = 0;
    virtual const Engine::Rx::ReactiveCommand<>& InterstitialAdClosed() const = 0;
    virtual const Engine::Rx::ReactiveCommand<>& RewardedAdShown() const = 0;
    virtual const Engine::Rx::ReactiveCommand<bool>& RewardedAdClosed() const = 0;  // true: rewarded
    // Requests from the manager.
    virtual const Engine::Rx::ReactiveCommand<>& TryShowInterstitialAd() const = 0;
    virtual const Engine::Rx::ReactiveCommand<>& TryShowRewardedAd() const = 0;
    virtual const Engine::Rx::ReactiveCommand<>& TryShowBannerAd() const = 0;
    virtual const Engine::Rx::ReactiveCommand<>& HideBannerAd() const = 0;
    virtual const Engine::Rx::ReactiveCommand<>& ForceLoadAds() const = 0;
    virtual bool LogEnabled() const = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
};

}  // namespace Quillon::Common::Modules::Ads
