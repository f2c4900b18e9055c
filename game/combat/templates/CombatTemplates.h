#pragma once
// The combat templates, built by code and registered with the resource registry under the paths
// the records name: the gun (muzzle, "fire"/"reload" animator, muzzle flash), the bullet (fast
// body with continuous collision detection, sphere collider, trail), the effects that report
// their end (hit burst, barrel burst, crate break) and the confetti, and the props: a red barrel
// and a wooden crate (each with a blob shadow). Props are placed by levels: their templates are inactive, so a clone is
// instantiated inactive, given its Config (and HealthBar), then activated.

#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Rooftop::Combat {

struct CombatTemplatePaths {
    static inline const std::string Gun = "Combat/Gun";
    static inline const std::string Bullet = "Combat/Bullet";
    static inline const std::string HitBurst = "Combat/HitBurst";
    static inline const std::string BarrelBurst = "Combat/BarrelBurst";
    static inline const std::string CrateBreak = "Combat/CrateBreak";
    static inline const std::string Confetti = "Combat/Confetti";
    static inline const std::string Barrel = "Combat/Barrel";
    static inline const std::string Crate = "Combat/Crate";
};

// Builds and registers every combat template of the current run (a second call adds nothing),
// tuned by content/combat/looks.json (CombatLooks.h); that file's faults are logged and, given
// `faults`, added to it. Call before the records are read: they name these paths.
void RegisterCombatTemplates(std::vector<std::string>* faults = nullptr);

}  // namespace Rooftop::Combat
