/*
 * Assembles the whole demo in the current runtime and returns handles to its parts. The order
 * carries the dependencies: the random seed comes before anything is drawn from it, the roofs
 * before the navigation mesh, the mesh before the figures that walk on it, and the interface
 * before the director is connected to it. Missing sound or figure assets leave a smaller demo;
 * only a missing runtime stops the build.
 */
#include "app/demo/DemoScene.h"

#include <algorithm>
#include <string>

#include "app/demo/DemoLayers.h"
#include "app/demo/DemoPalette.h"
#include "app/demo/Drone.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Ui.h"
#include "game/combat/bots/FigureRig.h"

namespace Rooftop::Demo {

using namespace Engine;

namespace {

// High in front of the buildings, looking down on them: in the portrait view (1080 x 1920) the
// roofs lie between the controls and the title (y 490..1340 pixels), sky and fog above them.
Camera* BuildCamera() {
    // From the camera to the point looked at is 26.5 down and 20.5 forward, a view about 52
    // degrees below the horizon.
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition({0.0f, 37.0f, -20.5f});
    go->transform()->LookAt({0.0f, 10.5f, 0.0f});
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 200.0f;
    return camera;
}

void BuildLighting() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Math::Euler(50.0f, -30.0f, 0.0f));
    auto* light = sun->AddComponent<Light>();
    light->color = Palette::kSun;
    light->intensity = 1.1f;
    RenderSettings::SetSun(light);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Palette::kFog);
    // The point the camera looks at is about 33.5 units away, so fog begins just behind it. It is
    // complete at 110, well inside the far plane at 200, so nothing is seen being cut off there.
    RenderSettings::SetFogStartDistance(35.0f);  // world units from the camera
    RenderSettings::SetFogEndDistance(110.0f);
}

// Makes one figure and places it on a roof. Roofs and shirts are dealt in turn by index: with six
// shirts, index 6 wears the first again. There must be at least one roof, since the index is taken
// modulo their number.
DemoFigure* BuildWalkingFigure(const Combat::FigureAssets& assets, int index,
                               const std::shared_ptr<const Rooftops>& rooftops) {
    const Roof& roof = rooftops->roofs[static_cast<std::size_t>(index) % rooftops->roofs.size()];
    const std::shared_ptr<Material> skin = Material::Create("Rooftop/Lit", Palette::kSkin);
    const std::shared_ptr<Material> trousers = Material::Create("Rooftop/Lit", Palette::kTrousers);
    Combat::FigureLook look;
    look.skin = skin;
    look.trousers = trousers;
    look.shirt = Material::Create("Rooftop/Lit",
                                  Palette::kShirts[static_cast<std::size_t>(index) % std::size(Palette::kShirts)]);
    look.layer = kFigureLayer;
    GameObject* root =
        Combat::BuildFigure(assets, "Figure " + std::to_string(index + 1), roof.RandomPoint(1.0f), look).root;
    root->transform()->SetRotation(Math::Euler(0.0f, Random::Range(0.0f, 360.0f), 0.0f));
    auto* agent = root->AddComponent<NavMeshAgent>();  // placed on the baked mesh here
    agent->SetRadius(0.3f);
    agent->SetHeight(1.8f);
    agent->SetAcceleration(10.0f);
    agent->SetAngularSpeed(540.0f);
    agent->SetStoppingDistance(0.2f);
    // Comes after the agent because DemoFigure::Awake looks up the agent, the animator and the
    // limbs on this object. The roofs must be set before its Start, which picks the first
    // destination from them.
    auto* figure = root->AddComponent<DemoFigure>();
    figure->SetRooftops(rooftops);
    return figure;
}

}  // namespace

int DemoScene::clickCount() const {
    return director ? director->clickCount() : 0;
}

Rect DemoScene::labelPanelRect() const {
    return ScreenRectOf(hud.labelPanel.Get());
}

Rect DemoScene::buttonRect() const {
    return ScreenRectOf(hud.button.Get());
}

DemoScene BuildDemoScene(const DemoOptions& options) {
    DemoScene scene;
    // The scene returned here has only empty handles, and its queries still answer: 0 clicks and
    // empty rectangles.
    if (!Runtime::HasCurrent()) {
        Debug::LogError("BuildDemoScene needs a running engine (an Engine::Runtime)");
        return scene;
    }
    // A request for 40 figures gives 32 and one for -3 gives none, each with a warning.
    const int figureCount = std::clamp(options.figureCount, 0, DemoOptions::kMaxFigures);
    if (figureCount != options.figureCount) {
        Debug::LogWarning("Demo: figureCount " + std::to_string(options.figureCount) + " is outside 0.." +
                          std::to_string(DemoOptions::kMaxFigures) + "; using " + std::to_string(figureCount));
    }
    // Spawn points, headings and later destinations all draw from this one generator, so an extra
    // draw added anywhere shifts those that follow for the same seed.
    Random::InitState(options.seed);
    NameDemoLayers();

    scene.camera = BuildCamera();
    BuildLighting();
    scene.rooftops = BuildRooftops();
    // Only the roof layer is baked, which keeps the catch plane from becoming ground to walk on.
    // New walkable pieces need that layer and must exist by now.
    Service<NavigationWorld>().BuildFromCollectors(LayerMask{1u << kRoofLayer});

    scene.mixer = AudioMixer::Create("Demo");
    // The device is not touched unless asked for, and failing to open it is not fatal.
    if (options.openAudioDevice && !Service<AudioSystem>().OpenDevice()) {
        Debug::LogWarning("Demo: no audio device could be opened; the demo runs silent");
    }
    scene.blast = BuildBlastEffects(scene.mixer->CreateGroup("Effects"));
    scene.trail = BuildDrone();

    DemoDirector* director = GameObject::Create("Demo director")->AddComponent<DemoDirector>();
    director->SetCamera(scene.camera);
    director->SetEffects(scene.blast);
    // Loaded once for all figures, and not at all when none are wanted. If loading fails the loop
    // below does not run, and the demo goes on without a crowd.
    std::shared_ptr<const Combat::FigureAssets> assets = figureCount > 0 ? Combat::FigureAssets::Load() : nullptr;
    for (int i = 0; assets && i < figureCount; ++i) {
        DemoFigure* figure = BuildWalkingFigure(*assets, i, scene.rooftops);
        director->AddFigure(figure);
        scene.figures.emplace_back(figure);
    }
    scene.hud = BuildDemoHud();
    director->Connect(scene.hud);
    scene.director = director;
    return scene;
}

}  // namespace Rooftop::Demo
