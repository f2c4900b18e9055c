#pragma once
// Helpers for render tests: a camera at a pose, a box with a coloured material, reading PNGs.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineTest.h"

namespace Engine::Testing {

inline Camera* MakeCamera(Vector3 position, Vector3 lookAt, const char* tag = "MainCamera") {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag(tag);
    go->transform()->SetPosition(position);
    go->transform()->LookAt(lookAt);
    return go->AddComponent<Camera>();
}

inline MeshRenderer* MakeShape(PrimitiveType shape, Vector3 position, std::shared_ptr<Material> material,
                               Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("Shape", parent);
    go->transform()->SetPosition(position);
    auto* r = go->AddComponent<MeshRenderer>();
    r->Set(shape, std::move(material));
    return r;
}

// RGBA pixels of a PNG, top row first; empty when it cannot be read.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};
Picture ReadPng(const std::string& path);

}  // namespace Engine::Testing
