#pragma once
// Demonstration systems that log what they hear: ExampleSystem over infos 1 and 2 (3 seconds to
// enable, every frame and physics step), ExampleSystem1 over info 1 and ExampleSystem2 over all
// five (every frame).

#include "common/modules/info_systems/Example/ExampleInfos.h"

namespace Quillon::Common::InfoSystems::Example {

class ExampleSystem : public BaseSystem<ExampleInfo1, ExampleInfo2>,
                      public ISystemWithUpdate,
                      public ISystemWithFixedUpdate {
public:
    // Infos registered during these seconds are held back, not lost. If ExampleInfo1 is enabled
    // together with this system, it is registered at about 2 s and reported here at about 3 s.
    static constexpr double EnableSeconds = 3.0;

protected:
    Engine::Tasks::Task<> OnSystemEnable() override;
    void OnSystemDisable() override;
    void OnInfoRegistered(ExampleInfo1* info) override;
    void OnInfoRegistered(ExampleInfo2* info) override;
    void OnInfoRemoved(ExampleInfo1* info) override;
    void OnInfoRemoved(ExampleInfo2* info) override;
    void OnUpdate(const std::vector<ExampleInfo1*>& infos1, const std::vector<ExampleInfo2*>& infos2) override;
    void OnFixedUpdate(const std::vector<ExampleInfo1*>& infos1, const std::vector<ExampleInfo2*>& infos2) override;
};

// Overrides no info hook, so it meets its infos only through the list of each frame.
class ExampleSystem1 : public BaseSystem<ExampleInfo1>, public ISystemWithUpdate {
protected:
    void OnUpdate(const std::vector<ExampleInfo1*>& infos1) override;
};

class ExampleSystem2 : public BaseSystem<ExampleInfo1, ExampleInfo2, ExampleInfo3, ExampleInfo4, ExampleInfo5>,
                       public ISystemWithUpdate {
protected:
    // The hooks of the types it does not override stay visible.
    using BaseSystem<ExampleInfo1, ExampleInfo2, ExampleInfo3, ExampleInfo4, ExampleInfo5>::OnInfoRegistered;
    void OnInfoRegistered(ExampleInfo3* info) override;
    void OnInfoRegistered(ExampleInfo5* info) override;
    void OnUpdate(const std::vector<ExampleInfo1*>& infos1, const std::vector<ExampleInfo2*>& infos2,
                  const std::vector<ExampleInfo3*>& infos3, const std::vector<ExampleInfo4*>& infos4,
                  const std::vector<ExampleInfo5*>& infos5) override;
};

}  // namespace Quillon::Common::InfoSystems::Example
