/*
 * Builds the coloured facade materials for building walls, passing the window settings to the
 * shader as one vector.
 */
#include "game/flow/city/CityLook.h"

#include "engine/render/Material.h"

namespace Rooftop::Flow {

namespace {
constexpr Engine::Color kFacades[FacadeVariants] = {
    {0.62f, 0.44f, 0.36f, 1.0f},  // brick
    {0.72f, 0.66f, 0.54f, 1.0f},  // sandstone
    {0.56f, 0.57f, 0.58f, 1.0f},  // concrete
    {0.46f, 0.54f, 0.64f, 1.0f},  // grey-blue
};
}  // namespace

std::shared_ptr<Engine::Material> FacadeMaterial(int variant, float litShare) {
    // A C++ remainder keeps its sign, so adding the count first turns -1 into 3, while 5 becomes
    // 1.
    const int v = ((variant % FacadeVariants) + FacadeVariants) % FacadeVariants;
    auto material = Engine::Material::Create("Rooftop/Facade", kFacades[v]);
    material->SetVector("_Windows", {StoreyHeight, litShare, 0.0f, 0.0f});
    return material;
}

}  // namespace Rooftop::Flow
