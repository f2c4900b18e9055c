/*
 * Hands out texture ids from one process-wide counter that starts at 1, because 0 means no
 * texture.
 */
#include "engine/render/Texture.h"

namespace Engine {

TextureId TextureId::Next() {
    static std::uint32_t next = 1;
    return TextureId{next++};
}

}  // namespace Engine
