#pragma once
// The screens' operations on the game: the game manager's calls by their operation names.

#include "game/ui/ScreenActions.h"

namespace Rooftop::Ui {

// The game's operations on the scene's GameManager, by their names; each call does nothing while
// the scene has no active GameManager.
ScreenActions GameManagerActions();

}  // namespace Rooftop::Ui
