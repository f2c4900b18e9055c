#pragma once
// A PNG read back for screenshot tests, its pixels addressed with y from the bottom as the
// screen layout measures them (RGBA, 8 bits a channel).

#include <stb/stb_image.h>

#include <cstddef>
#include <string>

namespace Engine::Testing {

struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;

    Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() { stbi_image_free(pixels); }

    // Reads `path`; false when it is missing or not an image.
    bool Load(const std::string& path) {
        stbi_image_free(pixels);
        int channels = 0;
        pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
        return pixels != nullptr;
    }
    const unsigned char* At(int x, int yFromBottom) const {
        return pixels + (static_cast<std::size_t>(height - 1 - yFromBottom) * width + x) * 4;
    }
};

}  // namespace Engine::Testing
