#pragma once
// What an animator layer is playing: the state's name hashes, its normalised time (the state's
// time over its length: for a looping state the whole part counts the loops, for a non-looping
// one it keeps growing past 1 while the state holds) and its length in seconds.

#include <string_view>

namespace Engine {

// The hash animator names are compared by (32-bit FNV-1a of the text).
int AnimatorNameHash(std::string_view name);

struct AnimatorStateInfo {
    int shortNameHash = 0;  // hash of "Run"
    int fullPathHash = 0;   // hash of "Base Layer.Run"
    int tagHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;           // seconds at speed 1
    float speed = 1.0f;            // the state's own speed
    float speedMultiplier = 1.0f;  // the state's speed parameter, 1 without one
    bool loop = false;

    // True for the state's short name ("Run") or its full path ("Base Layer.Run").
    bool IsName(std::string_view name) const {
        int hash = AnimatorNameHash(name);
        return hash == shortNameHash || hash == fullPathHash;
    }
    bool IsTag(std::string_view tag) const { return AnimatorNameHash(tag) == tagHash; }
};

}  // namespace Engine
