#pragma once
// Frame clocks. `Time` reads the running engine's clocks; inside a physics step deltaTime is
// the fixed step and time is the physics clock, as game code expects there.

#include <cstdint>
#include <string>

namespace Engine {

struct TimeState {
    double time = 0.0;                  // scaled seconds since start
    double unscaledTime = 0.0;          // seconds since start, ignoring the time scale
    double realtimeSinceStartup = 0.0;  // wall clock (the injected clock when headless)
    double fixedTime = 0.0;             // the physics clock, seconds
    float deltaTime = 0.0f;             // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;
    // The same unrounded: summed over frames they land where the clocks do (50 x 0.02f does not).
    double deltaSeconds = 0.0;
    double unscaledDeltaSeconds = 0.0;
    float smoothDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepsCompleted = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static double fixedTimeAsDouble();
    static std::int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
    static bool inFixedTimeStep();
};

class Application {
public:
    // Frames per second the real-time loop aims for; -1 means as fast as possible.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Asks the real-time loop to stop after this frame.
    static void Quit();
    static bool isQuitting();
    // Folder for saved data (set by the app from --data-dir or the user's data folder).
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
};

}  // namespace Engine
