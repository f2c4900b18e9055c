/*
 * Photographs objects into PNG files through a clone of a chosen camera that draws into its own
 * texture. TakePhoto creates the clone on first use and asks the renderer for a capture, whose
 * answer comes through a callback. _pendingPhotos counts the unanswered requests, and
 * CollectionShots waits on it so that each item stays visible until its picture is done.
 */
#include "graphics/RenderToTexture.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Brimlow::GameGraphics {

// Only the authored fields are copied. The cloned camera, its texture and the pending count are
// left out, so the copy does not share them with its source.
RenderToTexture::RenderToTexture(const RenderToTexture& other)
    : Engine::Behaviour(other),
      _targetCamera(other._targetCamera),
      _textureSize(other._textureSize),
      _filePath(other._filePath),
      _fileName(other._fileName),
      _collection(other._collection),
      _nameFilesAccordingToObjectsNames(other._nameFilesAccordingToObjectsNames),
      _customCollectionShotNameWithIterator(other._customCollectionShotNameWithIterator),
      _overrideExistingFiles(other._overrideExistingFiles) {}

// May be called again: the former clone and texture are discarded first. Without a target camera
// _photoCam and _renderTexture stay null, which TakePhoto tests before going on.
void RenderToTexture::CreatePhotoCam() {
    if (Engine::GameObject* previous = _camObject.Get()) Engine::Object::Destroy(previous);
    if (_renderTexture) _renderTexture->Release();
    _renderTexture.reset();
    _photoCam = nullptr;
    Engine::Camera* target = _targetCamera.Get();
    if (!target) {
        Engine::Debug::LogError("[RenderToTexture]: no target camera to clone the photo camera from.");
        return;
    }
    Engine::GameObject* clone = Engine::Instantiate(target->gameObject(), transform());
    clone->SetTag("Untagged");  // never the main camera
    _camObject = clone;
    Engine::Camera* camera = clone->GetComponent<Engine::Camera>();
    _renderTexture =
        std::make_shared<Engine::RenderTexture>(static_cast<int>(_textureSize.x), static_cast<int>(_textureSize.y), 16);
    _renderTexture->Create();
    camera->SetTargetTexture(_renderTexture);
    camera->clearFlags = Engine::CameraClearFlags::SolidColor;
    // Alpha 0 clears the background to fully transparent instead of opaque black.
    camera->backgroundColor = Engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    _photoCam = camera;
}

// Unless overwriting is allowed, the first free number is used: with "Tree.png" and "Tree (1).png"
// on disk, "Tree" gives "Tree (2).png".
std::string RenderToTexture::PhotoPath(const std::string& name) const {
    const std::filesystem::path folder(_filePath.empty() ? Engine::Application::persistentDataPath() : _filePath);
    std::filesystem::path path = folder / (name + ".png");
    for (int n = 1; !_overrideExistingFiles && std::filesystem::exists(path); ++n)
        path = folder / (name + " (" + std::to_string(n) + ").png");
    return path.string();
}

void RenderToTexture::TakePhoto(const std::string& customFileName) {
    // A separator or ".." could lead out of the photo folder. The test is broad, so "a..b" is
    // refused too, and object names used by CollectionShots pass through it as well.
    if (customFileName.empty() || customFileName.find_first_of("/\\") != std::string::npos ||
        customFileName.find("..") != std::string::npos) {
        Engine::Debug::LogError("[RenderToTexture]: photo name '" + customFileName + "' is not a plain file name.");
        return;
    }
    if (!_photoCam) CreatePhotoCam();
    if (!_photoCam || !_renderTexture) return;
    const std::string path = PhotoPath(customFileName);
    // Counted before the request, so the count stays right even if the answer arrives during the
    // call.
    ++_pendingPhotos;
    Engine::Ref<RenderToTexture> self = this;  // the answer may come after this tool is gone
    Engine::Service<Engine::Renderer>().RequestCapture(
        *_renderTexture, path, Engine::Time::frameCount(), [self, path](bool ok) {
            // Lowered on failure too; otherwise one failed capture would keep CollectionShots
            // waiting for good.
            if (RenderToTexture* tool = self.Get()) --tool->_pendingPhotos;
            if (ok) Engine::Debug::Log("[RenderToTexture]: " + path + " saved.");
        });
}

void RenderToTexture::TakeCollectionShots() {
    StartCoroutine(CollectionShots());
}

Engine::Routine RenderToTexture::CollectionShots() {
    Engine::Transform* collection = _collection.Get();
    if (!collection) {
        Engine::Debug::Log("Collection object not set.");
        co_return;
    }
    // Everything is hidden first so that each picture shows a single item. When the run ends, the
    // items are left inactive.
    for (int i = 0; i < collection->childCount(); ++i) collection->GetChild(i)->gameObject()->SetActive(false);
    Engine::Debug::Log("[RenderToTexture]: Starting to take shots of collection items.");
    int count = 0;
    for (int i = 0; i < collection->childCount(); ++i) {
        Engine::GameObject* item = collection->GetChild(i)->gameObject();
        ++count;
        item->SetActive(true);
        // Gives the newly shown item some frames before its capture is requested.
        co_await Engine::WaitForFrames{WaitTicks};
        // The count starts at 1, so a custom name "Shot" gives "Shot(1)", "Shot(2)" and so on.
        const std::string name = _nameFilesAccordingToObjectsNames
                                     ? item->name()
                                     : _customCollectionShotNameWithIterator + "(" + std::to_string(count) + ")";
        TakePhoto(name);
        // A refused name adds nothing to the count, so with no other photo pending the wait ends
        // at once and the run moves on to the next item.
        co_await Engine::WaitWhile{[this] { return _pendingPhotos > 0; }};  // shown until it is taken
        item->SetActive(false);
        co_await Engine::WaitForFrames{WaitTicks};
    }
    Engine::Debug::Log("[RenderToTexture]: All collection items were shot.");
}

}  // namespace Brimlow::GameGraphics
