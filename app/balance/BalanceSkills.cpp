/*
 * Maps skills and loadouts to their names and back, and turns a skill into autopilot settings.
 * Parsing compares against the same name functions that label the output, so a changed name
 * changes both at once.
 */
#include "app/balance/BalanceSkills.h"

namespace Rooftop::Balance {

const char* SkillName(Skill skill) {
    switch (skill) {
        case Skill::Novice:
            return "novice";
        case Skill::Casual:
            return "casual";
        case Skill::Expert:
            return "expert";
    }
    return "?";
}

// The Progression loadout is called "bought", so that is the word ParseLoadout accepts for it.
const char* LoadoutName(Loadout loadout) {
    switch (loadout) {
        case Loadout::Starting:
            return "starting";
        case Loadout::Progression:
            return "bought";
        case Loadout::Top:
            return "top";
    }
    return "?";
}

// The match is exact, including case: "novice" is found, while "Novice" gives none and is left for
// the caller to handle.
std::optional<Skill> ParseSkill(const std::string& name) {
    for (Skill s : kSkills) {
        if (name == SkillName(s)) return s;
    }
    return std::nullopt;
}

std::optional<Loadout> ParseLoadout(const std::string& name) {
    for (Loadout l : kLoadouts) {
        if (name == LoadoutName(l)) return l;
    }
    return std::nullopt;
}

Autoplay::PilotStyle StyleOf(Skill skill) {
    // Starts from the autopilot's defaults, and each case sets only what differs. Changing a
    // default therefore moves the casual player fully, and the others in the fields they leave
    // alone, such as the expert's MindsSurvivors.
    Autoplay::PilotStyle style;
    switch (skill) {
        case Skill::Novice:
            // Slow to see a new threat, a wide first aim, and fires at zombies whatever stands near.
            style.ReactionSeconds = 0.55f;
            style.ReactionJitter = 0.35f;
            style.AimError = 1.6f;
            style.SettleSeconds = 0.9f;
            style.MindsSurvivors = false;
            style.FlinchSeconds = 0.5f;
            break;
        case Skill::Casual:
            break;  // the autoplay's own player
        case Skill::Expert:
            style.ReactionSeconds = 0.12f;
            style.ReactionJitter = 0.06f;
            style.AimError = 0.25f;
            style.SettleSeconds = 0.25f;
            style.FlinchSeconds = 0.2f;
            break;
    }
    return style;
}

}  // namespace Rooftop::Balance
