#pragma once
// Where an interface element is in its show and hide animation.

namespace Quillon::Common::Modules::UI {

enum class VisibilityState { Closed = 0, Opening = 1, Opened = 2, Closing = 3 };

}  // namespace Quillon::Common::Modules::UI
