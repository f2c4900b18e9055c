#pragma once
// Markers a concrete system adds to be called every frame (ISystemWithUpdate) or every physics
// step (ISystemWithFixedUpdate) with the current infos of its types.

namespace Quillon::Common::InfoSystems {

class ISystemWithUpdate {
public:
    virtual ~ISystemWithUpdate() = default;
};

class ISystemWithFixedUpdate {
public:
    virtual ~ISystemWithFixedUpdate() = default;
};

}  // namespace Quillon::Common::InfoSystems
