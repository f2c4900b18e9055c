#pragma once
// The members a frame system advances, in registration order. Members may join or leave while
// the system walks them (a callback may disable another player): a member that leaves is not
// visited any more, one that joins waits for the next walk.

#include <algorithm>
#include <vector>

namespace Engine {

template <class T>
class PlayerRegistry {
public:
    void Add(T* member) {
        if (std::find(_members.begin(), _members.end(), member) == _members.end()) _members.push_back(member);
    }
    void Remove(T* member) {
        auto it = std::find(_members.begin(), _members.end(), member);
        if (it == _members.end()) return;
        if (_walking) {
            *it = nullptr;
            _holes = true;
        } else {
            _members.erase(it);
        }
    }
    template <class Fn>
    void ForEach(Fn&& fn) {
        _walking = true;
        const std::size_t count = _members.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* m = _members[i]) fn(*m);
        }
        _walking = false;
        if (_holes) _members.erase(std::remove(_members.begin(), _members.end(), nullptr), _members.end());
        _holes = false;
    }
    std::size_t size() const { return _members.size(); }

private:
    std::vector<T*> _members;
    bool _walking = false;
    bool _holes = false;
};

}  // namespace Engine
