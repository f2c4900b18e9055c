/*
 * Loads an image through stb_image for render tests, forcing four channels so every pixel takes
 * four bytes, and returns an empty Picture on failure.
 */
#include "RenderTestSupport.h"

#include <stb_image.h>

namespace Engine::Testing {

Picture ReadPng(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return {};
    p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(data);
    return p;
}

}  // namespace Engine::Testing
