#pragma once
// Shows a long list of records through a small fixed set of item views inside a carousel
// scroller: only as many items as fill the view plus `extraItemsCount` rows are made, and when
// the scroller runs short at one end the items of the other end are recycled with the next or
// previous records (a looped scroller wraps around the list without end). Items may sit in rows
// of several (a grid content).
//
// The record list is the caller's and may change at any time (even become empty): the
// carousel reads it at each recycling. Records are matched by their own equality; each item in
// use also remembers its record's index, checked against the list before it is trusted, so a
// swap costs the items of one row, not a search of the list.
//
// Invariant: every item made is either in use (`_items`, in record order, active) or kept
// inactive in `_extraItems`, until Clear.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/log/BrimlowLog.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "gui/carousels/CarouselHorizontalScroller.h"
#include "gui/carousels/ICarouselItem.h"

namespace Brimlow::Gui::Carousels {

// Rows of items across the scroll axis in a grid content: the fixed count, or as many cells
// (`cell` units, `gap` apart) as the loop of the flexible grid fits in `across` units.
int GridRowMultiplier(const Engine::GridLayoutGroup& grid, int axis, float across);

template <class TData>
class Carousel {
public:
    using Item = ICarouselItem<TData>;
    using DataList = std::shared_ptr<std::vector<TData>>;
    using Action = std::function<void()>;

    // `scroller` and `itemFactory` must outlive the carousel. `environmentInitializer` runs on
    // every item right after it is made; `overrideSwapSize` replaces a recycled row's size.
    Carousel(CarouselScroller* scroller, ICarouselFactory<TData>* itemFactory,
             std::function<void(Item*)> environmentInitializer = {},
             std::optional<Engine::Vector2> overrideSwapSize = std::nullopt, int extraItemsCount = 1)
        : _scroller(scroller),
          _itemFactory(itemFactory),
          _environmentInitializer(std::move(environmentInitializer)),
          _overrideSwapSize(overrideSwapSize),
          _extraItemsCount(extraItemsCount) {
        _isHorizontal = dynamic_cast<CarouselHorizontalScroller*>(scroller) != nullptr;
        int axis = _isHorizontal ? 0 : 1;
        Engine::Rect view = scroller->ViewRect()->rect();
        _containerSize = _isHorizontal ? view.width : view.height;
        Engine::GameObject* content = scroller->Content()->gameObject();
        if (auto* line = content->GetComponent<Engine::HorizontalOrVerticalLayoutGroup>()) {
            _spacing = line->spacing();
        } else if (auto* grid = content->GetComponent<Engine::GridLayoutGroup>()) {
            _spacing = grid->spacing()[axis];
            _rowMultiplier = GridRowMultiplier(*grid, axis, _isHorizontal ? view.height : view.width);
        }
    }
    virtual ~Carousel() = default;
    Carousel(const Carousel&) = delete;
    Carousel& operator=(const Carousel&) = delete;

    // Called after every recycling attempt, and when the end of a list that is not looped is reached.
    Action swapUpdate, swapEnd;

    int RowMultiplier() const { return _rowMultiplier; }
    float Spacing() const { return _spacing; }
    float ContainerSize() const { return _containerSize; }
    // The items in use, in record order, and the index of the record each shows.
    std::size_t ItemCount() const { return _items.size(); }
    Item* ItemAt(std::size_t position) const { return _items[position].item; }
    int IndexAt(std::size_t position) const { return _items[position].index; }
    std::size_t ExtraItemCount() const { return _extraItems.size(); }

    void ResetScroller() {
        _scroller->StopMovement();
        _scroller->Content()->SetAnchoredPosition(Engine::Vector2(0.0f));
    }

    // Shows `data` from the record at `idx` (0 when absent), scrolling to it when given; then `cb`.
    void Init(DataList data, bool isReversed, Action cb = {}, std::optional<int> idx = std::nullopt) {
        _reverseItems = isReversed;
        SwapHandler forward = [this] { return SwapForward(); };
        SwapHandler backward = [this] { return SwapBackward(); };
        if (isReversed) std::swap(forward, backward);
        _scroller->SetSwapHandlers(std::move(forward), std::move(backward));
        if (!data) {
            Brimlow::Utils::BrimlowLog::LogError("Null argument: data");
            return;
        }
        _data = std::move(data);
        if (_data->empty()) {
            if (cb) cb();
            return;
        }
        InitItems(idx, std::move(cb));
    }

    // The index of the first item's record; empty without records or items, or when that
    // record is no longer in the list.
    std::optional<int> GetFirstIndex() const {
        if (!_data || _data->empty() || _items.empty()) return std::nullopt;
        int index = IndexOf(_items.front());
        if (index < 0) return std::nullopt;
        return index;
    }

    void ReplaceData(const TData& oldData, const TData& newData) {
        if (!_data) return;
        auto found = std::find(_data->begin(), _data->end(), oldData);
        if (found != _data->end()) *found = newData;
        if (Entry* entry = FindItem(oldData)) entry->item->Init(newData);
    }

    // Scrolls to the item showing `data` (refilling the items from its record when none shows
    // it) and returns its rectangle; empty when `data` is not in the list.
    Engine::RectTransform* ScrollTo(const TData& data, Action cb) {
        if (Entry* entry = FindItem(data)) {
            _scroller->ScrollTo(entry->item->Rect(), std::move(cb));
            return entry->item->Rect();
        }
        if (!_data) return nullptr;
        auto found = std::find(_data->begin(), _data->end(), data);
        if (found == _data->end()) return nullptr;
        ClearAllItems();
        InitItems(static_cast<int>(found - _data->begin()), std::move(cb));
        Entry* entry = FindItem(data);
        return entry ? entry->item->Rect() : nullptr;
    }

    void Clear() {
        _scroller->SetSwapHandlers({}, {});
        ClearAllItems();
    }

    void UpdateCurrentItems() {
        for (Entry& entry : _items) Reinit(entry);
    }

    void UpdateItem(const TData& itemData) {
        if (Entry* entry = FindItem(itemData)) Reinit(*entry);
    }

    // Recycles the first row to the end, showing the records after the last item.
    std::optional<Engine::Vector2> SwapForward() {
        int n = RecordCount();
        if (_items.empty() || n == 0) return std::nullopt;
        int a = IndexOf(_items.back());
        if (a < 0) return std::nullopt;
        if (!_scroller->Looped() && a >= n - 1) {
            Notify(swapUpdate);
            Notify(swapEnd);
            return std::nullopt;
        }
        std::size_t r = std::min<std::size_t>(static_cast<std::size_t>(_rowMultiplier), _items.size());
        _taken.clear();
        for (std::size_t j = 0; j < r; ++j) {
            Item* item = _items[j].item;
            item->Clear();
            _taken.push_back(item);
        }
        _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(r));
        Engine::Vector2 size = SwapSize(_taken.front());
        for (std::size_t j = 0; j < r; ++j) {
            Item* item = _taken[j];
            PlaceLast(item);
            int record = a + static_cast<int>(j) + 1;
            if (_scroller->Looped() || record < n) {
                _items.push_back({item, GetIndex(record)});
                item->Init((*_data)[static_cast<std::size_t>(GetIndex(record))]);
            } else {
                StoreExtra(item);
            }
        }
        Notify(swapUpdate);
        return size + Engine::Vector2(_spacing);
    }

    // Recycles a row (kept extra items first, else the last row) to the front, showing the
    // records before the first item.
    virtual std::optional<Engine::Vector2> SwapBackward() {
        BackwardSwap swap = TakeBackward();
        if (!swap.moved) return std::nullopt;
        return swap.size + Engine::Vector2(_spacing);
    }

    // Index wrapping into the list: 0 -> 0, positive -> idx mod n, negative -> counted from the
    // end. -1 with no records.
    int GetIndex(int idx) const {
        int n = RecordCount();
        if (n == 0) return -1;
        if (idx >= 0) return idx % n;
        return (n + idx % n) % n;
    }

protected:
    struct Entry {
        Item* item = nullptr;
        int index = -1;  // the record's index when it was shown
    };
    struct BackwardSwap {
        bool moved = false;
        Engine::Vector2 size{0.0f};
        Item* lastTaken = nullptr;    // the last item taken for the row
        Item* lastReadded = nullptr;  // the last of them shown again, or null
        float lastTakenMinHeight = 0.0f;
    };

    CarouselScroller* Scroller() const { return _scroller; }
    int RecordCount() const { return _data ? static_cast<int>(_data->size()) : 0; }
    const DataList& DataRecords() const { return _data; }
    std::vector<Entry>& Items() { return _items; }
    // Swaps the record list the items read from (the items keep what they show).
    void ReplaceDataList(DataList data) { _data = std::move(data); }

    // The shared part of recycling backward; `moved` is false when nothing moved.
    BackwardSwap TakeBackward(bool sizeFromFirstTakenOnly = false) {
        BackwardSwap swap;
        int n = RecordCount();
        if (_items.empty() || n == 0) return swap;
        int a = IndexOf(_items.front());
        if (a < 0) return swap;
        if (!_scroller->Looped() && a <= 0) {
            Notify(swapUpdate);
            return swap;
        }
        _taken.clear();
        for (int j = 0; j < _rowMultiplier; ++j) {
            if (!_extraItems.empty()) {
                _taken.push_back(_extraItems.back());
                _extraItems.pop_back();
            } else if (!_items.empty()) {
                Item* item = _items.back().item;
                _items.pop_back();
                item->Clear();
                _taken.push_back(item);
            }
        }
        if (_taken.empty()) return swap;
        swap.moved = true;
        swap.size = SwapSize(_taken.front());
        swap.lastTaken = _taken.back();
        swap.lastTakenMinHeight = MinHeight(swap.lastTaken);
        for (std::size_t j = 0; j < _taken.size(); ++j) {
            Item* item = _taken[j];
            PlaceFirst(item);
            int record = a - static_cast<int>(j) - 1;
            if (_scroller->Looped() || record >= 0) {
                item->Object()->SetActive(true);
                _items.insert(_items.begin(), Entry{item, GetIndex(record)});
                item->Init((*_data)[static_cast<std::size_t>(GetIndex(record))]);
                swap.lastReadded = item;
                if (j == 0 && !sizeFromFirstTakenOnly) swap.size = SwapSize(item);
            } else {
                // Before the first record of a list that is not looped: kept for later, not lost.
                StoreExtra(item);
            }
        }
        Notify(swapUpdate);
        return swap;
    }

    // Fills the items from `initial` (0 when absent): a looped list alternately before and after
    // the start record, one that is not looped forward and, at its end, backward from the start.
    void InitItems(std::optional<int> initial, Action cb) {
        const bool looped = _scroller->Looped();
        const int start = initial.value_or(0);
        const int n = RecordCount();
        int made = 0;
        bool ahead = true;
        int b = start;
        bool atEnd = false;
        ReserveFor(n);
        while (true) {
            bool filled = ScrollVolumeFilled();
            if ((!filled && made < 1) || (filled && ahead && looped && made == 0)) {
                // Filling the view (or evening out a looped fill): not counted as extra.
            } else if (made < _extraItemsCount * _rowMultiplier) {
                ++made;
            } else {
                break;
            }
            bool extra = false;
            if (!looped && b >= n) {
                if (made == 0 && static_cast<int>(_items.size()) < b) {
                    b = start - 1;
                    atEnd = true;
                } else if (made < 1) {
                    break;
                } else {
                    extra = true;
                }
            }
            Item* item = MakeItem();
            if (!item) break;
            if (extra) {
                StoreExtra(item);
                continue;
            }
            // A looped list mirrors the records after the start to the ones before it, so the
            // start record itself is among the first items made.
            int record = GetIndex(ahead && looped ? 2 * start - b : b);
            item->Init((*_data)[static_cast<std::size_t>(record)]);
            if ((ahead && looped) || atEnd) {
                PlaceFirst(item);
                _items.insert(_items.begin(), Entry{item, record});
            } else {
                PlaceLast(item);
                _items.push_back(Entry{item, record});
            }
            if (static_cast<int>(_items.size()) >= n) break;
            b += atEnd ? -1 : ((ahead || !looped) ? 1 : 0);
            ahead = !ahead;
        }
        if (initial) {
            int target = GetIndex(*initial);
            for (Entry& entry : _items) {
                if (entry.index == target) {
                    _scroller->ScrollTo(entry.item->Rect(), std::move(cb));
                    return;
                }
            }
        }
        if (cb) cb();
    }

    // A new item from the factory, its environment set up; null (reported) when none was made.
    Item* MakeItem() {
        Item* item = _itemFactory->Create(_scroller->Content());
        if (!item) {
            Brimlow::Utils::BrimlowLog::LogError("Carousel: the item factory made no item");
            return nullptr;
        }
        if (_environmentInitializer) _environmentInitializer(item);
        return item;
    }

    // Shows record `index` in one more item at the front: a kept extra item, else a new one.
    void AddFrontItem(int index) {
        Item* item = nullptr;
        if (!_extraItems.empty()) {
            item = _extraItems.back();
            _extraItems.pop_back();
            item->Object()->SetActive(true);
        } else {
            item = MakeItem();
        }
        if (!item) return;
        item->Init((*_data)[static_cast<std::size_t>(index)]);
        PlaceFirst(item);
        _items.insert(_items.begin(), Entry{item, index});
    }

    // The items' total size along the scroll axis: one item of each row, plus the spacing between rows.
    float CalcSize() const {
        float total = 0.0f;
        std::size_t rows = 0;
        for (std::size_t i = 0; i < _items.size(); i += static_cast<std::size_t>(_rowMultiplier)) {
            Engine::Rect r = _items[i].item->Rect()->rect();
            total += _isHorizontal ? r.width : r.height;
            ++rows;
        }
        if (rows >= 2) total += _spacing * static_cast<float>(rows - 1);
        return total;
    }

    bool ScrollVolumeFilled() const {
        if (CalcSize() < _containerSize) return false;
        return _rowMultiplier < 2 || _items.size() % static_cast<std::size_t>(_rowMultiplier) == 0;
    }

    void ClearAllItems() {
        _scroller->Clear();
        for (Entry& entry : _items) entry.item->Dispose();
        for (Item* item : _extraItems) item->Dispose();
        _items.clear();
        _extraItems.clear();
    }

    // The index of the entry's record in the list now, or -1 when it is no longer there.
    int IndexOf(const Entry& entry) const {
        int n = RecordCount();
        if (entry.index >= 0 && entry.index < n &&
            (*_data)[static_cast<std::size_t>(entry.index)] == entry.item->Data()) {
            return entry.index;
        }
        if (!_data) return -1;
        auto found = std::find(_data->begin(), _data->end(), entry.item->Data());
        return found == _data->end() ? -1 : static_cast<int>(found - _data->begin());
    }

    Entry* FindItem(const TData& data) {
        for (Entry& entry : _items) {
            if (entry.item->Data() == data) return &entry;
        }
        return nullptr;
    }

    void Reinit(Entry& entry) {
        TData data = entry.item->Data();
        entry.item->Clear();
        entry.item->Init(data);
    }

    // First in record order: the first sibling, or the last when the layout is reversed.
    void PlaceFirst(Item* item) const {
        if (_reverseItems)
            item->Rect()->SetAsLastSibling();
        else
            item->Rect()->SetAsFirstSibling();
    }
    void PlaceLast(Item* item) const {
        if (_reverseItems)
            item->Rect()->SetAsFirstSibling();
        else
            item->Rect()->SetAsLastSibling();
    }
    void StoreExtra(Item* item) {
        item->Clear();
        item->Object()->SetActive(false);
        _extraItems.push_back(item);
    }
    Engine::Vector2 SwapSize(const Item* item) const {
        if (_overrideSwapSize) return *_overrideSwapSize;
        Engine::Rect r = item->Rect()->rect();
        return {r.width, r.height};
    }
    static float MinHeight(const Item* item);
    static void Notify(const Action& action) {
        if (action) action();
    }
    // Room for every item a fill can make, so that recycling never grows the lists.
    void ReserveFor(int records) {
        std::size_t room =
            static_cast<std::size_t>(std::max(0, records)) + 8u * static_cast<std::size_t>(_rowMultiplier);
        room = std::min<std::size_t>(room, 512);
        _items.reserve(room);
        _extraItems.reserve(room);
        _taken.reserve(static_cast<std::size_t>(_rowMultiplier));
    }

private:
    CarouselScroller* _scroller;
    ICarouselFactory<TData>* _itemFactory;
    std::function<void(Item*)> _environmentInitializer;
    DataList _data;
    std::vector<Entry> _items;
    std::vector<Item*> _extraItems;
    std::vector<Item*> _taken;  // scratch of one swap
    float _containerSize = 0.0f;
    float _spacing = 0.0f;
    int _rowMultiplier = 1;
    bool _isHorizontal = false;
    bool _reverseItems = false;
    std::optional<Engine::Vector2> _overrideSwapSize;
    int _extraItemsCount = 1;
};

// The minimum layout height of an item's rectangle (what a chat history compensates by).
float ItemMinHeight(Engine::RectTransform* rect);

template <class TData>
float Carousel<TData>::MinHeight(const Item* item) {
    return ItemMinHeight(item->Rect());
}

}  // namespace Brimlow::Gui::Carousels
