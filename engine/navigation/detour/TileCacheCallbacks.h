#pragma once
// The tile cache's plug-ins: a compressor that stores layers as they are (tiles stay in memory
// and are small, so the copy is cheaper than compressing), and the mesh step that gives every
// polygon the walkable area and its query flag (without a flag the query filters reject it).

#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace Engine::Detour {

struct PassThroughCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(int bufferSize) override;
    dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed, int maxCompressedSize,
                      int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer, int maxBufferSize,
                        int* bufferSize) override;
};

struct WalkableMeshProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace Engine::Detour
