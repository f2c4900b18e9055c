// The framework's component classes as window templates name them.

#include "engine/ui/Ui.h"
#include "gui/manager/Modal.h"
#include "gui/messages/ScreenMessage.h"
#include "gui/tabs/DialogTabsManager.h"
#include "gui/templates/ControllerFields.h"
#include "gui/templates/GuiComponentTypes.h"
#include "gui/templates/GuiTemplateReader.h"
#include "gui/transitions/GuiPopupTweener.h"
#include "gui/widgets/SpecialButton.h"

namespace Brimlow::Gui::Templates {

using Engine::GameObject;
using Engine::JsonField;
using R = GuiTemplateReader;

namespace {

// The window's own seven member names go to ReadControllerFields as extras, because that call
// makes the only check for unknown members. A field added below must be added to that list too.
// The defaults repeat those in ScreenMessage, so a change to one belongs in both.
Engine::Component* AddScreenMessage(GameObject* o, const JsonField& e) {
    auto* c = o->AddComponent<Messages::ScreenMessage>();
    ReadControllerFields(e, *c,
                         {"maxMessages", "showInfoDuration", "slideUpDuration", "restPosition", "layoutRoot",
                          "messageTemplate", "connection"});
    // At least 1, so the list can always hold a message.
    c->_maxMessages = static_cast<int>(e.IntegerIn("maxMessages", 5, 1, 100));
    c->_showInfoDuration = static_cast<float>(e.NumberIn("showInfoDuration", 3.0, 0.0, 600.0));
    c->_slideUpDuration = static_cast<float>(e.NumberIn("slideUpDuration", 0.25, 0.0, 10.0));
    c->_defaultMessagesPosition = R::ReadVector2(e["restPosition"], {0.0f, 440.0f});
    c->_layoutRoot.Reset(R::ReadPart<Engine::RectTransform>(e, "layoutRoot", o));
    c->_messageElemTemplate.Reset(R::ReadPartObject(e, "messageTemplate", o));
    c->_connectionElement.Reset(R::ReadPart<Messages::ConnectionElement>(e, "connection", o));
    return c;
}

Engine::Component* AddMessageElement(GameObject* o, const JsonField& e) {
    e.ExpectOnly({"class", "text"});
    auto* c = o->AddComponent<Messages::MessageElement>();
    c->_messageText.Reset(R::ReadPart<Engine::Text>(e, "text", o));
    // The animator is taken from the element's own object and cannot be named in the entry.
    c->_stateMachine.Reset(o->GetComponent<Engine::Animator>());
    return c;
}

Engine::Component* AddConnectionElement(GameObject* o, const JsonField& e) {
    e.ExpectOnly({"class", "label", "icon"});
    auto* c = o->AddComponent<Messages::ConnectionElement>();
    c->_label.Reset(R::ReadPart<Engine::Text>(e, "label", o));
    c->_connectingIcon.Reset(R::ReadPart<Messages::ConnectingIcon>(e, "icon", o));
    return c;
}

// Wave paths are resolved from this object's transform, and each must lead to an object with a
// canvas group. The problem is reported on the array element itself, which points the author to
// the exact path.
Engine::Component* AddConnectingIcon(GameObject* o, const JsonField& e) {
    e.ExpectOnly({"class", "radio", "waves", "radioDelay", "radioFadeInTime", "waveFadeTime", "waveStayTime",
                  "waveFullPeriod", "waveDelays"});
    auto* c = o->AddComponent<Messages::ConnectingIcon>();
    c->_radioIcon.Reset(R::ReadPart<Engine::CanvasGroup>(e, "radio", o));
    JsonField waves = e.OptionalArray("waves");
    for (std::size_t i = 0; i < waves.size(); ++i) {
        Engine::Transform* t = o->transform()->Find(waves.At(i).AsString());
        auto* group = t ? t->gameObject()->GetComponent<Engine::CanvasGroup>() : nullptr;
        if (!group) waves.At(i).Fail("no canvas group at this path");
        // Added in array order, one for each path processed, so positions in _waveIcons match
        // those in "waves".
        c->_waveIcons.emplace_back(group);
    }
    c->_radioDelay = static_cast<float>(e.NumberIn("radioDelay", 0.2, 0.0, 60.0));
    c->_radioFadeInTime = static_cast<float>(e.NumberIn("radioFadeInTime", 0.3, 0.0, 60.0));
    c->_waveFadeTime = static_cast<float>(e.NumberIn("waveFadeTime", 0.25, 0.0, 60.0));
    c->_waveStayTime = static_cast<float>(e.NumberIn("waveStayTime", 0.5, 0.0, 60.0));
    c->_waveFullPeriod = static_cast<float>(e.NumberIn("waveFullPeriod", 2.0, 0.0, 60.0));
    JsonField delays = e.OptionalArray("waveDelays");
    for (std::size_t i = 0; i < delays.size(); ++i) c->_waveDelays.push_back(delays.At(i).AsNumber());
    return c;
}

Engine::Component* AddSpecialButton(GameObject* o, const JsonField& e) {
    e.ExpectOnly({"class", "tutorialName", "longPress", "longPressTimeout", "animation", "pivot", "scaleTarget"});
    auto* c = o->AddComponent<Widgets::SpecialButton>();
    c->TutorialName = e.String("tutorialName", "");
    c->HandlesLongPress = e.Bool("longPress", false);
    c->LongPressTimeout = static_cast<float>(e.NumberIn("longPressTimeout", 1.0, 0.05, 60.0));
    c->EnableAnimation = e.Bool("animation", true);
    c->AnimationPivot = R::ReadVector2(e["pivot"], {0.5f, 0.5f});
    // Set only when a part was found; otherwise ScaleTarget keeps what the component started with.
    if (auto* target = R::ReadPart<Engine::RectTransform>(e, "scaleTarget", o)) c->ScaleTarget.Reset(target);
    return c;
}

Engine::Component* AddDialogTab(GameObject* o, const JsonField& e) {
    e.ExpectOnly({"class", "id", "button", "selectedView", "deselectedView"});
    auto* c = o->AddComponent<Tabs::DialogTab>();
    c->_id = e.RequiredString("id");
    // Without a "button" member the tab uses the button on its own object; with one, only the
    // named part counts.
    c->_button.Reset(e["button"].exists() ? R::ReadPart<Engine::Button>(e, "button", o)
                                          : o->GetComponent<Engine::Button>());
    c->_selectedView.Reset(R::ReadPartObject(e, "selectedView", o));
    c->_deselectedView.Reset(R::ReadPartObject(e, "deselectedView", o));
    return c;
}

// "tabs": [{"tab": "Tabs/Goods", "target": "", "method": "ShowGoods"}]: the target path names the
// object whose first component has the method; "" is the manager's own object.
Engine::Component* AddDialogTabsManager(GameObject* o, const JsonField& e) {
    // "target" is a member of the manager's entry and is shared by all its tabs; an entry in
    // "tabs" may hold only "tab" and "method".
    e.ExpectOnly({"class", "tabs", "target"});
    auto* c = o->AddComponent<Tabs::DialogTabsManager>();
    JsonField tabs = e.RequiredArray("tabs");
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        JsonField tab = tabs.At(i);
        // A skipped element leaves no gap, so later tabs move down: if the second of three is not
        // an object, the third gets index 1, and Init counts by that index.
        if (!tab.ExpectObject()) continue;
        tab.ExpectOnly({"tab", "method"});
        Tabs::TabCallbackEntry entry;
        entry.Tab.Reset(R::ReadPart<Tabs::DialogTab>(tab, "tab", o));
        // Only the name is stored here. The method is looked up in DialogTabsManager::Awake, so it
        // has to be registered with NamedActions by then. An empty name gives a tab without a
        // callback.
        entry._callback._method = tab.String("method", "");
        c->_tabCallbacks.push_back(std::move(entry));
    }
    // Set after the loop because one target serves every entry. _component stays unset, so
    // ActionEntry::Resolve falls back to this scene object and searches its components in order
    // for the method.
    GameObject* target = e["target"].exists() ? R::ReadPartObject(e, "target", o) : o;
    for (Tabs::TabCallbackEntry& entry : c->_tabCallbacks) entry._callback._target.Reset(target);
    return c;
}

// Only the spacing is authored. Children keep their own heights, neither controlled nor stretched
// by the group, and are aligned to the lower centre.
Engine::Component* AddVerticalLayout(GameObject* o, const JsonField& e) {
    e.ExpectOnly({"class", "spacing"});
    auto* c = o->AddComponent<Engine::VerticalLayoutGroup>();
    c->SetSpacing(static_cast<float>(e.NumberIn("spacing", 0.0, 0.0, 1000.0)));
    c->SetChildControlHeight(false);
    c->SetChildForceExpandHeight(false);
    c->SetChildAlignment(Engine::TextAnchor::LowerCenter);
    return c;
}

// Elements are found by path below this object and kept in the order of the array. A path that
// leads nowhere is reported on its own array element, together with the name of the object
// searched.
Engine::Component* AddPopupTweener(GameObject* o, const JsonField& e) {
    e.ExpectOnly({"class", "elements", "animationTime", "delayBetweenElements", "startScale"});
    auto* c = o->AddComponent<Transitions::GuiPopupTweener>();
    JsonField elements = e.OptionalArray("elements");
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Engine::Transform* t = o->transform()->Find(elements.At(i).AsString());
        if (!t) elements.At(i).Fail("no such part below " + o->name());
        c->elements.emplace_back(t);
    }
    c->animationTime = static_cast<float>(e.NumberIn("animationTime", 0.5, 0.0, 60.0));
    c->delayBetweenElements = static_cast<float>(e.NumberIn("delayBetweenElements", 0.2, 0.0, 60.0));
    c->startScale = static_cast<float>(e.NumberIn("startScale", 0.3, 0.0, 10.0));
    return c;
}

}  // namespace

// Calls after the first do nothing. Since Register replaces an earlier entry of the same name,
// this keeps a later call from overwriting a class that the app has put in place of a framework
// one. Such a replacement has to be registered after the first call, or this one overwrites it.
void GuiComponentTypes::RegisterFramework() {
    static bool done = false;
    if (done) return;
    done = true;
    Register("ScreenMessage", AddScreenMessage);
    Register("MessageElement", AddMessageElement);
    Register("ConnectionElement", AddConnectionElement);
    Register("ConnectingIcon", AddConnectingIcon);
    Register("SpecialButton", AddSpecialButton);
    Register("DialogTab", AddDialogTab);
    Register("DialogTabsManager", AddDialogTabsManager);
    Register("VerticalLayoutGroup", AddVerticalLayout);
    Register("GuiPopupTweener", AddPopupTweener);
    // Modal has no authored fields, so it uses the template overload, whose entry may hold only
    // "class".
    Register<Manager::Modal>("Modal");
}

}  // namespace Brimlow::Gui::Templates
