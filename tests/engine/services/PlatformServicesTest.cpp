#include "engine/net/HttpRequest.h"
#include "engine/services/PlatformServices.h"
#include "support/EngineTest.h"

namespace Engine {
namespace {

using PlatformServicesTest = Testing::EngineTest;

TEST_F(PlatformServicesTest, TheSocialSdkCompletesOnTheNextFrame) {
    bool complete = false;
    Service<PlatformServices>().social.Initialize([&] { complete = true; }, [](bool) {});
    EXPECT_FALSE(complete);
    Frames(1);
    EXPECT_TRUE(complete);
    EXPECT_TRUE(Service<PlatformServices>().social.IsInitialized());
}

TEST_F(PlatformServicesTest, HttpRequestsAdvanceWithTheFrames) {
    // A refused loopback port completes with an error within a few frames; no server needed.
    auto request = Service<PlatformServices>().http.Get("http://127.0.0.1:1/", 5.0);
    for (int i = 0; i < 200000 && !request->IsDone(); ++i) Frames(1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Error().empty());
}

}  // namespace
}  // namespace Engine
