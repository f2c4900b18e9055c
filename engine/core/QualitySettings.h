#pragma once
// The graphics quality level the app runs at: 0 is the lowest (no interface animation on weak
// phones), higher levels allow more. The quality manager sets it; widgets read it.

namespace Engine {

class QualitySettings {
public:
    static int GetQualityLevel() { return s_level; }
    // Negative levels read as 0.
    static void SetQualityLevel(int level) { s_level = level < 0 ? 0 : level; }

private:
    static inline int s_level = 2;  // the middle of the three named levels
};

}  // namespace Engine
