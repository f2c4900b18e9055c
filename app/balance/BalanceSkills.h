#pragma once
// The players `rooftop --balance` stands in for: three skills, each an autopilot style (how fast it
// reacts, how far its first aim lands off, whether it minds the survivors), and the three
// loadouts each plays a level with (the starting gun, what a player of that skill has bought by
// that level, both tracks at the top).

#include <array>
#include <optional>
#include <string>

#include "app/autoplay/AutoPilot.h"

namespace Rooftop::Balance {

enum class Skill { Novice, Casual, Expert };
enum class Loadout { Starting, Progression, Top };

inline constexpr std::array<Skill, 3> kSkills{Skill::Novice, Skill::Casual, Skill::Expert};
inline constexpr std::array<Loadout, 3> kLoadouts{Loadout::Starting, Loadout::Progression, Loadout::Top};

const char* SkillName(Skill skill);
const char* LoadoutName(Loadout loadout);
std::optional<Skill> ParseSkill(const std::string& name);
std::optional<Loadout> ParseLoadout(const std::string& name);

// The autopilot of a player of that skill.
Autoplay::PilotStyle StyleOf(Skill skill);

}  // namespace Rooftop::Balance
