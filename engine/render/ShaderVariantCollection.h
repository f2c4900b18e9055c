#pragma once
// Shaders to prepare before play: a list of built-in shader names, each with the keyword sets
// (variants) it is used with. WarmUp has the render backend prepare every program family the
// shaders run on, once; later calls do nothing.
//   ShaderVariantCollection c;
//   c.Add("Rooftop/Lit");
//   c.WarmUp();

#include <string>
#include <vector>

namespace Engine {

class ShaderVariantCollection {
public:
    struct Variant {
        std::string shader;
        std::vector<std::string> keywords;
    };

    // False (logged) for a name no built-in shader has.
    bool Add(const std::string& shader, std::vector<std::string> keywords = {});
    int shaderCount() const;
    int variantCount() const { return static_cast<int>(_variants.size()); }
    bool isWarmedUp() const { return _warmedUp; }
    // Needs a running renderer; a headless one has nothing to prepare and still counts as warmed.
    void WarmUp();

private:
    std::vector<Variant> _variants;
    bool _warmedUp = false;
};

}  // namespace Engine
