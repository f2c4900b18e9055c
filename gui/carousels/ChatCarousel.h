#pragma once
// The carousel of a chat history: new messages enter at the front of the record list (the
// newest first), and items of different heights are compensated when recycled backward, so
// that the history does not jump. Meant for a CarouselChatScroller, whose content grows upward.

#include "gui/carousels/Carousel.h"

namespace Brimlow::Gui::Carousels {

template <class TData>
class ChatCarousel : public Carousel<TData> {
    using Base = Carousel<TData>;

public:
    using Base::Base;
    using typename Base::DataList;

    // Units a history must overfill the view by before a new message stops adding an item.
    int ExtraItemWidth() const { return _extraItemWidth; }

    void InsertNewMessage(const TData& itemData) {
        const DataList& data = this->DataRecords();
        if (!data) {
            Brimlow::Utils::BrimlowLog::LogError("Null argument: data");
            return;
        }
        float size = this->CalcSize();
        data->insert(data->begin(), itemData);
        // Every record moved one place back.
        for (auto& entry : this->Items()) ++entry.index;
        if (this->ContainerSize() <= size - static_cast<float>(_extraItemWidth)) {
            auto& items = this->Items();
            if (items.empty()) return;
            int last = this->IndexOf(items.back());
            if (last > static_cast<int>(items.size())) return;  // the view is away from the newest messages
            int first = this->IndexOf(items.front()) - 1;
            for (std::size_t k = 0; k < items.size(); ++k) {
                int record = this->GetIndex(first + static_cast<int>(k));
                items[k].index = record;
                items[k].item->Init((*data)[static_cast<std::size_t>(record)]);
            }
            return;
        }
        // The history does not overfill the view by much yet: the new message gets an item of
        // its own (one only, whatever the count of extra rows).
        this->AddFrontItem(0);
    }

    void UpdateData(const TData& oldData, const TData& newData) {
        const DataList& data = this->DataRecords();
        if (!data) return;
        auto found = std::find(data->begin(), data->end(), oldData);
        if (found == data->end()) return;
        *found = newData;
        if (auto* entry = this->FindItem(oldData)) entry->item->Init(newData);
    }

    void UpdateDataHistory(DataList newData) { this->ReplaceDataList(std::move(newData)); }

    // The first item's record, if any item is in use.
    std::optional<TData> GetFirstVisibleElement() const {
        if (this->ItemCount() == 0) return std::nullopt;
        return this->ItemAt(0)->Data();
    }

    std::optional<Engine::Vector2> SkipItem() { return this->SwapForward(); }

    std::optional<Engine::Vector2> SwapBackward() override {
        auto swap = this->TakeBackward(true);
        if (!swap.moved) return std::nullopt;
        if (swap.lastReadded) {
            // A message of another height than the one it replaces would shift the rest.
            Engine::RectTransform* content = this->Scroller()->Content();
            Engine::Vector2 position = content->anchoredPosition();
            position.y += swap.lastTakenMinHeight - Base::MinHeight(swap.lastReadded);
            content->SetAnchoredPosition(position);
        }
        return swap.size + Engine::Vector2(this->Spacing());
    }

private:
    int _extraItemWidth = 400;
};

}  // namespace Brimlow::Gui::Carousels
