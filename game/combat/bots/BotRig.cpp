/*
 * Turns one JSON document into the templates that bots and their armour are spawned from.
 * RegisterBotTemplates parses the text into plain parameter structs, loads the figure assets, and
 * only when both succeed creates the first template, so a refused document leaves nothing half
 * registered. A rig grows from the root down: figure first, then colliders, agent, ragdoll and
 * armour anchors, and last the BotController, whose authored references are filled from the parts
 * just built. Armour pieces are templates of their own, sharing the zombies' layer rather than
 * hanging on a rig.
 */
#include "game/combat/bots/BotRig.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/AssetJson.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/base/MainCameraView.h"
#include "game/combat/bots/ArmorController.h"
#include "game/combat/bots/ArmorManager.h"
#include "game/combat/bots/BotController.h"
#include "game/combat/bots/BotSkin.h"
#include "game/combat/bots/BotTemplatePaths.h"
#include "game/combat/bots/FigureRig.h"
#include "game/combat/bots/RagdollController.h"
#include "game/combat/effects/Billboard.h"
#include "game/combat/effects/HitBlink.h"
#include "game/combat/explosives/ExplosiveConfig.h"
#include "game/combat/explosives/ExplosiveController.h"
#include "game/combat/health/HealthBarBuilder.h"
#include "game/combat/health/HealthBarUI.h"

namespace Rooftop::Combat {

using namespace Engine;

namespace {

// Resource name without folder root or extension; the fault messages add both to show the full
// file path.
constexpr const char* kRigResource = "bots/rig";
constexpr float kBarWidth = 1.1f, kBarThickness = 0.15f;  // units: a few pixels tall on the phone from a stop
// Canvas resolution of a bar: 1.1 by 0.15 units becomes a rect of 110 by 15, which BuildBar scales
// by 1/100 back to world size.
constexpr float kBarPixelsPerUnit = 100.0f;
constexpr float kArmorBarGap = 0.2f;  // units above the health bar
constexpr float kIconSize = 0.3f;     // units
constexpr float kIconGap = 0.4f;      // units above the bars
constexpr float kHeadPieceSize = 0.1f, kHeadPieceMass = 0.2f;
constexpr float kHeadCentre = 0.14f;  // units above the head bone

// Colours that differ between the alternative bodies. Shirts are not part of it, because they come
// from a list of their own.
struct BodyLook {
    Color flesh, trousers;
};

// Values of one bot kind. The defaults double as the fallbacks ReadRig uses for absent or refused
// numbers, so changing one here changes how an incomplete document is read.
struct RigParams {
    int layer = 0;
    std::string limbTag;
    float agentRadius = 0.35f, agentHeight = 1.8f, stoppingDistance = 0.5f;
    float colliderRadius = 0.35f, colliderHeight = 1.8f;
    float triggerRadius = 0.0f;  // 0: no trigger volume
    std::vector<BodyLook> bodies;
    std::vector<Color> shirts;
    int headPieces = 0;
    float barHeight = 2.1f;
    bool armorBar = false;
    float emotionTime = 1.0f;
    bool emotions = false;
};

// One box of an armour piece: `size` becomes the scale of a unit box, `offset` its position
// relative to the piece's root.
struct PartParams {
    Vector3 size{0.1f}, offset{0.0f};
};

// `charge` and `chargeFx` carry document values only when `hasCharge` is set. The effect stays a
// resource path here and is loaded when the piece is built.
struct PieceParams {
    Color color;
    std::vector<PartParams> parts;
    bool hasCharge = false;
    ExplosiveConfig charge;
    std::string chargeFx;
};

// Filled while the document is being read and used for building only once reading has succeeded.
struct RigDocument {
    RigParams zombie, survivor;
    PieceParams helmet, glasses, vest, fireVest;
};

// Takes three components and fixes alpha at 1, so no colour in the document can make a surface
// translucent. White is the fallback.
Color ReadColor(const JsonField& field) {
    const Vector3 c = field.AsVector3(Vector3(1.0f));
    return {c.x, c.y, c.z, 1.0f};
}

// Reports a value that is not above 0 and still returns something usable, so reading goes on and
// can collect further faults. A height of 0 with a fallback of 1.8 is reported and yields 1.8. The
// comparison is written as a negation so that NaN is refused too.
float Positive(const JsonField& object, const char* key, float fallback) {
    const float value = object.Number(key, fallback);
    if (!(value > 0.0f)) object[key].Fail("expected a number above 0");
    return value > 0.0f ? value : fallback;
}

// Reads either bot kind from the same set of keys; `survivor` decides whether the trigger volume
// is read and checked. For a zombie triggerRadius stays at 0.
RigParams ReadRig(const JsonField& f, bool survivor) {
    f.ExpectOnly({"Layer", "LimbTag", "Agent", "MainCollider", "Trigger", "Bodies", "Shirts", "HeadPieces", "BarHeight",
                  "ArmorBar", "EmotionTime", "Emotions"});
    RigParams p;
    p.layer = f.Int("Layer", 0);
    if (p.layer < 0 || p.layer > 31) f["Layer"].Fail("expected a layer from 0 to 31");
    p.limbTag = f.String("LimbTag", "");
    const JsonField agent = f["Agent"];
    agent.ExpectOnly({"Radius", "Height", "StoppingDistance"});
    p.agentRadius = Positive(agent, "Radius", p.agentRadius);
    p.agentHeight = Positive(agent, "Height", p.agentHeight);
    // Read without the above-zero check the sizes get, so a stopping distance of 0 is accepted.
    p.stoppingDistance = agent.Number("StoppingDistance", p.stoppingDistance);
    const JsonField collider = f["MainCollider"];
    collider.ExpectOnly({"Radius", "Height"});
    p.colliderRadius = Positive(collider, "Radius", p.colliderRadius);
    p.colliderHeight = Positive(collider, "Height", p.colliderHeight);
    if (survivor) {
        const JsonField trigger = f["Trigger"];
        trigger.ExpectOnly({"Radius"});
        // With the default agent the limit is 0.35 + 0.5 = 0.85: the fallback radius of 1.0
        // passes, a radius of 0.8 is refused.
        p.triggerRadius = Positive(trigger, "Radius", 1.0f);
        // Attackers stop at their stopping distance: the volume must reach past it to be touched.
        if (p.triggerRadius <= p.agentRadius + p.stoppingDistance) {
            trigger["Radius"].Fail("expected more than the agent's radius plus its stopping distance");
        }
    }
    const JsonField bodies = f.RequiredArray("Bodies");
    // The first body is later taken with front(), which is undefined on an empty list, so an empty
    // array has to fail here. The isArray test keeps this message for arrays that are present but
    // empty.
    if (bodies.isArray() && bodies.size() == 0) bodies.Fail("expected at least one body");
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const JsonField b = bodies.At(i);
        b.ExpectOnly({"Flesh", "Trousers"});
        p.bodies.push_back({ReadColor(b["Flesh"]), ReadColor(b["Trousers"])});
    }
    const JsonField shirts = f.RequiredArray("Shirts");
    // Same rule as for the bodies: the starting shirt is the front of this list.
    if (shirts.isArray() && shirts.size() == 0) shirts.Fail("expected at least one shirt colour");
    for (std::size_t i = 0; i < shirts.size(); ++i) p.shirts.push_back(ReadColor(shirts.At(i)));
    // A negative count is treated as 0, and 0 means the rig gets no burst object at all.
    p.headPieces = std::max(0, f.Int("HeadPieces", 0));
    p.barHeight = Positive(f, "BarHeight", p.barHeight);
    p.armorBar = f.Bool("ArmorBar", false);
    p.emotionTime = Positive(f, "EmotionTime", p.emotionTime);
    p.emotions = f.Bool("Emotions", false);
    return p;
}

// Reads any armour piece. The charge is optional at this level; the caller insists on one where
// the piece cannot do without it.
PieceParams ReadPiece(const JsonField& f) {
    f.ExpectOnly({"Color", "Parts", "Charge"});
    PieceParams p;
    p.color = ReadColor(f["Color"]);
    const JsonField parts = f.RequiredArray("Parts");
    if (parts.isArray() && parts.size() == 0) parts.Fail("expected at least one part");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const JsonField part = parts.At(i);
        part.ExpectOnly({"Size", "Offset"});
        p.parts.push_back({part["Size"].AsVector3(Vector3(0.1f)), part["Offset"].AsVector3(Vector3(0.0f))});
    }
    const JsonField charge = f["Charge"];
    // The mere presence of the key makes the piece explosive, even if each of its values falls
    // back to a default.
    if (charge.exists()) {
        charge.ExpectOnly({"HP", "Radius", "Damage", "Power", "FX", "Sound"});
        p.hasCharge = true;
        // Hit points, damage and power are quietly raised to their minimum, so HP of -5 becomes 1,
        // whereas a radius of 0 or less is reported as a fault.
        p.charge.HP = std::max(1, charge.Int("HP", 1));
        p.charge.Radius = Positive(charge, "Radius", 2.5f);
        p.charge.Damage = std::max(0, charge.Int("Damage", 0));
        p.charge.Power = std::max(0.0f, charge.Number("Power", 0.0f));
        p.chargeFx = charge.String("FX", "");
        // An absent sound keeps the default of ExplosiveConfig. The check below looks at the
        // result, so an empty string is reported wherever it came from.
        p.charge.Sound = charge.String("Sound", p.charge.Sound);
        if (p.charge.Sound.empty()) charge["Sound"].Fail("expected the ID of the blast's sound");
    }
    return p;
}

// Copies the parent's layer at the moment of creation. A root must therefore get its layer before
// its first child is made; a later change would not reach the children through this function.
GameObject* Child(GameObject* parent, const std::string& name, Vector3 localPosition) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalPosition(localPosition);
    go->SetLayer(parent->layer());
    return go;
}

// A bar over the bot: the HealthBarUI on a plain object turned to the camera, the slider on its
// own world-space canvas below it. Hiding the slider hides the whole canvas, so a crowd of bars
// that are not showing costs the interface nothing.
Ui::HealthBarUI* BuildBar(GameObject* root, const char* name, float height, Color fillColor) {
    GameObject* holder = Child(root, name, {0.0f, height, 0.0f});
    holder->AddComponent<Billboard>();
    // The canvas sits on a child instead of on the holder, so switching the slider's object off
    // leaves the holder, with its Billboard and HealthBarUI, active.
    GameObject* sliderObject = GameObject::CreateWith<RectTransform>("Bar", holder->transform());
    auto* canvas = sliderObject->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetWorldCamera(&Ui::MainCameraView::Get());
    auto* sliderRect = static_cast<RectTransform*>(sliderObject->transform());
    sliderRect->SetSizeDelta({kBarWidth * kBarPixelsPerUnit, kBarThickness * kBarPixelsPerUnit});
    sliderRect->SetLocalScale(Vector3(1.0f / kBarPixelsPerUnit));
    Image* fill = nullptr;
    // MakeBarSlider hands the fill image back through its last argument, which is null until this
    // call and dereferenced right after it.
    Slider* slider = Ui::MakeBarSlider(sliderObject, sliderObject->transform(), fill);
    fill->SetColor(fillColor);
    sliderObject->SetActive(false);  // shown by the first update that shows it
    auto* bar = holder->AddComponent<Ui::HealthBarUI>();
    bar->HealthBar = slider;
    bar->Fill = fill;
    return bar;
}

// Makes a small coloured sphere that starts switched off. The unlit material keeps its colour the
// same in light and shadow, so the moods stay distinguishable.
GameObject* Icon(GameObject* parent, const char* name, Vector3 at, Color color) {
    GameObject* icon = Child(parent, name, at);
    icon->transform()->SetLocalScale(Vector3(kIconSize));
    icon->AddComponent<MeshRenderer>()->Set(PrimitiveType::Sphere, Material::Create("Rooftop/Unlit", color));
    icon->SetActive(false);
    return icon;
}

// One body per look: its own renderers on the limbs (the first body uses the figure's), its
// headless counterpart sharing them without the head.
void BuildBodies(const Figure& figure, const RigParams& p, BotController& bot) {
    // One starting shirt material serves all bodies. The shirts to draw from are separate
    // materials, added to the bot at the end.
    const std::shared_ptr<Material> shirt = Material::Create("Rooftop/Lit", p.shirts.front());
    for (std::size_t i = 0; i < p.bodies.size(); ++i) {
        const std::shared_ptr<Material> flesh = Material::Create("Rooftop/Lit", p.bodies[i].flesh);
        const std::shared_ptr<Material> trousers = Material::Create("Rooftop/Lit", p.bodies[i].trousers);
        auto* skin = Child(figure.root, "Skin_" + std::to_string(i), Vector3(0.0f))->AddComponent<BotSkin>();
        auto* headless = Child(figure.root, "SkinNoHead_" + std::to_string(i), Vector3(0.0f))->AddComponent<BotSkin>();
        for (const FigureLimb& limb : figure.limbs) {
            MeshRenderer* renderer = limb.renderer;
            // Later bodies hang an additional renderer with the same mesh on the same bone, so
            // they follow the animation without a second skeleton. With three bodies each limb's
            // bone carries three of these renderers.
            if (i > 0) {
                renderer = limb.bone->AddComponent<MeshRenderer>();
                renderer->SetMesh(limb.renderer->mesh());
            }
            // Both pointers start at the unslotted list, which is where trousers stay. Shirts are
            // redirected to slot 0 and flesh to slot 1, and the two skins must use the same slot
            // for a limb.
            std::vector<Ref<MeshRenderer>>* list = &skin->Others;
            std::vector<Ref<MeshRenderer>>* headlessList = &headless->Others;
            if (limb.cloth == Cloth::Shirt) {
                renderer->SetSharedMaterial(shirt);
                list = &skin->Slots[0];
                headlessList = &headless->Slots[0];
            } else if (limb.cloth == Cloth::Skin) {
                renderer->SetSharedMaterial(flesh);
                list = &skin->Slots[1];
                headlessList = &headless->Slots[1];
            } else {
                renderer->SetSharedMaterial(trousers);
            }
            list->emplace_back(renderer);
            // The headless skin refers to the very same renderers minus the head's, so changing
            // from one to the other needs no extra meshes.
            if (limb.path != FigureHeadPath) headlessList->emplace_back(renderer);
        }
        // Only the first body is visible at the start. The headless skins need no call of their
        // own, since their renderers are among those hidden or shown here.
        if (i > 0) skin->SetShown(false);
        // Both lists grow in the same pass, which keeps index i pointing at a body and its own
        // headless counterpart.
        bot.BodySkins.emplace_back(skin);
        bot.BodySkinsNoHead.emplace_back(headless);
    }
    for (const Color& c : p.shirts) bot.Skins.push_back(Material::Create("Rooftop/Lit", c));
}

// Loose head pieces under a hidden object on the head: thrown when the head bursts.
Transform* BuildHeadBurst(GameObject* head, const RigParams& p) {
    // Parented to the head bone, so the hidden pieces travel with the animated head and are in
    // place whenever it bursts.
    GameObject* burst = Child(head, "ExplosionHead", {0.0f, kHeadCentre, 0.0f});
    const std::shared_ptr<Material> flesh = Material::Create("Rooftop/Lit", p.bodies.front().flesh);
    for (int k = 0; k < p.headPieces; ++k) {
        // Lays the pieces out in three columns and two rows around the centre. Piece 4 has column
        // 1 and row 1, giving x = 0 and y = 0.05; piece 6 lands on the spot of piece 0 again.
        const float x = (static_cast<float>(k % 3) - 1.0f) * kHeadPieceSize;
        const float y = (static_cast<float>(k / 3 % 2) - 0.5f) * kHeadPieceSize;
        GameObject* piece = Child(burst, "HeadPiece_" + std::to_string(k), {x, y, 0.0f});
        piece->AddComponent<MeshRenderer>()->Set(PrimitiveType::Box, flesh);
        piece->transform()->SetLocalScale(Vector3(kHeadPieceSize));
        piece->AddComponent<Rigidbody>()->SetMass(kHeadPieceMass);
        // The collider size is in local units: 1 times the piece's scale of 0.1 matches the drawn
        // box.
        piece->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f));
    }
    // While the parent is inactive the rigid bodies below it take no part in the simulation.
    burst->SetActive(false);
    return burst->transform();
}

// The order of insertion matters: BotController expects the fear icon at index 0 and the sad and
// happy ones after it, under one parent.
void BuildEmotions(GameObject* root, const RigParams& p, BotController& bot) {
    const float y = p.barHeight + kIconGap;
    bot.Emotions.emplace_back(Icon(root, "Fear", {0.0f, y, 0.0f}, {0.60f, 0.35f, 0.85f, 1.0f})->transform());
    // Sad and happy icons share this parent, which is itself switched off below. One of them
    // appears only when both the group and the icon are active.
    GameObject* group = Child(root, "Emotions", {0.0f, y, 0.0f});
    const struct {
        const char* name;
        Color color;
    } icons[] = {{"Sad_1", {0.30f, 0.50f, 0.95f, 1.0f}},
                 {"Sad_2", {0.20f, 0.35f, 0.80f, 1.0f}},
                 {"Happy_1", {1.0f, 0.85f, 0.15f, 1.0f}},
                 {"Happy_2", {0.95f, 0.65f, 0.10f, 1.0f}}};
    for (const auto& icon : icons)
        bot.Emotions.emplace_back(Icon(group, icon.name, Vector3(0.0f), icon.color)->transform());
    group->SetActive(false);
}

// Assembles one complete bot template under `path`. Survivors differ by a trigger volume; other
// differences come from the parameters.
void BuildRig(const FigureAssets& assets, const std::string& path, const RigParams& p, bool survivor) {
    GameObject* root = Resources::Registry().CreateTemplate(path);
    // Has to precede the children, which copy the layer from the root as they are created.
    root->SetLayer(p.layer);
    // A first look for the figure. BuildBodies later gives the same limb renderers materials of
    // its own, made from the same first body and first shirt.
    FigureLook look;
    look.skin = Material::Create("Rooftop/Lit", p.bodies.front().flesh);
    look.shirt = Material::Create("Rooftop/Lit", p.shirts.front());
    look.trousers = Material::Create("Rooftop/Lit", p.bodies.front().trousers);
    look.layer = p.layer;
    look.limbTag = p.limbTag;
    const Figure figure = BuildFigureOn(assets, root, look);
    // Either limb may be absent from the figure. The null checks further down then leave the
    // matching anchors, head collider and head burst unset.
    const FigureLimb* head = figure.Limb(FigureHeadPath);
    const FigureLimb* spine = figure.Limb(FigureSpinePath);

    // A soft spot under the feet sets the figure on the roof (drawn from the High quality up).
    root->AddComponent<BlobShadow>()->radius = p.colliderRadius * 1.6f;
    auto* main = root->AddComponent<CapsuleCollider>();
    main->SetRadius(p.colliderRadius);
    main->SetHeight(p.colliderHeight);
    // Raised by half the height because the root lies at the feet: a capsule 1.8 tall is centred
    // at 0.9 and spans 0 to 1.8.
    main->SetCenter({0.0f, p.colliderHeight * 0.5f, 0.0f});
    // Zombies halt at their stopping distance, so a survivor needs a volume that notices them
    // without the bodies meeting.
    if (survivor) {
        auto* trigger = root->AddComponent<SphereCollider>();
        trigger->SetIsTrigger(true);
        trigger->SetRadius(p.triggerRadius);
        trigger->SetCenter({0.0f, p.colliderHeight * 0.5f, 0.0f});
    }
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->SetRadius(p.agentRadius);
    agent->SetHeight(p.agentHeight);
    agent->SetStoppingDistance(p.stoppingDistance);
    // Off until the bot stands on its spawn point: a bot woken in its pool would look for the mesh there.
    agent->SetEnabled(false);

    auto* ragdoll = root->AddComponent<RagdollController>();
    // No step here adds an Animator to the root; it has to come with the figure, so BuildFigureOn
    // must run before this lookup.
    ragdoll->AnimationController = root->GetComponent<Animator>();
    ragdoll->MainCollider = main;
    auto* armor = root->AddComponent<ArmorManager>();
    // Helmet and glasses hang on the same bone, while vests use the spine.
    if (head) armor->HeadBone = armor->GlassesBone = head->bone->transform();
    if (spine) armor->BodyBone = spine->bone->transform();
    root->AddComponent<HitBlink>();

    auto* bot = root->AddComponent<BotController>();
    bot->EmotionTime = p.emotionTime;
    bot->HealthBar = BuildBar(root, "HealthBar", p.barHeight, {0.30f, 0.85f, 0.30f, 1.0f});
    // Stacked by height: with the default of 2.1 the health bar is at 2.1, the armour bar at 2.3
    // and the mood icons at 2.5. Without this bar the reference stays empty, which BotController
    // permits only for bots that wear no equipment.
    if (p.armorBar) bot->ArmorBar = BuildBar(root, "ArmorBar", p.barHeight + kArmorBarGap, {0.55f, 0.75f, 0.95f, 1.0f});
    BuildBodies(figure, p, *bot);
    if (head) {
        // BotController measures bullet hits against this collider's bounds to decide whether the
        // head bursts.
        bot->HeadCollider = head->bone->GetComponent<Collider>();
        if (p.headPieces > 0) bot->ExplosionHead = BuildHeadBurst(head->bone, p);
    }
    if (p.emotions) BuildEmotions(root, p, *bot);
}

// Sets up two effects from one recipe. Looping gives a steady flame of 40 particles a second, each
// living 0.3 to 0.6 seconds, so about 12 to 24 are alive at a time. Otherwise the rate is 0 and
// the particles come from a single, faster burst.
void ConfigureFire(ParticleSystem& fire, bool looping, Color color) {
    fire.main.duration = looping ? 1.0f : 0.2f;
    fire.main.looping = looping;
    fire.main.playOnAwake = true;
    fire.main.startLifetime = {0.3f, 0.6f};
    fire.main.startSpeed = {0.5f, looping ? 1.5f : 5.0f};
    fire.main.startSize = {0.1f, 0.25f};
    fire.main.startColor = {color, {1.0f, 0.9f, 0.3f, 1.0f}};
    fire.emission.rateOverTime = looping ? 40.0f : 0.0f;
    if (!looping) fire.emission.bursts = {ParticleBurst{0.0f, 30, 1, 0.01f}};
    fire.material = Material::Create("Rooftop/ParticlesAdditive");
}

// An armour piece: its loose parts under the piece (rigid bodies, riding kinematic on the bone).
void BuildPiece(const std::string& path, const PieceParams& p, int layer) {
    // A template separate from the bots', so any number of rigs can be dressed from the same
    // piece.
    GameObject* root = Resources::Registry().CreateTemplate(path);
    root->SetLayer(layer);
    auto* armor = root->AddComponent<ArmorController>();
    const std::shared_ptr<Material> material = Material::Create("Rooftop/Lit", p.color);
    for (std::size_t i = 0; i < p.parts.size(); ++i) {
        GameObject* part = Child(root, "Part_" + std::to_string(i), p.parts[i].offset);
        // The scale carries the part's dimensions for the mesh and the unit collider alike, so the
        // two cannot drift apart.
        part->transform()->SetLocalScale(p.parts[i].size);
        part->AddComponent<MeshRenderer>()->Set(PrimitiveType::Box, material);
        auto* body = part->AddComponent<Rigidbody>();
        body->SetMass(0.3f);
        // Kinematic bodies ignore gravity and forces, which lets the part follow its bone until it
        // is knocked loose.
        body->SetIsKinematic(true);
        part->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f));
    }
    // Plain pieces are finished here and keep an empty Fxs list.
    if (!p.hasCharge) return;
    GameObject* charge = Child(root, "Charge", {0.0f, 0.3f, 0.0f});
    auto* explosive = charge->AddComponent<ExplosiveController>();
    // The config is a copy on the heap, because the parameters it comes from belong to the parsed
    // document and die with it. Its FXTemplate keeps the default when no effect is named.
    auto config = std::make_shared<ExplosiveConfig>(p.charge);
    if (!p.chargeFx.empty()) config->FXTemplate = Resources::Load(p.chargeFx);
    explosive->Config = std::move(config);
    GameObject* flames = Child(root, "Flames", {0.0f, 0.3f, 0.0f});
    ConfigureFire(*flames->AddComponent<ParticleSystem>(), true, {1.0f, 0.45f, 0.1f, 1.0f});
    GameObject* burst = Child(root, "Burst", {0.0f, 0.3f, 0.0f});
    ConfigureFire(*burst->AddComponent<ParticleSystem>(), false, {1.0f, 0.3f, 0.05f, 1.0f});
    // All three start inactive, so neither the charge nor the fires act on a piece that is merely
    // worn. They enter Fxs in the order charge, flames, burst.
    for (GameObject* fx : {charge, flames, burst}) {
        fx->SetActive(false);
        armor->Fxs.emplace_back(fx->transform());
    }
}

}  // namespace

// Entry point; true means the templates exist. `faults` may be null, and otherwise collects the
// messages of whichever stage failed.
bool RegisterBotTemplates(std::vector<std::string>* faults) {
    // Makes repeated calls harmless. The zombie template stands for the whole set, as it is the
    // first one created and nothing after it returns early.
    if (Resources::Load(BotTemplatePaths::Zombie)) return true;
    const std::string file = Resources::Registry().contentRoot() + "/" + kRigResource + ".json";
    const std::optional<std::string> text = Resources::LoadText(kRigResource);
    if (!text) {
        const std::string line = file + ": expected a readable file (no bot templates are made without it)";
        Debug::LogError(line);
        if (faults) faults->push_back(line);
        return false;
    }
    // Lives outside the callback so that the parsed values outlast the reading.
    RigDocument rig;
    AssetErrors errors(file);
    const bool ok = ReadAssetDocument(*text, errors, [&](const JsonField& root) {
        root.ExpectOnly({"about", "Zombie", "Survivor", "Armor"});
        rig.zombie = ReadRig(root["Zombie"], false);
        rig.survivor = ReadRig(root["Survivor"], true);
        const JsonField armor = root["Armor"];
        armor.ExpectOnly({"Helmet", "Glasses", "Vest", "FireVest"});
        rig.helmet = ReadPiece(armor["Helmet"]);
        rig.glasses = ReadPiece(armor["Glasses"]);
        rig.vest = ReadPiece(armor["Vest"]);
        rig.fireVest = ReadPiece(armor["FireVest"]);
        // Checked here and not in ReadPiece, because the other three pieces may go without a
        // charge.
        if (!rig.fireVest.hasCharge) armor["FireVest"]["Charge"].Fail("expected the charge of the fire vest");
    });
    // Copied before the result is tested, so the caller receives the document's messages even when
    // the function is about to return false.
    if (faults) faults->insert(faults->end(), errors.lines().begin(), errors.lines().end());
    // The figure assets are loaded only for an accepted document. A refusal of either ends in the
    // same null check, ahead of the first CreateTemplate.
    std::shared_ptr<const FigureAssets> assets = ok ? FigureAssets::Load(faults) : nullptr;
    if (!assets) return false;
    // The layer numbers are chosen by the document, so the names are bound to them here for code
    // that looks layers up by name.
    LayerMask::SetLayerName(rig.zombie.layer, "Zombies");
    LayerMask::SetLayerName(rig.survivor.layer, "Survivors");
    BuildRig(*assets, BotTemplatePaths::Zombie, rig.zombie, false);
    BuildRig(*assets, BotTemplatePaths::Survivor, rig.survivor, true);
    // Armour takes the zombies' layer, so its parts collide and are filtered like the body that
    // wears them.
    BuildPiece(BotTemplatePaths::Helmet, rig.helmet, rig.zombie.layer);
    BuildPiece(BotTemplatePaths::Glasses, rig.glasses, rig.zombie.layer);
    BuildPiece(BotTemplatePaths::Vest, rig.vest, rig.zombie.layer);
    BuildPiece(BotTemplatePaths::FireVest, rig.fireVest, rig.zombie.layer);
    return true;
}

}  // namespace Rooftop::Combat
