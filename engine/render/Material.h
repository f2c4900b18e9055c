#pragma once
// How a surface is drawn: a shader (by name, see Shader.h) and named property values (colours,
// floats, vectors, textures). Materials are shared through shared_ptr; copying one makes an
// independent instance (what a renderer's per-renderer `material()` hands out).
// A property exists when the shader declares it or when it was set; reading one that does not
// exist (or has another type) logs a warning and answers the type's zero.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

class Material {
public:
    explicit Material(const std::string& shaderName = "Rooftop/Lit");
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

    static std::shared_ptr<Material> Create(const std::string& shaderName = "Rooftop/Lit",
                                            Color mainColor = Color::White());

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const ShaderInfo& shader() const { return *_shader; }
    // Changes the shader; values of properties the new shader also declares are kept.
    void SetShader(const std::string& shaderName);

    bool HasProperty(int id) const { return Find(id) != nullptr; }
    bool HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }

    void SetColor(int id, Color value);
    void SetColor(const std::string& name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    Color GetColor(int id) const;
    Color GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }

    void SetFloat(int id, float value);
    void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    float GetFloat(int id) const;
    float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }

    void SetVector(int id, Vector4 value);
    void SetVector(const std::string& name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    Vector4 GetVector(int id) const;
    Vector4 GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }

    void SetTexture(int id, TextureId texture);
    void SetTexture(const std::string& name, TextureId texture) { SetTexture(Shader::PropertyToID(name), texture); }
    TextureId GetTexture(int id) const;
    TextureId GetTexture(const std::string& name) const { return GetTexture(Shader::PropertyToID(name)); }

    // "_MainColor" and "_MainTex", the properties most code touches.
    Color color() const { return GetColor(ShaderIds::MainColor()); }
    void SetColor(Color value) { SetColor(ShaderIds::MainColor(), value); }
    TextureId mainTexture() const { return GetTexture(ShaderIds::MainTex()); }
    void SetMainTexture(TextureId texture) { SetTexture(ShaderIds::MainTex(), texture); }

    // For the renderer: the value when present, otherwise `fallback`, without a warning.
    Vector4 ValueOr(int id, Vector4 fallback) const;
    TextureId TextureOr(int id) const;

private:
    struct Value {
        int id;
        PropertyType type;
        Vector4 value{0.0f};
        TextureId texture;
    };
    const Value* Find(int id) const;
    // The stored value of `id` for writing with `type`; null (and an error) on a type clash.
    Value* Slot(int id, PropertyType type);
    const Value* Read(int id, PropertyType type) const;

    const ShaderInfo* _shader;
    std::string _name;
    std::vector<Value> _values;
};

}  // namespace Engine
