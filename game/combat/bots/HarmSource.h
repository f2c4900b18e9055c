#pragma once
// What took a bot's hit points last: a zombie's blow, or the player's fire (a round, or a blast the
// player's rounds set off). A dead survivor's tells the player how the attempt was lost.

namespace Rooftop::Combat {

enum class HarmSource { None, Zombie, PlayerFire };

}  // namespace Rooftop::Combat
