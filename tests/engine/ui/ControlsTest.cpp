/*
 * Drives buttons, toggles, sliders, scrollbars and input fields on a live canvas, partly by
 * scripted touches and partly by direct calls. A test builds a control on top of an Image, queues
 * input for the next frame, then runs enough frames for the events to arrive and for fades to
 * finish before it checks state. Values set by a direct call can be checked at once, without a
 * frame in between. The input field tests reuse the same setup and add a label and a placeholder
 * to the control.
 */
#include "UiTestSupport.h"

namespace Engine {
namespace {

using Testing::UiTest;

class ControlsTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // The Image goes on first because it gives the object a graphic that a touch can hit and the
    // control can tint. The tint test relies on this: it never assigns a target graphic and
    // expects the button to have one.
    template <class T>
    T* MakeControl(const std::string& name, Vector2 position, Vector2 size = {300, 120}) {
        Image* image = MakeImage(name, canvas->transform(), position, size);
        return image->gameObject()->AddComponent<T>();
    }
    // Presses in the next frame and lifts one frame later, so the three frames cover the press,
    // the lift and one more. Listeners have run by the time this returns.
    void Tap(Component* c) {
        script.Tap(NextFrame(), CenterOnScreen(c), 1);
        Frames(3);
    }
    Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, AButtonClicksOnlyWhileInteractable) {
    auto* button = MakeControl<Button>("Play", {0, 0});
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap(button);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    Tap(button);
    EXPECT_EQ(clicks, 1);

    // The button's own flag is on again from here, so the last tap is blocked by the group on the
    // parent canvas alone.
    button->SetInteractable(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(ControlsTest, AButtonTintsItsGraphicByState) {
    auto* button = MakeControl<Button>("Play", {0, 0});
    Graphic* g = button->targetGraphic();
    ASSERT_NE(g, nullptr);
    ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1.0f};
    colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    colors.fadeDuration = 0.0625f;  // four frames
    button->SetColors(colors);
    EXPECT_EQ(g->tint(), colors.normalColor);

    // The script sends no lift, so the button stays pressed while the tint fades. Five frames are
    // one more than the fade takes.
    script.At(NextFrame(), InputEvent::Pointer(InputEventType::PointerDown, 0, CenterOnScreen(button)));
    Frames(5);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(g->tint(), colors.pressedColor);
    // The tint reaches the vertices as bytes: 0.5 x 255 = 127.5 is rounded up to 128, and alpha 1
    // becomes 255.
    EXPECT_EQ(Service<UiSystem>().drawList()[0].vertices[0].color, (Color32{128, 128, 128, 255}));

    // The finger is still down here, so the disabled state has to win over the pressed one.
    button->SetInteractable(false);
    Frames(5);
    EXPECT_EQ(g->tint(), colors.disabledColor);
}

TEST_F(ControlsTest, ClonesKeepOnlyTheAuthoredListenersAndRemovedOnesStayQuiet) {
    auto* button = MakeControl<Button>("Play", {0, 0});
    int authored = 0, runtime = 0;
    button->onClick.AddPersistentListener([&] { ++authored; });
    auto id = button->onClick.AddListener([&] { ++runtime; });
    // Both lambdas count into the same two locals, whichever button runs them, so a press of the
    // copy shows which listeners came along with it.
    Button* copy = Instantiate(button, canvas->transform());
    copy->Press();
    EXPECT_EQ(authored, 1);
    EXPECT_EQ(runtime, 0);
    // The id returned by AddListener names the listener to remove. The press below then raises
    // authored from 1 to 2 and leaves runtime at 0.
    button->onClick.RemoveListener(id);
    button->Press();
    EXPECT_EQ(authored, 2);
    EXPECT_EQ(runtime, 0);
}

TEST_F(ControlsTest, AToggleFlipsOnClickAndItsEventCanBeRaisedWithoutChangingIt) {
    auto* toggle = MakeControl<Toggle>("Sound", {0, 0});
    Image* check = MakeImage("Check", toggle->transform(), {0, 0}, {50, 50});
    toggle->SetGraphic(check);
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    ASSERT_TRUE(toggle->isOn());

    Tap(toggle);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(seen, (std::vector<bool>{false}));
    // Four frames make 0.0625 s in this fixture, so 0.1 s takes 6.4 frames and eight are enough.
    Frames(8);  // the checkmark fades out over 0.1 s
    EXPECT_EQ(check->tint().a, 0.0f);

    toggle->onValueChanged.Invoke(true);  // listeners hear "on", the toggle stays off
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle->isOn());

    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ControlsTest, TogglesInAGroupTurnEachOtherOff) {
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    auto* a = MakeControl<Toggle>("A", {0, 200});
    auto* b = MakeControl<Toggle>("B", {0, -200});
    // Toggles start on, so b is turned off silently before it joins. The group then begins with a
    // as its one active member.
    b->SetIsOnWithoutNotify(false);
    a->SetGroup(group);
    b->SetGroup(group);
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    b->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(b->isOn());
    // With switching off allowed, the call that was refused above now leaves the group with no
    // toggle on.
    group->allowSwitchOff = true;
    b->SetIsOn(false);
    EXPECT_FALSE(b->isOn());
}

TEST_F(ControlsTest, DraggingASliderSetsItsValueAndMovesFillAndHandle) {
    auto* slider = MakeControl<Slider>("Sensitivity", {0, 0}, {1000, 60});
    // Fill and handle start with both x anchors at 0, inside areas that stretch over the whole
    // slider. The slider moves their anchors to the normalized value, so 0.75 means three quarters
    // along the track.
    RectTransform* fillArea = MakeRect("Fill Area", slider->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* fill = MakeRect("Fill", fillArea, {0, 0}, {0, 1}, {0, 0}, {0, 0});
    RectTransform* handleArea = MakeRect("Handle Area", slider->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* handle = MakeRect("Handle", handleArea, {0, 0}, {0, 1}, {0, 0}, {40, 0});
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    // The range is 49.9 wide and does not start at 0, so value and normalized value differ: a
    // quarter is 0.1 + 12.475 = 12.575 and three quarters are 0.1 + 37.425 = 37.525.
    slider->SetMinValue(0.1f);
    slider->SetMaxValue(50.0f);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    // The track spans x 40..1040 on screen; press at a quarter, drag to three quarters.
    script.Drag(NextFrame(), {290, 960}, {790, 960}, 5);
    Frames(8);
    EXPECT_NEAR(slider->normalizedValue(), 0.75f, 1e-4f);
    EXPECT_NEAR(slider->value(), 0.1f + 49.9f * 0.75f, 1e-3f);
    // The press gives one value and the five drag steps give five more. The test stops here if
    // fewer came, before front() could read an empty list.
    ASSERT_GE(values.size(), 6u);
    EXPECT_NEAR(values.front(), 0.1f + 49.9f * 0.25f, 1e-3f);  // the press jumped there
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-4f);
    EXPECT_NEAR(handle->anchorMin().x, 0.75f, 1e-4f);
    EXPECT_NEAR(handle->position().x, 40 + 750, 1e-2f);

    // A value beyond the range is clamped, here to the maximum of 50. With whole numbers on, 7.4
    // becomes 7.
    slider->SetValue(1000.0f);
    EXPECT_EQ(slider->value(), 50.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(7.4f);
    EXPECT_EQ(slider->value(), 7.0f);
}

// When the fill rect carries an Image of type Filled, the slider writes the fill amount and leaves
// the anchors alone, so anchorMax stays at 1 instead of moving to 0.3.
TEST_F(ControlsTest, AHealthBarSliderWithAFilledImageSetsItsFillAmount) {
    auto* slider = MakeControl<Slider>("Health", {0, 0}, {400, 40});
    RectTransform* fill = MakeRect("Fill", slider->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* image = fill->gameObject()->AddComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Horizontal);
    slider->SetFillRect(fill);
    slider->SetValue(0.3f);
    EXPECT_NEAR(image->fillAmount(), 0.3f, 1e-6f);
    EXPECT_EQ(fill->anchorMax(), Vector2(1.0f));
}

TEST_F(ControlsTest, AScrollbarHandleFollowsTheFinger) {
    auto* bar = MakeControl<Scrollbar>("Bar", {0, 0}, {1000, 40});
    RectTransform* area = MakeRect("Area", bar->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    RectTransform* handle = MakeRect("Handle", area, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    bar->SetHandleRect(handle);
    // A size of 0.2 makes the handle 200 of 1000 units long and leaves 800 to travel. A drag of
    // 400 gives the value 0.5, which puts the lower anchor at 0.5 x (1 - 0.2) = 0.4.
    bar->SetSize(0.2f);
    EXPECT_NEAR(handle->anchorMax().x, 0.2f, 1e-6f);
    // Grab the handle's centre (x 140) and move it 400 pixels: the lower edge goes 40 -> 440.
    script.Drag(NextFrame(), {140, 960}, {540, 960}, 4);
    Frames(7);
    EXPECT_NEAR(bar->value(), 400.0f / 800.0f, 1e-4f);
    EXPECT_NEAR(handle->anchorMin().x, 0.4f, 1e-4f);
    // Three steps allow the values 0, 0.5 and 1. The current 0.5 is one of them and stays, while
    // 0.8 is nearer to 1 and snaps there.
    bar->SetNumberOfSteps(3);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-6f);
    bar->SetValue(0.8f);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-6f);
}

class InputFieldTest : public ControlsTest {
protected:
    // Stretches the text and the placeholder over the whole field. label and hint belong to the
    // field made last, so a second call in one test replaces them.
    InputField* MakeField() {
        auto* field = MakeControl<InputField>("Level", {0, 0}, {400, 100});
        RectTransform* labelRt = MakeRect("Text", field->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        label = labelRt->gameObject()->AddComponent<Text>();
        field->SetTextComponent(label);
        RectTransform* hintRt = MakeRect("Placeholder", field->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        hint = hintRt->gameObject()->AddComponent<Text>();
        hint->SetText("Level...");
        field->SetPlaceholder(hint);
        return field;
    }
    // Typed text goes to the focused field, so a test has to tap the field first.
    void Type(const std::string& text) {
        script.At(NextFrame(), InputEvent::Typed(text));
        Frames(1);
    }
    Text* label = nullptr;
    Text* hint = nullptr;
};

TEST_F(InputFieldTest, NumericFieldsKeepOnlyWhatTheirTypeAllows) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // A minus counts only in front and a decimal point only once. Alphanumeric drops the space,
    // the underscore and the two-byte UTF-8 letter; Standard drops the tab but keeps the tag.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12a-3.4", "-1234"},
        {InputField::ContentType::DecimalNumber, "1.2.3-x", "1.23"},
        {InputField::ContentType::DecimalNumber, "-.5", "-.5"},
        {InputField::ContentType::Alphanumeric, "ab c_9\xC3\xA9", "abc9"},
        {InputField::ContentType::Standard, "a\tb <b>", "ab <b>"},
    };
    for (const Case& c : cases) {
        InputField* field = MakeField();
        field->SetContentType(c.type);
        field->SetText(c.typed);
        EXPECT_EQ(field->text(), c.kept) << "typed " << c.typed;
    }
}

TEST_F(InputFieldTest, ATapFocusesTypingFillsBackspaceErasesAndReturnEnds) {
    InputField* field = MakeField();
    field->SetContentType(InputField::ContentType::IntegerNumber);
    field->SetCharacterLimit(3);
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    Type("5");  // not focused: ignored
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(hint->enabled());
    Tap(field);
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), field->gameObject());

    Type("4x2");
    EXPECT_EQ(field->text(), "42");
    EXPECT_EQ(label->text(), "42");
    EXPECT_FALSE(hint->enabled());
    Type("789");  // the limit is three characters
    EXPECT_EQ(field->text(), "427");
    script.Key(NextFrame(), KeyCode::Backspace);
    Frames(2);
    EXPECT_EQ(field->text(), "42");
    script.Key(NextFrame(), KeyCode::Return);
    Frames(2);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"42"}));
    // A notification comes once per change of the text, not per character: 4x2 arrives as 42 in
    // one go. The 5 typed without focus adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"42", "427", "42"}));
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
    InputField* field = MakeField();
    std::vector<std::string> ends;
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    Tap(field);
    Type("7");
    // This point is far outside the field at the screen's centre. Losing focus ends the edit once,
    // as Return does.
    script.Tap(NextFrame(), {10, 10}, 1);
    Frames(3);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"7"}));
}

TEST_F(InputFieldTest, TypedMarkupStaysText) {
    InputField* field = MakeField();
    field->SetText("<color=red>x</color>");
    EXPECT_FALSE(label->supportRichText());
    // The string has 20 characters: 11 in the opening tag, the x, and 8 in the closing tag. A quad
    // of four vertices for each gives 80; read as markup, it would leave one quad.
    EXPECT_EQ(label->mesh().vertices().size(), 4u * 20u);
}

}  // namespace
}  // namespace Engine
