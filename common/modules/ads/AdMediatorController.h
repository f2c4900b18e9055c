#pragma once
// The members every adapter holds, created at construction with every availability false.
// An adapter derives from this component and binds its network to the members: it answers the
// request commands, sets the availabilities and executes the shown and closed reports.
// VantariController, IronSourceController and MoPubController are the adapter components for
// the three networks; none is bound to a network SDK in this program.

#include "common/modules/ads/IAdMediatorController.h"
#include "engine/core/Behaviour.h"

namespace Quillon::Common::Modules::Ads {

class AdMediatorController : public Engine::Behaviour, public IAdMediatorController {
public:
    const Engine::Rx::IReadOnlyReactiveProperty<bool>& RewardedVideoIsAvailable() const override {
        return _rewardedVideoIsAvailable;
    }
    const Engine::Rx::IReadOnlyReactiveProperty<bool>& InterstitialIsAvailable() const override {
        return _interstitialIsAvailable;
    }
    const Engine::Rx::IReadOnlyReactiveProperty<bool>& BannerIsAvailable() const override { return _bannerIsAvailable; }
    const Engine::Rx::ReactiveCommand<>& InterstitialAdShown() const override { return _interstitialAdShown; }
    const Engine::Rx::ReactiveCommand<>& InterstitialAdClosed() const override { return _interstitialAdClosed; }
    const Engine::Rx::ReactiveCommand<>& RewardedAdShown() const override { return _rewardedAdShown; }
    const Engine::Rx::ReactiveCommand<bool>& RewardedAdClosed() const override { return _rewardedAdClosed; }
    const Engine::Rx::ReactiveCommand<>& TryShowInterstitialAd() const override { return _tryShowInterstitialAd; }
    const Engine::Rx::ReactiveCommand<>& TryShowRewardedAd() const override { return _tryShowRewardedAd; }
    const Engine::Rx::ReactiveCommand<>& TryShowBannerAd() const override { return _tryShowBannerAd; }
    const Engine::Rx::ReactiveCommand<>& HideBannerAd() const override { return _hideBannerAd; }
    const Engine::Rx::ReactiveCommand<>& ForceLoadAds() const override { return _forceLoadAds; }
    bool LogEnabled() const override { return _logEnabled; }
    void SetLogEnabled(bool enabled) override { _logEnabled = enabled; }

protected:
    AdMediatorController() = default;
    // A clone holds members of its own (subscribers belong to the original).
    AdMediatorController(const AdMediatorController& other) : Engine::Behaviour(other), IAdMediatorController() {}

    Engine::Rx::ReactiveProperty<bool> _rewardedVideoIsAvailable{false};
    Engine::Rx::ReactiveProperty<bool> _interstitialIsAvailable{false};
    Engine::Rx::ReactiveProperty<bool> _bannerIsAvailable{false};
    Engine::Rx::ReactiveCommand<> _interstitialAdShown;
    Engine::Rx::ReactiveCommand<> _interstitialAdClosed;
    Engine::Rx::ReactiveCommand<> _rewardedAdShown;
    Engine::Rx::ReactiveCommand<bool> _rewardedAdClosed;
    Engine::Rx::ReactiveCommand<> _tryShowInterstitialAd;
    Engine::Rx::ReactiveCommand<> _tryShowRewardedAd;
    Engine::Rx::ReactiveCommand<> _tryShowBannerAd;
    Engine::Rx::ReactiveCommand<> _hideBannerAd;
    Engine::Rx::ReactiveCommand<> _forceLoadAds;
    bool _logEnabled = false;
};

class VantariController : public AdMediatorController {
public:
    enum class AdType { None = -1, RewardedVideo = 0, Interstitial = 1 };
};
class IronSourceController : public AdMediatorController {};
class MoPubController : public AdMediatorController {};

}  // namespace Quillon::Common::Modules::Ads
