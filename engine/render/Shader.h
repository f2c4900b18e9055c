#pragma once
// The shaders the backends provide, by name, with the properties each declares (and their
// defaults). Materials name one; an unknown name falls back to "Rooftop/Lit" with an error.
// Property names are interned once into integer ids (Shader::PropertyToID).
//   Rooftop/Lit          opaque, half-Lambert light, ambient, fog: _MainColor, _MainTex, _Emission
//   Rooftop/Facade       Lit walls with rows of windows drawn by the shader (no texture, no extra
//                        triangles): _MainColor, _Emission, _Windows (x: storey height in world
//                        units, 0 for a plain wall; y: share of windows lit, 0..1)
//   Rooftop/Unlit        opaque flat colour with fog: _MainColor, _MainTex
//   Rooftop/Transparent  alpha-blended lit: _MainColor, _MainTex, _Emission
//   Rooftop/Particles    alpha-blended camera-facing particles: _MainColor (tint), _MainTex
//   Rooftop/ParticlesAdditive  the same, added to the picture (sparks, fire)
//   Rooftop/Line         alpha-blended trails and lines: _MainColor (tint), _MainTex
//   UI/Default           interface images: _MainColor, _MainTex, _Desaturate (0..1)

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

// The backend program family a shader runs on.
enum class ShaderProgram { Mesh, Particle, Strip, Ui };
enum class BlendMode { Opaque, Alpha, Additive };
enum class PropertyType { Color, Float, Vector, Texture };

struct ShaderProperty {
    std::string name;
    PropertyType type;
    Vector4 defaultValue{0.0f};  // colours as rgba, floats in x; textures have none
};

struct ShaderInfo {
    std::string name;
    ShaderProgram program;
    BlendMode blend;
    bool lit;  // light and ambient apply (otherwise the colour is shown as it is)
    std::vector<ShaderProperty> properties;
};

class Shader {
public:
    // Null when no built-in shader has this name.
    static const ShaderInfo* Find(const std::string& name);
    static const ShaderInfo& Lit();
    static const std::vector<ShaderInfo>& All();

    // A stable integer for a property name (the same for the whole process).
    static int PropertyToID(const std::string& name);
    // The name interned as `id`; empty for an unknown id.
    static const std::string& PropertyName(int id);

    // Values every shader may read, set by image effects for the passes after them. They
    // belong to the running Runtime; unset ones read as an empty texture and a zero vector.
    static void SetGlobalTexture(int id, TextureId texture);
    static TextureId GetGlobalTexture(int id);
    static void SetGlobalVector(int id, Vector4 value);
    static Vector4 GetGlobalVector(int id);
};

// Ids of the properties the engine itself reads.
namespace ShaderIds {
int MainColor();
int MainTex();
int Windows();
int Emission();
int Desaturate();
}  // namespace ShaderIds

}  // namespace Engine
