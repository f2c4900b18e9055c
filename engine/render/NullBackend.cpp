/*
 * Refuses both kinds of capture with a logged error and false, since a headless backend has no
 * picture to write.
 */
#include "engine/render/NullBackend.h"

#include "engine/core/Debug.h"

namespace Engine {

bool NullBackend::Capture(const std::string& path) {
    Debug::LogError("Screen capture to " + path + " needs a window: rendering is headless");
    return false;
}

bool NullBackend::CaptureTexture(TextureId, const std::string& path) {
    Debug::LogError("Texture capture to " + path + " needs a window: rendering is headless");
    return false;
}

}  // namespace Engine
