#pragma once
// The platform services of one run, as one engine service: the HTTP client, analytics, the
// social SDK, haptics and the device rating. HTTP transfers and the SDK's pending callbacks are
// advanced at the start of every frame, so their callbacks run on the main thread in the frame.

#include "engine/net/HttpClient.h"
#include "engine/services/Analytics.h"
#include "engine/services/DeviceRating.h"
#include "engine/services/Haptics.h"
#include "engine/services/SocialSdk.h"

namespace Engine {

class Runtime;

class PlatformServices {
public:
    explicit PlatformServices(Runtime& runtime);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    HttpClient http;
    Analytics analytics;
    SocialSdk social;
    Haptics haptics;
    DeviceRating deviceRating;

private:
    Runtime& _runtime;
    unsigned _hook = 0;
};

}  // namespace Engine
