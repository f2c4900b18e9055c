#pragma once
// The resource paths of the bot templates and the armour pieces (registered by RegisterBotTemplates).

#include <string>

namespace Rooftop::Combat {

struct BotTemplatePaths {
    static inline const std::string Zombie = "Bots/Zombie";
    static inline const std::string Survivor = "Bots/Survivor";
    static inline const std::string Helmet = "Armor/Helmet";
    static inline const std::string Glasses = "Armor/Glasses";
    static inline const std::string Vest = "Armor/Vest";
    static inline const std::string FireVest = "Armor/FireVest";
};

}  // namespace Rooftop::Combat
