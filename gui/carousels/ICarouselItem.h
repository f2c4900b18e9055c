#pragma once
// What a carousel needs of its item views and of the factory that makes them. An item shows
// one record at a time; the carousel re-initialises it with another record when it recycles it.

#include "engine/core/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"

namespace Brimlow::Gui::Carousels {

template <class TData>
class ICarouselItem {
public:
    virtual ~ICarouselItem() = default;
    // The record shown (a default value while none is).
    virtual const TData& Data() const = 0;
    virtual void SetData(const TData& data) = 0;
    virtual Engine::RectTransform* Rect() const = 0;
    virtual Engine::GameObject* Object() const { return Rect()->gameObject(); }
    // Shows `data` (and stores it as Data).
    virtual void Init(const TData& data) = 0;
    // Drops the shown record.
    virtual void Clear() = 0;
    // Releases what the item holds beyond its scene object (subscriptions, loads).
    virtual void Dispose() = 0;
};

template <class TData>
class ICarouselFactory {
public:
    virtual ~ICarouselFactory() = default;
    // A new item under `parent`.
    virtual ICarouselItem<TData>* Create(Engine::RectTransform* parent) = 0;
};

}  // namespace Brimlow::Gui::Carousels
