#pragma once
// Hands the pointer events an interface object receives (down, up, begin drag, drag, end drag)
// to listeners in code. MInput puts one on its input image's object.

#include "engine/core/ListenerList.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventInterfaces.h"

namespace Quillon::Common::Modules::Input {

class InputSurface : public Engine::UIBehaviour,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    using Listeners = Engine::ListenerList<const Engine::PointerEventData&>;
    Listeners PointerDown, PointerUp, BeginDrag, Drag, EndDrag;

    void OnPointerDown(Engine::PointerEventData& e) override { PointerDown.Dispatch(e); }
    void OnPointerUp(Engine::PointerEventData& e) override { PointerUp.Dispatch(e); }
    void OnBeginDrag(Engine::PointerEventData& e) override { BeginDrag.Dispatch(e); }
    void OnDrag(Engine::PointerEventData& e) override { Drag.Dispatch(e); }
    void OnEndDrag(Engine::PointerEventData& e) override { EndDrag.Dispatch(e); }
};

}  // namespace Quillon::Common::Modules::Input
