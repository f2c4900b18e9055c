/*
 * Edits a line of text from keyboard input while focused and mirrors it to a label and a
 * placeholder. Typing, deletion and changed limits pass through Apply, which filters the
 * candidate, stores it, refreshes the label and then notifies listeners. A click or selection
 * starts editing; Return, deselection or loss of interactability ends it through
 * DeactivateInputField, which raises onEndEdit.
 */
#include "engine/ui/controls/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/Utf8.h"

namespace Engine {

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(_textComponent);
    map.Remap(_placeholder);
}

// Judges a character against the text kept so far, not the raw input: in integer mode "a-5"
// becomes "-5", because the rejected letter leaves nothing before the minus. In decimal mode
// "1.2.3" becomes "1.23".
bool InputField::Accepts(char32_t c, const std::u32string& before) const {
    if (c < 0x20 || c == 0x7F) return false;  // control characters never enter the text
    bool digit = c >= U'0' && c <= U'9';
    switch (_contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            return digit || (c == U'-' && before.empty());
        case ContentType::DecimalNumber:
            return digit || (c == U'-' && before.empty()) || (c == U'.' && before.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric:
            return digit || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    }
    return false;
}

std::string InputField::Filter(const std::string& candidate) const {
    std::u32string kept;
    for (char32_t c : Utf8::Decode(candidate)) {
        // The limit counts decoded characters that were kept, not bytes or rejected ones; 0 means
        // no limit.
        if (_characterLimit > 0 && kept.size() >= static_cast<std::size_t>(_characterLimit)) break;
        if (Accepts(c, kept)) kept.push_back(c);
    }
    return Utf8::Encode(kept);
}

void InputField::Apply(const std::string& candidate, bool notify) {
    // Filtering into a separate string lets callers pass _text itself as the candidate.
    std::string filtered = Filter(candidate);
    if (filtered == _text) return;
    _text = std::move(filtered);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    Apply(_text, true);
}

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, so it lifts the limit. Lowering it trims the current text at
    // once: "hello" with 3 becomes "hel".
    _characterLimit = std::max(0, limit);
    Apply(_text, true);
}

void InputField::SetTextComponent(Text* label) {
    _textComponent = label;
    if (label) label->SetSupportRichText(false);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = _textComponent.Get()) label->SetText(_text);
    if (Graphic* p = _placeholder.Get()) p->SetEnabled(_text.empty());
}

void InputField::ActivateInputField() {
    if (_focused || !IsActive() || !IsInteractable()) return;
    // Set before selecting, so that a call coming back through OnSelect returns at the first test.
    _focused = true;
    if (EventSystem* events = EventSystem::current();
        events && !events->alreadySelecting() && events->currentSelectedGameObject() != gameObject()) {
        events->SetSelectedGameObject(gameObject());
    }
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a listener that deactivates the field again doesn't raise it
    // twice.
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    if (Text* label = _textComponent.Get()) label->SetSupportRichText(false);
    UpdateLabel();
}

void InputField::OnDisable() {
    _focused = false;  // no end-edit event: the field is going away, not finishing an edit
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    if (!_focused) return;
    // Losing interactability finishes the edit with its event, unlike OnDisable.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    if (!readOnly) {
        const std::string& typed = Input::inputString();
        // Typed text goes in before Backspace is handled, so when both arrive in one frame the
        // deletion removes the last character just added.
        if (!typed.empty()) Apply(_text + typed, true);
        if (Input::GetKeyDown(KeyCode::Backspace) && !_text.empty()) {
            std::string shorter = _text;
            Utf8::PopBack(shorter);
            Apply(shorter, true);
        }
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        // Ends the edit before clearing the selection; a resulting OnDeselect then finds the field
        // unfocused and raises no second onEndEdit. This also works for a read-only field.
        DeactivateInputField();
        EventSystem* events = EventSystem::current();
        if (events && events->currentSelectedGameObject() == gameObject()) events->SetSelectedGameObject(nullptr);
    }
}

}  // namespace Engine
