#pragma once
// An authoring tool for photographs: a photo camera cloned from `_targetCamera` draws into its
// own texture of `_textureSize`, and TakePhoto writes that picture to
// <_filePath>/<name>.png (the data folder when _filePath is empty) through the renderer's
// capture. TakeCollectionShots shows the children of `_collection` one at a time and photographs
// each, named after the child or `_customCollectionShotNameWithIterator` + "(n)".

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace Brimlow::GameGraphics {

class RenderToTexture : public Engine::Behaviour {
public:
    static constexpr int WaitTicks = 10;  // frames each child is shown before and after its shot

    RenderToTexture() = default;
    RenderToTexture(const RenderToTexture& other);

    // Authored.
    Engine::Ref<Engine::Camera> _targetCamera;
    Engine::Vector2 _textureSize{256.0f, 256.0f};  // pixels
    std::string _filePath;
    std::string _fileName = "Photo";
    Engine::Ref<Engine::Transform> _collection;
    bool _nameFilesAccordingToObjectsNames = true;
    std::string _customCollectionShotNameWithIterator;
    bool _overrideExistingFiles = true;

    void TakePhoto() { TakePhoto(_fileName); }
    // A name that is empty or reaches outside the folder ('/', '\\', "..") is refused.
    void TakePhoto(const std::string& customFileName);
    void TakeCollectionShots();
    void CreatePhotoCam();

    Engine::Camera* photoCam() const { return _photoCam.Get(); }
    const std::shared_ptr<Engine::RenderTexture>& renderTexture() const { return _renderTexture; }
    // Where a photo of that name goes (numbered " (n)" when files are not to be overwritten).
    std::string PhotoPath(const std::string& name) const;

private:
    Engine::Routine CollectionShots();

    Engine::Ref<Engine::Camera> _photoCam;
    Engine::Ref<Engine::GameObject> _camObject;
    std::shared_ptr<Engine::RenderTexture> _renderTexture;
    int _pendingPhotos = 0;
};

}  // namespace Brimlow::GameGraphics
