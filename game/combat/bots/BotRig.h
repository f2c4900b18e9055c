#pragma once
// The bot templates, built by code from content/bots/rig.json and registered under
// BotTemplatePaths: the zombie and the survivor (the articulated figure of FigureRig with a main
// collider, navigation agent, ragdoll, armour bones, hit blink, skins, head burst pieces, health
// and armour bars; the survivor with emotion icons and a trigger volume its attackers touch), and
// the armour pieces (helmet, glasses, vest, and the fire vest with its charge, flames and burst).

#include <string>
#include <vector>

namespace Rooftop::Combat {

// Builds and registers every bot template of the current run (a second call adds nothing).
// Call after RegisterCombatTemplates (the fire vest's burst names a combat effect) and before the
// records are read (armour records name the armour templates). False, with the faults logged
// naming the file and field (and added to `faults` when given), when the rig file or the limbs
// file is missing or broken; no template is made then.
bool RegisterBotTemplates(std::vector<std::string>* faults = nullptr);

}  // namespace Rooftop::Combat
