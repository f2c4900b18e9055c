#pragma once
// A single-line text entry. A tap focuses it (it becomes the selected object); while focused it
// takes the frame's typed text (Input::inputString), Backspace removes the last character and
// Return ends the edit (onEndEdit). Typed and assigned text alike pass the content filter
// (IntegerNumber: digits with a leading minus; DecimalNumber: also one point; Alphanumeric:
// ASCII letters and digits) and the character limit (code points; 0 for none). The label shows
// the text with markup off, so typed tags stay text; the placeholder shows while it is empty.

#include <string>

#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/UiEvent.h"
#include "engine/ui/text/Text.h"

namespace Engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    bool readOnly = false;

    const std::string& text() const { return _text; }
    void SetText(const std::string& text) { Apply(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Apply(text, false); }
    ContentType contentType() const { return _contentType; }
    void SetContentType(ContentType type);
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    Text* textComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* label);
    Graphic* placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);

    bool isFocused() const { return _focused; }
    void ActivateInputField();
    // Ends the edit: onEndEdit with the text.
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    // `candidate` with the characters the content type refuses left out, cut at the limit.
    std::string Filter(const std::string& candidate) const;
    bool Accepts(char32_t c, const std::u32string& before) const;
    void Apply(const std::string& candidate, bool notify);
    void UpdateLabel();

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    bool _focused = false;
};

}  // namespace Engine
