/*
 * Forwards the commands of a CAds contract to one ad adapter and mirrors the adapter's reports and
 * availabilities back onto the contract. OnEnable settles the adapter, wires both directions and
 * registers the contract last; OnDisable undoes this. A rewarded request with a callback occupies
 * _pendingCallback until Finished or OnDisable empties it. The full-screen ads share one _timeout,
 * which calls Finished when the awaited report does not come.
 */
#include "common/modules/ads/AdsManager.h"

#include "common/modules/ContractExtension.h"
#include "common/modules/Modules.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/rx/TimeStreams.h"

namespace Quillon::Common::Modules::Ads {

using Engine::Rx::Unit;

void AdsManager::SetAdMediatorController(IAdMediatorController* controller) {
    _adMediatorController = controller;
    _adapterObject.Reset(dynamic_cast<Engine::Object*>(controller));
}

IAdMediatorController* AdsManager::Adapter() const {
    // A watched adapter keeps its raw pointer after destruction while the Ref tests false; an
    // adapter that is no engine object has a null raw pointer and is returned as it is.
    bool watched = _adapterObject.Raw() != nullptr;
    return watched && !_adapterObject ? nullptr : _adMediatorController;
}

void AdsManager::OnEnable() {
    // A destroyed adapter counts as none, so a later enable looks for a sibling in its place.
    if (!Adapter()) SetAdMediatorController(GetComponent<IAdMediatorController>());
    if (!Adapter()) {
        Engine::Debug::LogError("[AdsManager]: Ads mediator controller not initialized. AdsManager self destroyed.");
        Engine::Object::Destroy(gameObject());
        return;
    }
    IAdMediatorController& ads = *Adapter();  // its reports are relayed only while it lives
    ads.SetLogEnabled(_forceLogInNonDevBuild);
    _contract = Extensions::Get<CAds>(this, "");
    CAds& c = *_contract;
    // Set on every enable, so a false from an earlier enabled period does not carry over.
    c.AdsEnabled.SetValue(true);
    c.BannerIsShown.SetValue(false);
    auto& life = _lifeTimeDisposables;

    // The request handlers ask Adapter() again because the adapter can be destroyed after the
    // wiring; c stays valid because _contract holds it.
    life.Add(c.TryShowInterstitial.Subscribe([this, &c](Unit) {
        IAdMediatorController* adapter = Adapter();
        if (adapter && c.AdsEnabled.value() && c.CanShowInterstitial.value())
            adapter->TryShowInterstitialAd().Execute();
    }));
    life.Add(c.TryShowRewarded.Subscribe([this, &c](Unit) {
        IAdMediatorController* adapter = Adapter();
        if (adapter && c.AdsEnabled.value() && c.CanShowRewarded.value()) adapter->TryShowRewardedAd().Execute();
    }));
    life.Add(c.TryShowBanner.Subscribe([this, &c](Unit) {
        IAdMediatorController* adapter = Adapter();
        if (!adapter || !c.AdsEnabled.value() || !c.CanShowBanner.value() || c.BannerIsShown.value()) return;
        adapter->TryShowBannerAd().Execute();
        c.BannerIsShown.SetValue(true);
    }));
    life.Add(c.HideBanner.Subscribe([this, &c](Unit) {
        IAdMediatorController* adapter = Adapter();
        if (!adapter || !c.AdsEnabled.value()) return;
        adapter->HideBannerAd().Execute();
        c.BannerIsShown.SetValue(false);
    }));
    life.Add(c.TryShowRewardedWithCallback.Subscribe(
        [this](const CAds::RewardCallback& callback) { RequestRewardedWithCallback(callback); }));
    life.Add(ads.InterstitialAdShown().Subscribe([this, &c](Unit) {
        c.OnInterstitialAdShown.Execute();
        Shown();
    }));
    life.Add(ads.RewardedAdShown().Subscribe([this, &c](Unit) {
        c.OnRewardedAdShown.Execute();
        Shown();
    }));
    life.Add(ads.InterstitialAdClosed().Subscribe([this, &c](Unit) {
        c.OnInterstitialAdClosed.Execute();
        c._adsIsPlaying.SetValue(false);
        if (!_pendingCallback) CancelTimeout();  // a pending rewarded video keeps its own
    }));
    life.Add(ads.InterstitialIsAvailable().Subscribe([&c](bool can) { c.CanShowInterstitial.SetValue(can); }));
    life.Add(ads.RewardedAdClosed().Subscribe([this, &c](bool rewarded) {
        c.OnRewardedAdClosed.Execute(rewarded);
        Finished(rewarded);
    }));
    life.Add(ads.RewardedVideoIsAvailable().Subscribe([&c](bool can) { c.CanShowRewarded.SetValue(can); }));
    life.Add(ads.BannerIsAvailable().Subscribe([&c](bool can) { c.CanShowBanner.SetValue(can); }));
    life.Add(c.ForceLoadAds.Subscribe([this](Unit) {
        if (IAdMediatorController* adapter = Adapter()) adapter->ForceLoadAds().Execute();
    }));
    // Comes after the wiring, so whoever finds the contract in All can already send requests.
    life.Add(All.TryRegister(_contract));
}

void AdsManager::OnDisable() {
    _lifeTimeDisposables.Clear();
    CancelTimeout();
    _pendingCallback = nullptr;  // dropped: its ad can no longer be followed
    if (_contract) _contract->_adsIsPlaying.SetValue(false);
}

void AdsManager::RequestRewardedWithCallback(const CAds::RewardCallback& callback) {
    CAds& c = *_contract;
    IAdMediatorController* adapter = Adapter();
    if (!adapter || !c.AdsEnabled.value() || !c.CanShowRewarded.value()) return;
    if (_pendingCallback) {
        Engine::Debug::LogWarning("[AdsManager]: a rewarded video is already pending; the request is dropped.");
        return;
    }
    // A non-empty _pendingCallback marks a request as pending, hence the no-op for an empty
    // callback. It is set before Execute so that a close reported inside the request finds it.
    _pendingCallback = callback ? callback : [](bool) {};
    adapter->TryShowRewardedAd().Execute();
    // The adapter may have reported shown and closed inside the request.
    if (!_pendingCallback) return;
    c._adsIsPlaying.SetValue(true);
    // A shown report raised inside the request has already armed the close timer; arming again
    // would cut its default 300 seconds to 10.
    if (!_timeout) ArmTimeout(ShowTimeoutSeconds);
}

void AdsManager::Shown() {
    _contract->_adsIsPlaying.SetValue(true);
    ArmTimeout(CloseTimeoutSeconds);
}

void AdsManager::Finished(bool rewarded) {
    CancelTimeout();
    _contract->_adsIsPlaying.SetValue(false);
    // Emptied before the call, so the callback can request another video at once, and a close
    // report arriving after the timeout does not tell it twice.
    if (CAds::RewardCallback callback = std::exchange(_pendingCallback, nullptr)) callback(rewarded);
}

void AdsManager::CancelTimeout() {
    _timeout.Dispose();
    // RequestRewardedWithCallback tests this handle to learn whether a timer is running.
    _timeout = {};
}

void AdsManager::ArmTimeout(double seconds) {
    _timeout.Dispose();
    // Replaces the earlier limit: with the defaults, a request at 0 s gives up at 10 s, but a
    // shown report at 4 s moves that to 304 s.
    _timeout = Engine::Rx::Timer(seconds, Engine::TimeKind::Unscaled).Subscribe([this](Unit) {
        Engine::Debug::LogWarning("[AdsManager]: no report from the ad network in time; the ad is given up.");
        Finished(false);
    });
}

}  // namespace Quillon::Common::Modules::Ads
