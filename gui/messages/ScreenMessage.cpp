/*
 * Shows messages as children of a list, newest last, and keeps a counted connection indicator on
 * the same screen. ShowWarning reaches ShowText at once or through a delayed routine; ShowText
 * adds the message, pushes out the oldest above the limit and slides the list into place. Delayed
 * warnings run outside this object's own coroutines, so they are tracked by id and stopped
 * separately on disposal and destruction.
 */
#include "gui/messages/ScreenMessage.h"

#include <algorithm>

#include "common/core/SceneObjectExtensions.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "gui/transitions/RoutineManager.h"

namespace Brimlow::Gui::Messages {

// Copies the authored settings only. The slide handle, pending warnings and retain count belong to
// the source's running state, and a copy holding them could stop the source's routines.
ScreenMessage::ScreenMessage(const ScreenMessage& other)
    : GuiController(other),
      _maxMessages(other._maxMessages),
      _messageElemTemplate(other._messageElemTemplate),
      _layoutRoot(other._layoutRoot),
      _showInfoDuration(other._showInfoDuration),
      _slideUpDuration(other._slideUpDuration),
      _defaultMessagesPosition(other._defaultMessagesPosition),
      _connectionElement(other._connectionElement) {}

ScreenMessage::~ScreenMessage() {
    StopPendingWarnings();
}

// The copied references still point at the source's objects until they are remapped to the clone's
// own.
void ScreenMessage::RemapReferences(const Engine::CloneMap& map) {
    GuiController::RemapReferences(map);
    map.Remap(_messageElemTemplate);
    map.Remap(_layoutRoot);
    map.Remap(_connectionElement);
}

void ScreenMessage::ShowText(const std::string& text, std::optional<Engine::Color> color) {
    Engine::RectTransform* list = _layoutRoot.Get();
    Engine::GameObject* templateObject = _messageElemTemplate.Get();
    if (!list || !templateObject) return;
    Engine::GameObject* made = Engine::Instantiate(templateObject, list);
    made->SetActive(true);
    // Keeps the children in order of age, which the trimming below relies on when it hides from
    // index 0.
    made->transform()->SetAsLastSibling();
    if (auto* element = made->GetComponent<MessageElement>()) element->Init(text, _showInfoDuration, color);

    // With a limit of 3 and 5 children, indices 0 and 1 are hidden. A message still fading out
    // remains a child and is counted again next time, but its repeated Hide does nothing.
    for (int i = 0; i < list->childCount() - _maxMessages; ++i) {
        if (auto* old = list->GetChild(i)->gameObject()->GetComponent<MessageElement>()) old->Hide();
    }

    if (Engine::QualitySettings::GetQualityLevel() <= 0 || !gameObject()->activeInHierarchy()) return;
    if (_slideMessagesUp) StopCoroutine(_slideMessagesUp);
    float height = 0.0f;
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(templateObject->transform())) height = rect->rect().height;
    // The list drops by one template height from where it is now and slides to its fixed resting
    // position, so messages arriving in quick succession do not shift it for good.
    _slideMessagesUp = StartCoroutine(
        Slide(list->anchoredPosition() - Engine::Vector2(0.0f, height), _defaultMessagesPosition, _slideUpDuration));
}

Engine::Routine ScreenMessage::Slide(Engine::Vector2 from, Engine::Vector2 to, float time) {
    float elapsed = 0.0f;
    while (true) {
        // A duration of zero or less gives 2, which clamps to the end position and finishes on the
        // first pass. Otherwise elapsed 0.1 of 0.4 gives 0.25, a quarter of the way.
        const float f = time > 0.0f ? elapsed / time : 2.0f;
        Engine::RectTransform* list = _layoutRoot.Get();
        if (!list) break;
        list->SetAnchoredPosition(from + (to - from) * std::min(1.0f, f));
        if (f > 1.0f) break;
        co_await Engine::WaitForNextFrame{};
        elapsed += Engine::Time::unscaledDeltaTime();
    }
    _slideMessagesUp = {};
}

Engine::Routine ScreenMessage::DelayedWarning(Engine::Ref<ScreenMessage> self, int id, std::string text, float delay) {
    co_await Engine::WaitForSeconds{delay};
    // The screen may have been destroyed during the wait, so the reference is tested before use.
    if (ScreenMessage* live = self.Get()) {
        auto& pending = live->_pendingWarnings;
        pending.erase(
            std::remove_if(pending.begin(), pending.end(), [id](const PendingWarning& p) { return p.Id == id; }),
            pending.end());
        // The negative delay takes the immediate branch; a positive one would queue the warning
        // again.
        live->ShowWarning(text, -1.0f);
    }
}

void ScreenMessage::ShowWarning(const std::string& text, float delay) {
    if (delay > 0.0f) {
        const int id = ++_nextWarningId;
        // The entry is added before the routine starts, and the handle is stored by looking up the
        // id, so nothing is written if the entry has already been removed.
        _pendingWarnings.push_back({id, {}});
        Engine::Coroutine handle = Transitions::RoutineExtension::Run(DelayedWarning(this, id, text, delay));
        for (PendingWarning& p : _pendingWarnings) {
            if (p.Id == id) p.Handle = handle;
        }
        return;
    }
    ShowText(text, kYellow);
}

void ScreenMessage::ShowConnection(bool connecting, const std::string& text) {
    if (connecting) {
        // Counts callers, so the indicator stays until the last one releases: with two holders the
        // first release leaves 1 and still passes true, the second leaves 0 and passes false.
        ++_retainCount;
        AnimateOpen();
        if (ConnectionElement* element = _connectionElement.Get()) element->Show(_retainCount > 0, text);
        return;
    }
    // A release nobody holds would leave the count below zero and hide the next caller's indicator.
    if (_retainCount == 0) return;
    --_retainCount;
    // The count is read when this callback runs, not at the release, so a request made in between
    // keeps the indicator on. Alpha returns to 1 because messages share this screen and would
    // otherwise stay invisible.
    OnClose = [this, text] {
        if (ConnectionElement* element = _connectionElement.Get()) element->Show(_retainCount > 0, text);
        AlphaGroup()->SetAlpha(1.0f);
    };
    AnimateClose();
}

void ScreenMessage::StopPendingWarnings() {
    for (const PendingWarning& p : _pendingWarnings) Transitions::RoutineExtension::Stop(p.Handle);
    _pendingWarnings.clear();
}

void ScreenMessage::Dispose() {
    // This covers the slide; the delayed warnings were started through RoutineExtension and need
    // their own stop.
    StopAllCoroutines();
    StopPendingWarnings();
    GuiController::Dispose();
}

}  // namespace Brimlow::Gui::Messages
