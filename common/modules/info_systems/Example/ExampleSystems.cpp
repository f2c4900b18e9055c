/*
 * Logs the calls that the info and system base classes make, so their order can be followed in the
 * console. The two enable hooks are coroutines that wait before completing; the other hooks run
 * straight through. The systems keep no state here: what they print comes from the info or the
 * lists handed to them.
 */
#include "common/modules/info_systems/Example/ExampleSystems.h"

#include "common/log/CompositeFormat.h"
#include "engine/core/Debug.h"
#include "engine/tasks/Awaitables.h"

namespace Quillon::Common::InfoSystems::Example {

namespace {
// Puts the arguments into the numbered places, so "info1count={0};" with 2 gives "info1count=2;".
// If formatting yields no value, the raw format string is logged instead.
template <class... Args>
void Log(std::string_view format, const Args&... args) {
    Engine::Debug::Log(
        Brimlow::Utils::FormatComposite(format, {Brimlow::Utils::FormatArg(args)...}).value_or(std::string(format)));
}
}  // namespace

Engine::Tasks::Task<> ExampleInfo1::OnInfoEnable() {
    Log("[ExampleInfo1]: ExampleInfo1 started enabling.");
    // The wait does not watch for disabling: an info disabled meanwhile still logs the second
    // line, but its base then skips the registration.
    co_await Engine::Tasks::Delay(EnableSeconds);
    Log("[ExampleInfo1]: ExampleInfo1 is enabled.");
}

Engine::Tasks::Task<> ExampleSystem::OnSystemEnable() {
    Log("[ExampleSystem]: ExampleSystem started enabling.");
    co_await Engine::Tasks::Delay(EnableSeconds);
    Log("[ExampleSystem]: ExampleSystem is enabled.");
}

void ExampleSystem::OnSystemDisable() {
    Log("[ExampleSystem]: ExampleSystem disabled.");
}

void ExampleSystem::OnInfoRegistered(ExampleInfo1* info) {
    Log("[ExampleSystem]: new info1 with IntProperty={0} registered. ({1})", info->IntProperty(), info->name());
}

void ExampleSystem::OnInfoRegistered(ExampleInfo2* info) {
    Log("[ExampleSystem]: new info2 with FloatProperty={0} registered.", info->FloatProperty());
}

// Removals are passed on only once the system is initialized, and without the active-in-scene test
// made for registrations.
void ExampleSystem::OnInfoRemoved(ExampleInfo1* info) {
    Log("[ExampleSystem]: info1 with IntProperty={0} was removed.", info->IntProperty());
}

void ExampleSystem::OnInfoRemoved(ExampleInfo2* info) {
    Log("[ExampleSystem]: info2 with FloatProperty={0} was removed.", info->FloatProperty());
}

void ExampleSystem::OnUpdate(const std::vector<ExampleInfo1*>& infos1, const std::vector<ExampleInfo2*>& infos2) {
    // The counts cover the registry's whole lists, including infos whose objects are inactive and
    // were therefore not announced to OnInfoRegistered.
    Log("[ExampleSystem]: on update actions on {0} of infos1 and {1} of infos2.", infos1.size(), infos2.size());
}

void ExampleSystem::OnFixedUpdate(const std::vector<ExampleInfo1*>& infos1, const std::vector<ExampleInfo2*>& infos2) {
    Log("[ExampleSystem]: on fixed update actions on {0} of infos1 and {1} of infos2.", infos1.size(), infos2.size());
}

void ExampleSystem1::OnUpdate(const std::vector<ExampleInfo1*>& infos1) {
    Log("\t [EMIS1] -> info1count={0};", infos1.size());
}

// Only ExampleInfo3 and ExampleInfo5 are logged on registration; the other three types reach the
// empty hooks of InfoHooks.
void ExampleSystem2::OnInfoRegistered(ExampleInfo3* info) {
    Log("\t [EMIS] -> new info2 #{0}# -> {1}", info->name(), info->floatProperty);
}

void ExampleSystem2::OnInfoRegistered(ExampleInfo5* info) {
    Log("\t [EMIS] -> new info1 #{0}# -> {1}", info->name(), info->intProperty);
}

void ExampleSystem2::OnUpdate(const std::vector<ExampleInfo1*>& infos1, const std::vector<ExampleInfo2*>& infos2,
                              const std::vector<ExampleInfo3*>& infos3, const std::vector<ExampleInfo4*>& infos4,
                              const std::vector<ExampleInfo5*>& infos5) {
    Log("\t [EMIS] -> info1count={0}; info2count={1}; info3count={2}; info4count={3}; info5count={4};", infos1.size(),
        infos2.size(), infos3.size(), infos4.size(), infos5.size());
}

}  // namespace Quillon::Common::InfoSystems::Example
