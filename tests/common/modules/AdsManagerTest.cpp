/*
 * Drives AdsManager from both of its ends: the CAds contract resolved from the program container,
 * and an adapter on the same object that the test controls. Requests executed on the contract
 * arrive at the adapter as counters; reports fired by the adapter come back as contract events,
 * state flags and callback answers. The fixture assembles the object while it is inactive, so that
 * enabling the manager finds a ready adapter and registers the contract.
 */
#include "common/modules/ads/AdsManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "ModuleTestSupport.h"
#include "common/modules/ads/AdMediatorController.h"

namespace Quillon::Common::Modules::Ads {
namespace {

using Engine::GameObject;
using Engine::Rx::Unit;
using Engine::Testing::LogCapture;

// An adapter whose network is this test: it counts requests and reports what the test tells it.
class TestNetwork : public AdMediatorController {
public:
    // Subscribing in the constructor means requests are counted from the moment the component
    // exists, before its object is activated.
    TestNetwork() {
        _tryShowRewardedAd.Subscribe([this](Unit) { ++rewardedRequests; });
        _tryShowInterstitialAd.Subscribe([this](Unit) { ++interstitialRequests; });
        _tryShowBannerAd.Subscribe([this](Unit) { ++bannerRequests; });
        _hideBannerAd.Subscribe([this](Unit) { ++hideRequests; });
        _forceLoadAds.Subscribe([this](Unit) { ++loadRequests; });
    }
    // Sets all three values, so a test that wants to change one has to repeat the other two.
    void SetAvailable(bool rewarded, bool interstitial, bool banner) {
        _rewardedVideoIsAvailable.SetValue(rewarded);
        _interstitialIsAvailable.SetValue(interstitial);
        _bannerIsAvailable.SetValue(banner);
    }
    void ReportRewardedShown() { _rewardedAdShown.Execute(); }
    void ReportRewardedClosed(bool rewarded) { _rewardedAdClosed.Execute(rewarded); }
    void ReportInterstitialShown() { _interstitialAdShown.Execute(); }
    void ReportInterstitialClosed() { _interstitialAdClosed.Execute(); }
    int rewardedRequests = 0, interstitialRequests = 0, bannerRequests = 0, hideRequests = 0, loadRequests = 0;
};

class AdsManagerTest : public Testing::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        host = GameObject::Create("Ads");
        // Kept inactive while the parts are added: the manager looks for its adapter when it is
        // enabled, and the adapter must by then exist with its availabilities set.
        host->SetActive(false);
        network = host->AddComponent<TestNetwork>();
        network->SetAvailable(true, true, true);
        manager = host->AddComponent<AdsManager>();
        host->SetActive(true);
        // Resolving works only after activation, because enabling is what registers the contract.
        ads = All.Resolve<CAds>();
        ASSERT_TRUE(ads);
    }
    CAds::RewardCallback Record() {
        return [this](bool rewarded) { answers.push_back(rewarded); };
    }
    GameObject* host = nullptr;
    TestNetwork* network = nullptr;
    AdsManager* manager = nullptr;
    std::shared_ptr<CAds> ads;
    std::vector<bool> answers;
};

TEST_F(AdsManagerTest, WithoutAnAdapterTheManagerRemovesItselfAndRegistersNothing) {
    // Drops the contract registered by the fixture, so the null result below shows that the lone
    // manager added none.
    All.Dispose();
    LogCapture log;
    GameObject* lone = GameObject::Create("Lonely ads");
    // The handle turns false once the object is destroyed, which a raw pointer could not tell. The
    // destruction takes effect within the next frame.
    Engine::Ref<GameObject> handle(lone);
    lone->AddComponent<AdsManager>();
    EXPECT_TRUE(log.Contains("[AdsManager]: Ads mediator controller not initialized. AdsManager self destroyed."));
    EXPECT_EQ(All.Resolve<CAds>(), nullptr);
    Frames(1);
    EXPECT_FALSE(handle);
}

TEST_F(AdsManagerTest, AvailabilitiesAlreadyTrueAtEnableShowAtOnce) {
    EXPECT_TRUE(ads->CanShowRewarded.value());
    EXPECT_TRUE(ads->CanShowInterstitial.value());
    EXPECT_TRUE(ads->CanShowBanner.value());
    network->SetAvailable(false, true, true);
    EXPECT_FALSE(ads->CanShowRewarded.value());
}

TEST_F(AdsManagerTest, ARequestReachesTheAdapterAndItsReportsComeBack) {
    int shown = 0;
    // An optional keeps "no close heard" apart from a close that reported false.
    std::optional<bool> closed;
    Engine::Rx::CompositeDisposable subscriptions;  // released before the counters go
    subscriptions.Add(ads->OnRewardedAdShown.Subscribe([&](Unit) { ++shown; }));
    subscriptions.Add(ads->OnRewardedAdClosed.Subscribe([&](bool r) { closed = r; }));
    ads->TryShowRewarded.Execute();
    EXPECT_EQ(network->rewardedRequests, 1);
    network->ReportRewardedShown();
    EXPECT_TRUE(ads->AdsIsPlaying().value());
    network->ReportRewardedClosed(true);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, true);
    EXPECT_FALSE(ads->AdsIsPlaying().value());
    ads->ForceLoadAds.Execute();
    EXPECT_EQ(network->loadRequests, 1);
}

TEST_F(AdsManagerTest, WithAdsDisabledNothingReachesTheAdapter) {
    // The banner is shown before ads are switched off. BannerIsShown staying true at the end
    // therefore proves that the hide request was dropped too, flag included.
    ads->TryShowBanner.Execute();
    ads->AdsEnabled.SetValue(false);
    ads->TryShowInterstitial.Execute();
    ads->TryShowRewarded.Execute();
    ads->TryShowRewardedWithCallback.Execute(Record());
    ads->HideBanner.Execute();
    EXPECT_EQ(network->interstitialRequests + network->rewardedRequests + network->hideRequests, 0);
    EXPECT_TRUE(ads->BannerIsShown.value());
}

TEST_F(AdsManagerTest, TheBannerIsShownOnceUntilHidden) {
    ads->TryShowBanner.Execute();
    // Swallowed because the banner already counts as shown, so the adapter sees one request.
    ads->TryShowBanner.Execute();
    EXPECT_EQ(network->bannerRequests, 1);
    ads->HideBanner.Execute();
    ads->HideBanner.Execute();  // hidden whether or not it was shown
    EXPECT_EQ(network->hideRequests, 2);
    EXPECT_FALSE(ads->BannerIsShown.value());
    // Hiding has cleared the flag, so this request passes again and brings the count to 2.
    ads->TryShowBanner.Execute();
    EXPECT_EQ(network->bannerRequests, 2);
}

TEST_F(AdsManagerTest, TheCallbackIsToldOnceWithTheNextClose) {
    ads->TryShowRewardedWithCallback.Execute(Record());
    EXPECT_TRUE(ads->AdsIsPlaying().value());
    network->ReportRewardedClosed(true);
    // The first close used up the callback; this one finds none, so answers stays {true} and does
    // not grow to {true, false}.
    network->ReportRewardedClosed(false);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(ads->AdsIsPlaying().value());
}

TEST_F(AdsManagerTest, WithoutARewardedVideoTheCallbackIsNeverCalled) {
    // Availability is tested when the request is made: the request is not forwarded and its
    // callback is not kept, so the later close has nobody to tell.
    network->SetAvailable(false, true, true);
    ads->TryShowRewardedWithCallback.Execute(Record());
    network->ReportRewardedClosed(true);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(network->rewardedRequests, 0);
}

TEST_F(AdsManagerTest, TwoRewardedRequestsBeforeOneClosePayOnlyTheFirst) {
    std::vector<bool> second;
    ads->TryShowRewardedWithCallback.Execute(Record());
    // Comes while the first request is still pending. It is neither forwarded nor queued: the
    // adapter counts one request, and the close answers the first callback alone.
    ads->TryShowRewardedWithCallback.Execute([&](bool r) { second.push_back(r); });
    network->ReportRewardedClosed(true);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(network->rewardedRequests, 1);
}

// Real-time limits, shown with a paused game: the flag drops and the callback hears false.
TEST_F(AdsManagerTest, AdsPlayingDoesNotStickWithoutReports) {
    Engine::Time::SetTimeScale(0.0f);
    ads->TryShowRewardedWithCallback.Execute(Record());
    // 638 frames of 1/64 s are about 9.97 s, just inside the limit; three more make 641 and cross
    // the 640 frames of 10 s.
    Frames(64 * 10 - 2);
    EXPECT_TRUE(ads->AdsIsPlaying().value());
    Frames(3);  // 10 s without a shown report
    EXPECT_FALSE(ads->AdsIsPlaying().value());
    EXPECT_EQ(answers, std::vector<bool>{false});

    // An ad reported as shown falls under the longer limit. 299 s are 19136 frames, and 66 more
    // give 19202, just past the 19200 of 300 s.
    network->ReportInterstitialShown();
    Frames(64 * 299);
    EXPECT_TRUE(ads->AdsIsPlaying().value());
    Frames(66);  // 300 s shown without a closed report
    EXPECT_FALSE(ads->AdsIsPlaying().value());
}

TEST_F(AdsManagerTest, ReEnablingKeepsOldSubscribersConnected) {
    std::vector<bool> playing;
    bool canShow = false;
    Engine::Rx::CompositeDisposable subscriptions;  // released before the records go
    subscriptions.Add(ads->AdsIsPlaying().Subscribe([&](bool p) { playing.push_back(p); }));
    subscriptions.Add(ads->CanShowInterstitial.Subscribe([&](bool c) { canShow = c; }));
    manager->SetEnabled(false);
    EXPECT_EQ(All.Resolve<CAds>(), nullptr);
    manager->SetEnabled(true);
    // The manager registers the same contract object again, which is why subscriptions taken
    // before the disable still hear the reports below.
    EXPECT_EQ(All.Resolve<CAds>(), ads);
    network->ReportInterstitialShown();
    network->SetAvailable(true, false, true);
    // The false is the current value delivered on subscribing, the true comes from the shown
    // report. Disabling and enabling add no entry because the flag was false throughout.
    EXPECT_EQ(playing, (std::vector<bool>{false, true}));
    EXPECT_FALSE(canShow);
}

TEST_F(AdsManagerTest, DisablingDropsThePendingCallback) {
    ads->TryShowRewardedWithCallback.Execute(Record());
    // Disabling forgets the callback without answering it, unlike the time limit, which answers
    // false. The playing flag raised by the request is lowered as well.
    manager->SetEnabled(false);
    network->ReportRewardedClosed(true);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(ads->AdsIsPlaying().value());
}

}  // namespace
}  // namespace Quillon::Common::Modules::Ads

namespace Quillon::Common::Modules::Ads {
namespace {

TEST_F(AdsManagerTest, ADestroyedAdapterReceivesNothingMore) {
    // The adapter goes while the manager stays enabled. Requests must then leave no trace: the
    // banner and playing flags stay down, and the callback does not hear even a false.
    Engine::Object::DestroyImmediate(network);
    std::vector<bool> heard;
    ads->TryShowRewarded.Execute();
    ads->TryShowBanner.Execute();
    ads->TryShowRewardedWithCallback.Execute([&](bool r) { heard.push_back(r); });
    ads->ForceLoadAds.Execute();
    EXPECT_FALSE(ads->BannerIsShown.value());
    EXPECT_FALSE(ads->AdsIsPlaying().value());
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace Quillon::Common::Modules::Ads
