#pragma once
// Shared by the fuzz targets: quiet logging (every rejected input logs an error), and the input
// as text or as a file for readers that take a path (in a temporary folder of the process's own).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Debug.h"
#include "support/TempFolder.h"

namespace Engine::Fuzz {

inline void Quiet() {
    Debug::SetEchoToStderr(false);
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input written to a file of this process (rewritten for every input).
inline std::string AsFile(const std::uint8_t* data, std::size_t size, const char* extension) {
    static const Testing::TempFolder folder("rooftop-fuzz");
    static const std::string path = folder.File(std::string("input") + extension);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

}  // namespace Engine::Fuzz
