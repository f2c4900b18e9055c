/*
 * Runs the manager's reachability check against a local probe server. A test executes
 * UpdateConnectionStatus on the contract, lets frames pass and reads the status, which starts at
 * None and becomes Connected on a good answer or NotReachable when the limit is up. Two clocks are
 * kept apart: the frame time injected into the engine, and wallSeconds, which the manager reads
 * through _wallClock and which moves only in NetworkFrames. Requests travel over real loopback
 * connections, so frames also need some real time.
 */
#include "common/modules/networking/NetworkManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ModuleTestSupport.h"
#include "support/ProbeServer.h"

namespace Quillon::Common::Modules::Networking {
namespace {

using Engine::GameObject;
using Engine::Testing::LogCapture;

// Checks of 2 s (128 frames, each 1/64 s on the check's wall clock, which the test drives) with
// probes given up after 0.5 s.
class NetworkManagerTest : public Testing::ModuleTest {
protected:
    // Has to equal _timeout times 64. Tests step to LimitFrames - 1 and rely on the very next
    // frame ending the check.
    static constexpr int LimitFrames = 128;

    void SetUp() override {
        ModuleTest::SetUp();
        ASSERT_TRUE(server.IsRunning());
        host = GameObject::Create("Network");
        // Address, limits and clock are all in place before the manager is enabled.
        host->SetActive(false);
        manager = host->AddComponent<NetworkManager>();
        manager->_timeout = 2.0f;
        manager->_requestTimeout = 0.5f;
        manager->_probeUrl = server.Url("/ok");
        manager->_chineseProbeUrl = server.Url("/ok");
        // Reads the member on each call, so a step of wallSeconds is seen by the manager in the
        // same frame.
        manager->_wallClock = [this] { return wallSeconds; };
        host->SetActive(true);
        network = All.Resolve<CNetworkManager>();
        ASSERT_TRUE(network);
    }
    InternetStatus Status() const { return network->Status().value(); }
    // Frames of `frameTime` injected time and 1/64 s on the wall clock; each also gives the
    // loopback server a moment of real time.
    void NetworkFrames(int n, double frameTime = Engine::Testing::kFrame) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the frame runs, so the n-th frame after a request sees n/64 s
            // elapsed and frame 128 sees the full 2 s.
            wallSeconds += 1.0 / 64.0;
            Frames(1, frameTime);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Frames until the status leaves None (at most `cap`); the number of frames it took.
    int FramesUntilOutcome(int cap, double frameTime = Engine::Testing::kFrame) {
        int frames = 0;
        while (Status() == InternetStatus::None && frames < cap) {
            NetworkFrames(1, frameTime);
            ++frames;
        }
        return frames;
    }

    ProbeServer server;
    // 1/64 is a power of two, so adding it to 1000 is exact and 128 steps give precisely 2 s; a
    // step that rounded could shift the end of a check by a frame.
    double wallSeconds = 1000.0;
    GameObject* host = nullptr;
    NetworkManager* manager = nullptr;
    std::shared_ptr<CNetworkManager> network;
};

TEST_F(NetworkManagerTest, AnAnsweringServerGivesConnected) {
    network->UpdateConnectionStatus.Execute();
    int frames = FramesUntilOutcome(LimitFrames);
    EXPECT_EQ(Status(), InternetStatus::Connected);
    // Fewer frames than the limit means that the answer ended the check, not the timeout.
    EXPECT_LT(frames, LimitFrames);
    EXPECT_EQ(manager->LastAttemptState(), NetworkManager::ConnectionAttemptState::Success);
}

// Servers that never give a good answer: failing, refusing, hanging. Each check ends exactly at
// the limit of 2 s, having retried with a back-off rather than once a frame.
struct Unreachable {
    const char* name;
    const char* path;  // empty: the refusing address
};

class NetworkUnreachableTest : public NetworkManagerTest, public ::testing::WithParamInterface<Unreachable> {};

TEST_P(NetworkUnreachableTest, TheCheckEndsAtTheLimitAfterRetries) {
    std::string path = GetParam().path;
    // The second address still points at /ok, so the NotReachable below also shows that it is not
    // consulted by default.
    manager->_probeUrl = path.empty() ? ProbeServer::RefusingUrl() : server.Url(path);
    network->UpdateConnectionStatus.Execute();
    // 127 frames are about 1.98 s: the check must still be open, however many probes have failed.
    NetworkFrames(LimitFrames - 1);
    EXPECT_EQ(Status(), InternetStatus::None);
    NetworkFrames(1);
    EXPECT_EQ(Status(), InternetStatus::NotReachable);
    // Ending the check must also end its request; the hanging server would otherwise keep one
    // open.
    EXPECT_EQ(runtime->Service<Engine::PlatformServices>().http.ActiveCount(), 0u);
    if (!path.empty()) {
        // A retry on each frame would come to over a hundred hits. The refusing address is left
        // out because those attempts do not reach this server's counter.
        EXPECT_GE(server.Hits(), 2) << "retried after a failure";
        EXPECT_LE(server.Hits(), 6) << "retries back off";
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, NetworkUnreachableTest,
                         ::testing::Values(Unreachable{"Failing", "/fail"}, Unreachable{"Refusing", ""},
                                           Unreachable{"Hanging", "/held"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkManagerTest, ALateAnswerWithinTheLimitGivesConnected) {
    // With the fixture's 0.5 s the held probe would be given up at about the time of the release;
    // 2 s keeps this same request waiting.
    manager->_requestTimeout = 2.0f;
    manager->_probeUrl = server.Url("/held");
    network->UpdateConnectionStatus.Execute();
    NetworkFrames(32);  // 0.5 s without an answer
    EXPECT_EQ(Status(), InternetStatus::None);
    server.Release();
    // The 32 frames already spent are subtracted, so the answer has to come within the original
    // limit.
    FramesUntilOutcome(LimitFrames - 32);
    EXPECT_EQ(Status(), InternetStatus::Connected);
}

// Frame time says nothing of real time: headless frames may run far faster or slower than it, and
// the time scale may be anything.
struct Pace {
    const char* name;
    float timeScale;
    double frameTime;  // injected seconds per frame, against 1/64 s of wall time
};

class NetworkPaceTest : public NetworkManagerTest, public ::testing::WithParamInterface<Pace> {};

TEST_P(NetworkPaceTest, TheCheckIsTimedByTheWallClock) {
    // Timed by scaled frames, a 2 s check would never end when paused, would end after 16 frames
    // at scale 8 and after 2 with frames of a second, while 128 frames of a millisecond would
    // cover just 0.128 s. By the wall clock each case takes 128.
    Engine::Time::SetTimeScale(GetParam().timeScale);
    network->UpdateConnectionStatus.Execute();
    FramesUntilOutcome(LimitFrames, GetParam().frameTime);
    EXPECT_EQ(Status(), InternetStatus::Connected) << "a server that answers at once is reachable";

    manager->_probeUrl = server.Url("/fail");
    // A new check does not put the status back to None, so subscribers keep the last outcome while
    // it runs.
    network->UpdateConnectionStatus.Execute();
    NetworkFrames(LimitFrames - 1, GetParam().frameTime);
    EXPECT_EQ(Status(), InternetStatus::Connected)
        << "the old outcome stands until the check's 2 s of wall time are up";
    NetworkFrames(1, GetParam().frameTime);
    EXPECT_EQ(Status(), InternetStatus::NotReachable);
}

INSTANTIATE_TEST_SUITE_P(Paces, NetworkPaceTest,
                         ::testing::Values(Pace{"Paused", 0.0f, 1.0 / 64.0}, Pace{"FastForward", 8.0f, 1.0 / 64.0},
                                           Pace{"FramesOfASecond", 1.0f, 1.0},
                                           Pace{"FramesOfAMillisecond", 1.0f, 0.001}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkManagerTest, AlwaysConnectedSkipsTheProbe) {
    // Changed after the manager was enabled and still effective, because it is looked at when a
    // check is requested. The status is set within Execute, with no frame needed.
    manager->_stateAlwaysConnected = true;
    LogCapture log;
    network->UpdateConnectionStatus.Execute();
    EXPECT_EQ(Status(), InternetStatus::Connected);
    EXPECT_TRUE(log.Contains("[MNetwork]: Connection state always is CONNECTED!!!"));
    // Gives a probe sent by mistake time to reach the server before the hits are counted.
    NetworkFrames(4);
    EXPECT_EQ(server.Hits(), 0);
}

TEST_F(NetworkManagerTest, ANonPositiveLimitIsNotReachableAtOnce) {
    // With no time to wait, the outcome is set within Execute and no request stays open.
    manager->_timeout = 0.0f;
    network->UpdateConnectionStatus.Execute();
    EXPECT_EQ(Status(), InternetStatus::NotReachable);
    EXPECT_EQ(runtime->Service<Engine::PlatformServices>().http.ActiveCount(), 0u);
}

TEST_F(NetworkManagerTest, ASecondRequestReplacesTheFirstCheck) {
    manager->_probeUrl = server.Url("/held");
    network->UpdateConnectionStatus.Execute();
    // The address is taken when a check starts, so the first check hangs on /held while the second
    // goes to /ok. One active request, not two, shows that the held one was cancelled.
    manager->_probeUrl = server.Url("/ok");
    network->UpdateConnectionStatus.Execute();
    EXPECT_EQ(runtime->Service<Engine::PlatformServices>().http.ActiveCount(), 1u);
    FramesUntilOutcome(LimitFrames);
    EXPECT_EQ(Status(), InternetStatus::Connected);
}

TEST_F(NetworkManagerTest, TheSecondAddressIsProbedWhenAsked) {
    // The first address can only fail, so Connected must come from the second one.
    manager->_probeUrl = server.Url("/fail");
    manager->_chineseProbeUrl = server.Url("/ok");
    manager->_wwwForChinese = true;
    network->UpdateConnectionStatus.Execute();
    FramesUntilOutcome(LimitFrames);
    EXPECT_EQ(Status(), InternetStatus::Connected);
}

TEST_F(NetworkManagerTest, DisablingStopsTheCheckAndReEnablingStartsFromNone) {
    std::vector<InternetStatus> seen;
    Engine::Rx::CompositeDisposable subscriptions;  // released before the record goes
    subscriptions.Add(network->Status().Subscribe([&](InternetStatus s) { seen.push_back(s); }));
    network->UpdateConnectionStatus.Execute();
    FramesUntilOutcome(LimitFrames);
    // A hanging probe guarantees that the check is still running when the manager is disabled.
    manager->_probeUrl = server.Url("/held");
    network->UpdateConnectionStatus.Execute();
    manager->SetEnabled(false);
    EXPECT_EQ(All.Resolve<CNetworkManager>(), nullptr);
    EXPECT_EQ(runtime->Service<Engine::PlatformServices>().http.ActiveCount(), 0u);
    manager->SetEnabled(true);
    EXPECT_EQ(All.Resolve<CNetworkManager>(), network);
    // None is the value on subscribing, Connected the first outcome, and the last None the reset;
    // the interrupted check adds nothing. The subscription survives because the same contract
    // object is registered again.
    EXPECT_EQ(seen,
              (std::vector<InternetStatus>{InternetStatus::None, InternetStatus::Connected, InternetStatus::None}));
}

}  // namespace
}  // namespace Quillon::Common::Modules::Networking
