/*
 * Stores tile cache layers by plain copying in both directions and labels the polygons rebuilt
 * from them. Both compressor calls end in one bounds-checked copy, so a round trip gives back the
 * same bytes at the same size.
 */
#include "engine/navigation/detour/TileCacheCallbacks.h"

#include <cstring>

#include "engine/core/Math.h"
#include "engine/navigation/detour/DetourHandles.h"

namespace Engine::Detour {
namespace {

// Checks the size before touching memory: 100 bytes into a capacity of 64 fails, with nothing
// copied and written left as it was.
dtStatus Copy(const unsigned char* from, int size, unsigned char* to, int capacity, int* written) {
    if (size < 0 || size > capacity) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(to, from, static_cast<std::size_t>(size));
    *written = size;
    return DT_SUCCESS;
}

}  // namespace

// A copy never grows, so the input size is bound enough for the output buffer.
int PassThroughCompressor::maxCompressedSize(int bufferSize) {
    return bufferSize;
}

dtStatus PassThroughCompressor::compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                                         int maxCompressedSize, int* compressedSize) {
    return Copy(buffer, bufferSize, compressed, maxCompressedSize, compressedSize);
}

dtStatus PassThroughCompressor::decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                                           int maxBufferSize, int* bufferSize) {
    return Copy(compressed, compressedSize, buffer, maxBufferSize, bufferSize);
}

void WalkableMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    // Carved cells never become polygons, so every polygon here is walkable ground.
    for (int i = 0; i < params->polyCount; ++i) {
        polyAreas[i] = kWalkableArea;
        polyFlags[i] = AreaFlag(kWalkableArea);
    }
}

}  // namespace Engine::Detour
