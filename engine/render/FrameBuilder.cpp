/*
 * Turns one camera's view of the scene into a CameraPass whose ranges point into batch arrays
 * shared by the whole frame. Mesh parts and shadows are collected into scratch lists, culled and
 * sorted, then emitted as instanced batches; particles and strips are appended after them. Each
 * range is read from the array sizes before and after its step, so passes must be built one after
 * another and the arrays may only grow while a frame is being built. The scratch lists are
 * members, so one builder cannot serve two calls at once.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
namespace {

// Magenta, so that a renderer without a material stands out rather than vanishing.
const Material& MissingMaterial() {
    // Made on first use and kept until the program ends, so the returned reference stays valid.
    static const std::shared_ptr<Material> m = Material::Create("Rooftop/Unlit", Color(1.0f, 0.0f, 1.0f));
    return *m;
}
const Material& DefaultLineMaterial() {
    static const std::shared_ptr<Material> m = Material::Create("Rooftop/Line");
    return *m;
}

Vector4 ToVector(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// The six planes of a view-projection matrix, normals pointing inwards.
struct Frustum {
    // Each plane holds its normal in xyz and its offset in w, in the order left, right, bottom,
    // top, near, far. They are not normalised, which is enough for Intersects because it only
    // tests a sign.
    std::array<Vector4, 6> planes;
    explicit Frustum(const Matrix4x4& viewProjection) {
        // glm indexes matrices by column, so after the transpose m[i] is row i. A clip-space point
        // is inside when x, y and z each lie between -w and w, which makes every plane the w row
        // plus or minus another row.
        Matrix4x4 m = glm::transpose(viewProjection);
        planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    }
    bool Intersects(const Bounds& b) const {
        for (const Vector4& p : planes) {
            Vector3 n(p);
            // How far the box extends along the normal. With normal (1, 0, 0) and offset 0, a box
            // centred at x = -2 with extent 1 gives -2 + 1 = -1 and is rejected; with extent 3 it
            // crosses the plane and stays. A box outside near a corner of the frustum may still
            // pass, which costs a draw but loses nothing visible.
            float reach = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
        }
        return true;
    }
};

bool SeenBy(const Camera& camera, const GameObject* go) {
    return camera.cullingMask.Contains(go->layer());
}

// Distance for sorting far to near: a broken pose (not a number) sorts as at the camera, so the
// order stays total.
float SortDistance(Vector3 at, Vector3 camera) {
    const float d = glm::distance(at, camera);
    return std::isnan(d) ? 0.0f : d;
}

Color ColorAt(const StripRenderer& s, float t) {
    return Color::Lerp(s.startColor, s.endColor, t);
}

}  // namespace

void FrameBuilder::AddCameraPass(const Camera& camera, TextureId target, PixelSize targetSize, const SceneInputs& scene,
                                 RenderFrameData& frame) {
    CameraPass pass;
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    const Transform* t = camera.transform();
    pass.position = t->position();
    pass.right = t->right();
    pass.up = t->up();
    pass.target = target;
    pass.targetSize = targetSize;
    pass.viewport = camera.pixelRect();
    pass.clear = camera.clearFlags;
    pass.clearColor = ToVector(camera.backgroundColor);
    pass.skyTop = scene.skyTop;
    pass.skyHorizon = scene.skyHorizon;
    pass.lighting = scene.lighting;
    pass.fog = scene.fog;

    // Needs the view, projection and position set above, for culling and for sorting distances.
    CollectMeshes(camera, pass, scene);
    pass.opaque.begin = static_cast<std::uint32_t>(frame.meshBatches.size());
    EmitMeshBatches(_opaque, frame);
    // Both lists go into the same batch array back to back, so the end of the opaque range is the
    // start of the transparent one.
    pass.opaque.end = pass.transparent.begin = static_cast<std::uint32_t>(frame.meshBatches.size());
    EmitMeshBatches(_transparent, frame);
    pass.transparent.end = static_cast<std::uint32_t>(frame.meshBatches.size());

    pass.particles.begin = static_cast<std::uint32_t>(frame.particleBatches.size());
    // Listeners append their batches to the frame, and whatever they add falls inside this pass's
    // range. Without listeners the range is empty.
    if (scene.particleDraws) scene.particleDraws->Dispatch(camera, frame);
    pass.particles.end = static_cast<std::uint32_t>(frame.particleBatches.size());

    pass.strips.begin = static_cast<std::uint32_t>(frame.stripBatches.size());
    AddStrips(camera, pass, scene, frame);
    pass.strips.end = static_cast<std::uint32_t>(frame.stripBatches.size());

    // The command stores the index the pass is about to get, so it must be recorded before the
    // pass is pushed.
    frame.commands.push_back({FrameCommand::Kind::Camera, static_cast<std::uint32_t>(frame.passes.size())});
    frame.passes.push_back(pass);
}

void FrameBuilder::CollectMeshes(const Camera& camera, const CameraPass& pass, const SceneInputs& scene) {
    _opaque.clear();
    _transparent.clear();
    const Frustum frustum(pass.projection * pass.view);
    scene.meshes->ForEach([&](MeshRenderer& r) {
        const Mesh* mesh = r.mesh().get();
        // These cheap tests come before the bounds are transformed, so hidden layers and empty
        // meshes cost little. A mesh without parts must not get further, as the part index below
        // subtracts one from the count.
        if (!mesh || mesh->subMeshCount() == 0 || !SeenBy(camera, r.gameObject())) return;
        const Matrix4x4& model = r.transform()->localToWorldMatrix();
        const Bounds world = TransformBounds(mesh->bounds(), model);
        if (!frustum.Intersects(world)) return;
        const auto& materials = r.sharedMaterials();
        // At least one slot is drawn, so a renderer with no materials still shows part 0 in
        // magenta.
        const std::size_t slots = std::max<std::size_t>(1, materials.size());
        for (std::size_t slot = 0; slot < slots; ++slot) {
            const Material* m = slot < materials.size() ? materials[slot].get() : nullptr;
            const Material& material = m ? *m : MissingMaterial();
            const ShaderInfo& shader = material.shader();
            MeshEntry e;
            e.mesh = mesh;
            // Slots beyond the last part draw that part again: with two parts and three materials,
            // slot 2 draws part 1 once more. Parts beyond the last material are not drawn.
            e.subMesh = static_cast<std::uint32_t>(std::min<std::size_t>(slot, mesh->subMeshCount() - 1));
            e.texture = material.TextureOr(ShaderIds::MainTex());
            e.blend = shader.blend;
            e.distance = SortDistance(world.center, pass.position);
            e.instance.model = model;
            e.instance.color = material.ValueOr(ShaderIds::MainColor(), Vector4(1.0f));
            bool lit = shader.lit && shader.program == ShaderProgram::Mesh;
            const Vector4 windows = material.ValueOr(ShaderIds::Windows(), Vector4(0.0f));
            // Per-instance values rather than batch state, so parts that differ only in colour,
            // lighting or emission can still share a draw.
            e.instance.params = Vector4(lit ? 1.0f : 0.0f, material.ValueOr(ShaderIds::Emission(), Vector4(0.0f)).x,
                                        windows.x, windows.y);
            std::vector<MeshEntry>& list = e.blend == BlendMode::Opaque ? _opaque : _transparent;
            e.order = static_cast<std::uint32_t>(list.size());
            list.push_back(e);
        }
    });
    SortOpaqueNearToFar();
    // Shadows join the transparent list, so they must be collected before it is sorted.
    CollectShadows(camera, pass, scene);
    // Transparent parts draw far to near, equal distances in the order collected; neighbours
    // that match still share a batch. (std::sort on a total order: a stable sort would take a
    // buffer every frame.)
    std::sort(_transparent.begin(), _transparent.end(), [](const MeshEntry& a, const MeshEntry& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
}

// Opaque parts group by what they draw, so that a group is one instanced draw; the groups, and
// the parts inside each, go near to far, so that the depth test turns hidden pixels away before
// they are shaded (the frame is fill-bound on a phone and on a software rasteriser). A group
// takes the place of its nearest part.
void FrameBuilder::SortOpaqueNearToFar() {
    const auto key = [](const MeshEntry& e) { return std::make_tuple(e.mesh->id(), e.subMesh, e.texture.value); };
    // The first sort brings equal keys together, nearest first, so the loop below can read each
    // group's distance from its first entry and hand it down the run.
    std::sort(_opaque.begin(), _opaque.end(), [&](const MeshEntry& a, const MeshEntry& b) {
        return key(a) != key(b) ? key(a) < key(b) : a.distance < b.distance;
    });
    for (std::size_t i = 0; i < _opaque.size(); ++i) {
        const bool first = i == 0 || key(_opaque[i]) != key(_opaque[i - 1]);
        _opaque[i].groupDistance = first ? _opaque[i].distance : _opaque[i - 1].groupDistance;
    }
    // Say A has parts at 5 and 9 and B one at 3: the groups get distances 5 and 3, and the order
    // becomes B3, A5, A9. Comparing keys when group distances tie keeps two groups from
    // interleaving, which would split their batches.
    std::sort(_opaque.begin(), _opaque.end(), [&](const MeshEntry& a, const MeshEntry& b) {
        if (a.groupDistance != b.groupDistance) return a.groupDistance < b.groupDistance;
        return key(a) != key(b) ? key(a) < key(b) : a.distance < b.distance;
    });
}

void FrameBuilder::CollectShadows(const Camera& camera, const CameraPass& pass, const SceneInputs& scene) {
    if (!scene.shadows || scene.shadows->empty()) return;
    const Mesh* quad = Mesh::Primitive(PrimitiveType::Quad).get();
    // The quad faces -Z; turned to face up it lies on the ground.
    const Matrix4x4 flat = glm::mat4_cast(Math::Euler(90.0f, 0.0f, 0.0f));
    const Frustum frustum(pass.projection * pass.view);
    scene.shadows->ForEach([&](BlobShadow& shadow) {
        // A radius of zero or less turns the spot off.
        if (!SeenBy(camera, shadow.gameObject()) || shadow.radius <= 0.0f) return;
        const Vector3 at = shadow.groundPoint();
        if (!frustum.Intersects(Bounds(at, Vector3(2.0f * shadow.radius)))) return;
        MeshEntry e;
        e.mesh = quad;
        e.subMesh = 0;
        e.texture = scene.shadowTexture;
        e.blend = BlendMode::Alpha;
        e.distance = SortDistance(at, pass.position);
        // Applied right to left: the quad is scaled, laid flat, then moved to the ground point. A
        // radius of 0.45 scales it by 0.9.
        e.instance.model =
            glm::translate(Matrix4x4(1.0f), at) * flat * glm::scale(Matrix4x4(1.0f), Vector3(2.0f * shadow.radius));
        e.instance.color = Vector4(0.0f, 0.0f, 0.0f, Math::Clamp01(shadow.opacity));
        e.instance.params = Vector4(0.0f, 1.0f, 0.0f, 0.0f);  // unlit
        // Numbering continues after the transparent mesh parts, so no two entries share an order
        // and the sort has no undecided ties.
        e.order = static_cast<std::uint32_t>(_transparent.size());
        _transparent.push_back(e);
    });
}

// Merges only neighbouring entries that match, so the sorted order is preserved: parts P, P, Q, P
// become three batches with instances [0, 2), [2, 3) and [3, 4) in an empty frame.
void FrameBuilder::EmitMeshBatches(std::vector<MeshEntry>& entries, RenderFrameData& frame) {
    const std::size_t firstBatch = frame.meshBatches.size();  // batches before belong to other lists
    for (const MeshEntry& e : entries) {
        bool joins = false;
        // Without this check the first entry could extend a batch of the opaque list or of an
        // earlier pass, whose range is already closed.
        if (frame.meshBatches.size() > firstBatch) {
            const MeshBatch& last = frame.meshBatches.back();
            joins =
                last.mesh == e.mesh && last.subMesh == e.subMesh && last.texture == e.texture && last.blend == e.blend;
        }
        if (!joins) {
            // The batch starts with an empty range, which the lines below extend by one for each
            // instance.
            auto at = static_cast<std::uint32_t>(frame.meshInstances.size());
            frame.meshBatches.push_back({e.mesh, e.subMesh, e.texture, e.blend, {at, at}});
        }
        frame.meshInstances.push_back(e.instance);
        frame.meshBatches.back().instances.end = static_cast<std::uint32_t>(frame.meshInstances.size());
    }
}

// Builds a ribbon of two vertices per point, widened sideways so that it faces the camera, which
// is why strips are rebuilt for each pass. Strips are drawn in registry order, without distance
// sorting or frustum culling.
void FrameBuilder::AddStrips(const Camera& camera, const CameraPass& pass, const SceneInputs& scene,
                             RenderFrameData& frame) {
    scene.strips->ForEach([&](StripRenderer& strip) {
        if (!SeenBy(camera, strip.gameObject())) return;
        strip.GetStripPoints(_points);
        // Coincident points have no direction: keep the first of each run.
        _points.erase(std::unique(_points.begin(), _points.end(),
                                  [](const StripPoint& a, const StripPoint& b) {
                                      return glm::distance(a.position, b.position) < 1e-5f;
                                  }),
                      _points.end());
        // A ribbon needs two distinct points to have a direction.
        if (_points.size() < 2) return;
        const auto& materials = strip.sharedMaterials();
        // Only slot 0 is used; further materials on a strip have no effect.
        const Material& material = !materials.empty() && materials.front() ? *materials.front() : DefaultLineMaterial();
        const Vector4 tint = material.ValueOr(ShaderIds::MainColor(), Vector4(1.0f));
        const auto first = static_cast<std::uint32_t>(frame.stripVertices.size());
        const auto indexBegin = static_cast<std::uint32_t>(frame.stripIndices.size());
        const std::size_t n = _points.size();
        Vector3 lastSide(0.0f, 1.0f, 0.0f);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 p = _points[i].position;
            // Runs from the previous point to the next, so a corner gets an averaged direction;
            // the two ends use their single neighbour.
            const Vector3 along = _points[std::min(i + 1, n - 1)].position - _points[i == 0 ? 0 : i - 1].position;
            // Perpendicular to both the line and the direction to the camera, so the ribbon's flat
            // face turns towards the viewer.
            Vector3 side = glm::cross(along, pass.position - p);
            float len = glm::length(side);
            // The cross product also vanishes where the line doubles back on itself. Reusing the
            // previous side avoids dividing by zero; the first point falls back to world up.
            side = len > 1e-8f ? side / len : lastSide;  // looking straight along the line
            lastSide = side;
            const float t = _points[i].along;
            // A strip going from width 0.2 to 0 has a half width of 0.5 * 0.1 = 0.05 at t = 0.5.
            const float halfWidth = 0.5f * (strip.startWidth + (strip.endWidth - strip.startWidth) * t);
            const Vector4 color = ToVector(ColorAt(strip, t)) * tint;
            frame.stripVertices.push_back({p - side * halfWidth, {t, 0.0f}, color});
            frame.stripVertices.push_back({p + side * halfWidth, {t, 1.0f}, color});
            if (i + 1 < n) {
                auto a = first + static_cast<std::uint32_t>(2 * i);
                // Two triangles join this pair of vertices to the next. For the second segment of
                // a strip starting at vertex 10, a is 12 and the triangles are 12, 13, 14 and 13,
                // 15, 14. The indices count from the start of the frame's vertex array, so strips
                // can share a batch.
                frame.stripIndices.insert(frame.stripIndices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
            }
        }
        const auto indexEnd = static_cast<std::uint32_t>(frame.stripIndices.size());
        const TextureId texture = material.TextureOr(ShaderIds::MainTex());
        const BlendMode blend = material.shader().blend;
        // Only a batch of this pass may be extended. Growing its end is enough, because this
        // strip's indices directly follow those of the strip before it.
        if (frame.stripBatches.size() > pass.strips.begin) {
            StripBatch& last = frame.stripBatches.back();
            if (last.texture == texture && last.blend == blend) {
                last.indices.end = indexEnd;
                return;
            }
        }
        frame.stripBatches.push_back({texture, blend, {indexBegin, indexEnd}});
    });
}

}  // namespace Engine
