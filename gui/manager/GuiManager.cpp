/*
 * Keeps the stack of shown windows, bottom to top, and moves them through opening, hiding,
 * revealing and closing. Showing a window makes it through the factory, sets it up under the root
 * and enters it in the stack. An animated close takes the entry out first, lets the window
 * animate, and finishes in OnClose with its disposal and, after a dialog, the reveal of what lay
 * beneath. The dialogs share one modal blocker, placed just under the top one. The same stack
 * decides who answers the back key. OnEnable must run before a window can be shown, as it picks
 * the root and creates the factory.
 */
#include "gui/manager/GuiManager.h"

#include <algorithm>

#include "common/modules/Modules.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "gui/controllers/GuiController.h"
#include "gui/manager/Modal.h"
#include "gui/messages/ScreenMessage.h"
#include "gui/pool/PoolableUtils.h"
#include "gui/transitions/RoutineManager.h"

namespace Brimlow::Gui::Manager {

using Controllers::GuiController;
using Controllers::IsDialogMode;
using Utils::BrimlowLog;

namespace {
// Null gives false: the cast of a null pointer is null, so InOwnCanvas is not called on it.
bool IsOwnCanvasController(GuiControllerBase* c) {
    return dynamic_cast<GuiController*>(c) && c->InOwnCanvas();
}
}  // namespace

// A copy takes over just the two canvas references. The stack, the blocker and the subscriptions
// belong to one manager and are not carried over.
GuiManager::GuiManager(const GuiManager& other)
    : Engine::Behaviour(other), _staticCanvas(other._staticCanvas), _dynamicCanvas(other._dynamicCanvas) {}

GuiManager::~GuiManager() {
    _registration.Dispose();
}

// ---- start-up -------------------------------------------------------------------------------

void GuiManager::OnEnable() {
    _contract = CGUI::Get(this, "");
    Canvases::StaticCanvas* canvas = _staticCanvas.Get();
    _root.Reset(canvas ? canvas->transform() : transform());
    _factory = std::make_unique<Factory::GuiFactory>();

    BackButtonListener* listener = _backButtonListener.Get();
    if (!listener) {
        listener = _root->gameObject()->GetComponentInChildren<BackButtonListener>(true);
        if (!listener)
            listener =
                Engine::GameObject::Create("BackButtonListener", _root.Get())->AddComponent<BackButtonListener>();
        _backButtonListener.Reset(listener);
        // This listener has no handler of ours yet, so an id left from an earlier listener must
        // not make the check below skip it.
        _backButtonSubscription = 0;
    }
    // Once per listener: a second enable must not offer one press to the stack twice.
    if (_backButtonSubscription == 0) {
        _backButtonSubscription = listener->OnBackButton.AddListener([this] { OnAndroidBackButtonPressed(); });
    }

    // OnDisable clears these two, so each enable adds them again. The back-key subscription is
    // kept through a disable and goes in Dispose.
    _lifetimeDisposables.Add(_contract->DoFadeIn.Subscribe([this](float duration) { DoFadeIn(duration); }));
    _lifetimeDisposables.Add(_contract->DoFadeOut.Subscribe([this](float duration) { DoFadeOut(duration); }));
    // Published after the root, the factory and the fade subscriptions are in place, so code that
    // reacts to the new value can show a window at once.
    _contract->GuiManager.SetValue(this);
    if (!_registration) _registration = Quillon::Common::Modules::RegisterInAll(_contract);
}

void GuiManager::OnDisable() {
    _lifetimeDisposables.Clear();
}

void GuiManager::Dispose() {
    _lifetimeDisposables.Clear();
    if (BackButtonListener* listener = _backButtonListener.Get(); listener && _backButtonSubscription != 0) {
        listener->OnBackButton.RemoveListener(_backButtonSubscription);
    }
    _backButtonSubscription = 0;
}

// The result is a reference, so while there is no listener callers get an event owned by the
// manager. Handlers added to that one are not moved to the listener later.
Engine::UiEvent<>& GuiManager::OnBackButton() {
    BackButtonListener* listener = _backButtonListener.Get();
    return listener ? listener->OnBackButton : _noBackButton;
}

int GuiManager::StaticSortingOrder() const {
    Canvases::StaticCanvas* canvas = _staticCanvas.Get();
    Engine::Canvas* own = canvas ? canvas->CanvasObject() : nullptr;
    return own ? own->sortingOrder() : 0;
}

// ---- showing --------------------------------------------------------------------------------

GuiControllerBase* GuiManager::Show(const GuiType& guiType, DisplayMode mode) {
    if (!_factory) {
        BrimlowLog::LogErrorFormat("Cannot show {0}: the GUI manager is not enabled", guiType.Name());
        return nullptr;
    }
    if (mode == DisplayMode::DialogHideScreen) {
        // The screens are hidden but keep their stack entries; AfterClose reveals the topmost one
        // when the last dialog has gone.
        for (const DisplayVO& entry : _guiStack) {
            if (entry.Mode == DisplayMode::Screen && entry.Controller) entry.Controller->Hide(true);
        }
    } else if (mode == DisplayMode::Screen) {
        // Close takes entries out of the stack, so the loop walks a copy. The old screens leave
        // the stack here, while their windows may still be animating when the new one appears.
        for (GuiControllerBase* c : Snapshot([](const DisplayVO& e) { return e.Mode == DisplayMode::Screen; }))
            Close(c, true);
    }
    Engine::GameObject* window = _factory->CreateGuiObject(guiType);
    if (!window) return nullptr;  // the factory said why
    GuiControllerBase* controller = guiType.FindOn(window);
    if (!controller) {
        BrimlowLog::LogErrorFormat("The window {0} carries no controller of its class",
                                   Factory::GuiFactory::TemplatePath(guiType));
        Engine::Object::Destroy(window);
        return nullptr;
    }
    // This runs before InitEntry, so an override of AnimateOpen cannot rely on the display mode of
    // this show or on the window being in the stack.
    controller->AnimateOpen();
    InitEntry(window, controller, mode);
    return controller;
}

void GuiManager::PlaceUnderRoot(Engine::Transform* window) {
    window->SetParent(_root.Get(), false);
    window->SetLocalPosition(Engine::Vector3(0.0f));
    window->SetLocalScale(Engine::Vector3(1.0f));
    // With both offsets at zero the edges of the window lie on its anchors, so a window with
    // stretched anchors fills the root.
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(window)) {
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
    }
}

void GuiManager::SetEnvironment(GuiControllerBase* controller) {
    if (auto* c = dynamic_cast<GuiController*>(controller)) c->SetEnvironment(this);
}

void GuiManager::InitEntry(Engine::GameObject* window, GuiControllerBase* controller, DisplayMode mode) {
    SetEnvironment(controller);
    PlaceUnderRoot(window->transform());
    DisplayVO entry{controller, mode};
    controller->Setup(mode);

    auto persistent = std::find_if(_guiStack.begin(), _guiStack.end(),
                                   [](const DisplayVO& e) { return e.Mode == DisplayMode::Persistent; });
    if (mode == DisplayMode::DialogAddFront || mode == DisplayMode::DialogCloseOthers ||
        mode == DisplayMode::DialogHideScreen) {
        // The new entry is not in the stack yet, so this hides the other dialogs and leaves the
        // new one visible.
        for (const DisplayVO& e : _guiStack) {
            if (IsDialogMode(e.Mode) && e.Controller) e.Controller->Hide(true);
        }
    }
    // A screen goes beneath the first persistent window, both in the stack and among the siblings:
    // if that window has sibling index 3, the screen takes 3 and the persistent one moves to 4.
    // The last stack entry stays the same, so no top change is raised. With no persistent window
    // the screen is appended like the others.
    if (mode == DisplayMode::Screen && persistent != _guiStack.end()) {
        const int index = persistent->Controller ? persistent->Controller->transform()->GetSiblingIndex() : 0;
        _guiStack.insert(persistent, entry);
        window->transform()->SetSiblingIndex(index);
        return;
    }
    _guiStack.push_back(entry);
    RaiseTopChanged();
    if (!IsDialogMode(mode)) return;
    // The blocker is made for the first dialog and reused by later ones until DestroyModal. If its
    // template is missing, dialogs still open, without a blocker.
    if (!_modal) {
        if (Engine::GameObject* blocker = _factory->CreateModalObject()) {
            PlaceUnderRoot(blocker->transform());
            _modal.Reset(blocker);
        }
    }
    UpdateModal();
    // The others are closed only now that the new dialog is in the stack. AfterClose then still
    // finds an open dialog, so it keeps the blocker and does not reveal a hidden screen for a
    // moment.
    if (mode == DisplayMode::DialogCloseOthers) {
        for (GuiControllerBase* c : Snapshot([controller](const DisplayVO& e) {
                 return IsDialogMode(e.Mode) && e.Controller.Get() != controller;
             })) {
            Close(c, true);
        }
    }
}

GuiControllerBase* GuiManager::ShowWith(const GuiType& guiType, DisplayMode mode,
                                        std::function<void(GuiControllerBase*)> init) {
    BrimlowLog::LogFormat("Show GUI: {0} with mode {1}", guiType.Name(), Controllers::DisplayModeName(mode));
    GuiControllerBase* window = UiShow(guiType, mode);
    if (!window) return nullptr;
    // The caller's init gets a window that has already been set up and stacked, and it runs before
    // the listeners of the stack change hear of the window.
    if (init) init(window);
    window->transform()->SetLocalRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (mode == DisplayMode::DialogCloseOthers) {
        if (auto* c = dynamic_cast<GuiController*>(window)) {
            c->ResetSortingOrder();
            // The blocker's sorting order is derived from the dialog's canvas, so it has to be
            // worked out again after the reset.
            UpdateModal();
        }
    }
    if (!_openedGui) _openedGui = std::make_unique<std::vector<std::string>>();
    // Newest first, which is what LastOpenedGui reads. Each call adds one name, so dropping one
    // from the back is enough to hold the limit.
    _openedGui->insert(_openedGui->begin(), guiType.Name());
    if (_openedGui->size() > kOpenedGuiLimit) _openedGui->pop_back();
    _onGuiStackChanged.Invoke(window, true);
    return window;
}

// ---- the modal blocker ----------------------------------------------------------------------

void GuiManager::InitModal(GuiControllerBase* dialog) {
    // The blocker is not checked here: UpdateModal, the caller, has already returned when there is
    // none. The dialog passed on may be null.
    Engine::GameObject* blocker = _modal.Get();
    blocker->transform()->SetLocalRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* modal = blocker->GetComponent<Modal>()) modal->Init(this, dialog);
}

// Puts the blocker directly under the top dialog in two ways: by sibling index within the root,
// and by sorting order when the dialog draws in its own canvas. Call it after a change to the
// dialogs, their sibling order or their sorting order. Without a blocker it does nothing.
void GuiManager::UpdateModal() {
    Engine::GameObject* blocker = _modal.Get();
    if (!blocker) return;
    // Moved to the end first so that it does not count in the indices read below. With a screen at
    // 0, dialogs at 1 and 2 and the blocker at 3, the best index is 2; setting the blocker to 2
    // pushes that dialog to 3, right above it. Had the blocker started between the dialogs, taking
    // the upper dialog's index would have put it on top of that dialog.
    blocker->transform()->SetAsLastSibling();
    GuiControllerBase* picked = nullptr;
    int best = 0;
    for (const DisplayVO& e : _guiStack) {
        GuiControllerBase* c = e.Controller.Get();
        if (!c || !IsDialogMode(e.Mode)) continue;
        const int index = c->transform()->GetSiblingIndex();
        if (index > best) {
            best = index;
            picked = c;
        }
    }
    blocker->transform()->SetSiblingIndex(best);
    InitModal(picked);

    GuiControllerBase* top = nullptr;
    // Here the topmost window is chosen by stack order, not by sibling index, since between
    // separate canvases the sorting order decides what is in front.
    for (auto it = _guiStack.rbegin(); it != _guiStack.rend() && !top; ++it) {
        if (IsOwnCanvasController(it->Controller.Get())) top = it->Controller.Get();
    }
    Engine::Canvas* topCanvas = top ? top->OwnCanvas() : nullptr;
    if (!topCanvas) return;
    auto* canvas = blocker->GetComponent<Engine::Canvas>();
    if (!canvas) {
        canvas = blocker->AddComponent<Engine::Canvas>();
        if (!blocker->GetComponent<Engine::GraphicRaycaster>()) blocker->AddComponent<Engine::GraphicRaycaster>();
    }
    // The override lets the blocker use its own order instead of that of the canvas above it. A
    // dialog canvas at 20 puts the blocker at 19, behind the dialog and in front of whatever sorts
    // below 19.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(topCanvas->sortingOrder() - 1);
}

void GuiManager::DestroyModal() {
    if (Engine::GameObject* blocker = _modal.Get()) {
        // Detached first, so the blocker stops counting among the root's children right away,
        // whenever the destruction itself takes effect.
        blocker->transform()->SetParent(nullptr);
        Engine::Object::Destroy(blocker);
    }
    _modal.Reset();
}

// ---- closing --------------------------------------------------------------------------------

void GuiManager::Close(GuiControllerBase* controller, bool animate) {
    if (!controller) return;
    // Built only to name the class in the log. Its Matches is empty and must not be called.
    const GuiType self{Quillon::Common::TypeNameOf(typeid(*controller)), typeid(*controller), {}};
    BrimlowLog::LogFormat("Close GUI: {0}", self.Name());
    auto it = std::find_if(_guiStack.begin(), _guiStack.end(),
                           [controller](const DisplayVO& e) { return e.Controller.Get() == controller; });
    if (it == _guiStack.end()) {
        BrimlowLog::LogWarningFormat("Cannot close screen {0}. It's not in the GUI stack", self.FullName);
        return;
    }
    // Copied before the erase, because AfterClose still needs the mode and the iterator is dead by
    // then. With the entry gone, a second Close of the same window during its animation ends in
    // the warning above, and the back key no longer reaches it.
    const DisplayVO entry = *it;
    _guiStack.erase(it);
    if (!animate) {
        DisposeWindow(controller);
        AfterClose(entry);
        return;
    }
    // The animation may end much later, and the window may have been destroyed by then; the handle
    // reads as null in that case and the rest of the close is skipped.
    Engine::Ref<GuiControllerBase> handle(controller);
    // This action overwrites OnClose while it runs and still reads its captured entry afterwards,
    // so it has to be run from a copy, as RunAction does. A controller that closes without
    // animation may run it before Close returns.
    controller->OnClose = [this, handle, entry] {
        GuiControllerBase* live = handle.Get();
        if (!live) return;
        live->OnClose = [] {};  // ran once: a later CloseImmediate must not dispose twice
        DisposeWindow(live);
        AfterClose(entry);
    };
    controller->AnimateClose();
}

// Ends a window that has already left the stack. A reusable one is told of the unspawn while still
// active, then switched off and left under the root for the factory to wake; another is detached
// and destroyed.
void GuiManager::DisposeWindow(GuiControllerBase* controller) {
    controller->Dispose();
    Engine::GameObject* window = controller->gameObject();
    if (controller->DontDestroyWhenClose()) {
        GuiPool::PoolableUtils::NotifyUnspawn(window);
        window->SetActive(false);
        return;
    }
    window->transform()->SetParent(nullptr);
    Engine::Object::Destroy(window);
}

// Plays the opening again only for a window that was really hidden, so one that stayed visible
// does not flicker when a dialog above it closes.
void GuiManager::RevealIfHidden(GuiControllerBase* controller) {
    if (!controller || !controller->IsHidden()) return;
    controller->Hide(false);
    controller->AnimateOpen();
}

// Runs once the entry is out of the stack and its window is disposed of. After a dialog closes,
// only the topmost remaining dialog is revealed: with hidden dialogs A and B under C, closing C
// shows B and leaves A hidden until B closes. A hidden screen has to wait until no dialog is left,
// which is also when the blocker goes.
void GuiManager::AfterClose(const DisplayVO& entry) {
    const bool dialog = IsDialogMode(entry.Mode);
    if (dialog) {
        for (auto it = _guiStack.rbegin(); it != _guiStack.rend(); ++it) {
            if (!IsDialogMode(it->Mode)) continue;
            RevealIfHidden(it->Controller.Get());
            break;
        }
    }
    RaiseTopChanged();
    if (dialog) {
        if (ModalWindowOpened()) {
            UpdateModal();
        } else {
            DestroyModal();
            RevealIfHidden(GetStackLast(DisplayMode::Screen));
        }
    }
    _onGuiStackChanged.Invoke(entry.Controller.Get(), false);
}

void GuiManager::RaiseTopChanged() {
    _topChanged.Invoke(GetStackLast());
}

// Copies the matching controllers so that callers can close them while they loop. Entries whose
// controller is gone are dropped before the test, so a match function may use the controller
// without a null check.
std::vector<GuiControllerBase*> GuiManager::Snapshot(const std::function<bool(const DisplayVO&)>& match) const {
    std::vector<GuiControllerBase*> out;
    for (const DisplayVO& e : _guiStack) {
        if (e.Controller && match(e)) out.push_back(e.Controller.Get());
    }
    return out;
}

// Takes in derived classes and implementers of an interface, since Matches tests with
// dynamic_cast.
void GuiManager::Close(const GuiType& type) {
    for (GuiControllerBase* c : Snapshot([&type](const DisplayVO& e) { return type.Matches(e.Controller.Get()); }))
        Close(c, true);
}

void GuiManager::CloseAllDialogs() {
    for (GuiControllerBase* c : Snapshot([](const DisplayVO& e) { return IsDialogMode(e.Mode); })) Close(c, true);
}

// Closes a window whose entry the caller has already removed. Unlike Close it skips AfterClose, so
// closing many windows at once does not reveal one in the middle of the batch, and it raises no
// event itself.
void GuiManager::CloseForBulk(GuiControllerBase* controller) {
    Engine::Ref<GuiControllerBase> handle(controller);
    controller->OnClose = [this, handle] {
        if (GuiControllerBase* live = handle.Get()) {
            live->OnClose = [] {};
            DisposeWindow(live);
        }
    };
    controller->AnimateClose();
}

void GuiManager::CloseAll() {
    CloseAll([](GuiControllerBase*) { return true; });
}

// Entries are all removed before the first window starts to close, so code run by a closing window
// sees the final stack and cannot disturb this loop. Entries whose controller no longer exists are
// removed as well, without asking the predicate.
void GuiManager::CloseAll(const ControllerPredicate& predicate) {
    DestroyModal();
    std::vector<GuiControllerBase*> closing;
    for (auto it = _guiStack.begin(); it != _guiStack.end();) {
        GuiControllerBase* c = it->Controller.Get();
        if (!c || predicate(c)) {
            if (c) closing.push_back(c);
            it = _guiStack.erase(it);
        } else {
            ++it;
        }
    }
    for (GuiControllerBase* c : closing) CloseForBulk(c);
}

// The exceptions are compared by exact class: listing a base class does not spare a window derived
// from it, unlike in Close by type. Listing Modal keeps the blocker. Each closed window raises its
// own stack change, the top change comes once at the end.
void GuiManager::CloseAllExcept(const std::vector<GuiType>& except) {
    auto listed = [&except](const GuiControllerBase* c) {
        return std::any_of(except.begin(), except.end(), [c](const GuiType& t) { return t.IsExactly(c); });
    };
    const bool keepModal =
        std::any_of(except.begin(), except.end(), [](const GuiType& t) { return t.Id == typeid(Modal); });
    if (!keepModal) DestroyModal();
    for (GuiControllerBase* c : Snapshot([](const DisplayVO&) { return true; })) {
        if (listed(c)) continue;
        _guiStack.remove_if([c](const DisplayVO& e) { return e.Controller.Get() == c; });
        CloseForBulk(c);
        _onGuiStackChanged.Invoke(c, false);
    }
    RaiseTopChanged();
}

// The windows still go through AnimateClose and OnClose; the switch has to be set before that call
// to have an effect on it.
void GuiManager::ImmediatelyCloseAllExcept(const std::vector<GuiType>& except) {
    for (const DisplayVO& e : _guiStack) {
        if (auto* c = dynamic_cast<GuiController*>(e.Controller.Get())) c->DisableAnimation();
    }
    CloseAllExcept(except);
}

// ---- lookups --------------------------------------------------------------------------------

GuiControllerBase* GuiManager::TryGet(const GuiType& type) {
    // Searches from the bottom, so of several matching windows the lowest in the stack is
    // returned.
    for (const DisplayVO& e : _guiStack) {
        GuiControllerBase* c = e.Controller.Get();
        if (c && type.Matches(c)) return c;
    }
    return nullptr;
}

std::vector<GuiControllerBase*> GuiManager::GetAll(const GuiType& type) {
    return Snapshot([&type](const DisplayVO& e) { return type.Matches(e.Controller.Get()); });
}

// Looks once per frame until a matching window is in the stack. The type and the callback are
// taken by value because the coroutine outlives the call that started it. After each wait the
// manager is reached through the handle, since it may have been destroyed meanwhile; the wait then
// ends silently.
Engine::Routine GuiManager::WaitForController(GuiType type, std::function<void(GuiControllerBase*)> callback,
                                              float timeoutSeconds) {
    Engine::Ref<GuiManager> self(this);
    float waited = 0.0f;
    while (true) {
        GuiManager* manager = self.Get();
        if (!manager) co_return;
        if (GuiControllerBase* found = manager->TryGet(type)) {
            callback(found);
            co_return;
        }
        // Tested after the lookup, so a timeout of 0 still gets one try. With a timeout of 1 and
        // frames of 0.4 s the tries come at 0, 0.4, 0.8 and 1.2, and the last one gives up. The
        // callback is not called then.
        if (waited >= timeoutSeconds) {
            BrimlowLog::LogWarningFormat("Gave up waiting for {0} after {1} s", type.Name(), timeoutSeconds);
            co_return;
        }
        co_await Engine::WaitForNextFrame{};
        waited += Engine::Time::unscaledDeltaTime();
    }
}

// Without waiting, the callback runs before this returns or not at all. With waiting it may run in
// a later frame, so what it captures must live that long.
void GuiManager::TryGet(const GuiType& type, std::function<void(GuiControllerBase*)> callback, bool waitForController,
                        float timeoutSeconds) {
    if (!callback) return;
    if (!waitForController) {
        if (GuiControllerBase* found = TryGet(type)) callback(found);
        return;
    }
    Transitions::RoutineExtension::Run(WaitForController(type, std::move(callback), timeoutSeconds));
}

GuiControllerBase* GuiManager::GetStackLast() {
    return _guiStack.empty() ? nullptr : _guiStack.back().Controller.Get();
}

GuiControllerBase* GuiManager::GetStackLast(DisplayMode mode) {
    for (auto it = _guiStack.rbegin(); it != _guiStack.rend(); ++it) {
        if (it->Mode == mode) return it->Controller.Get();
    }
    return nullptr;
}

std::vector<GuiControllerBase*> GuiManager::GetStack(DisplayMode mode) {
    return Snapshot([mode](const DisplayVO& e) { return e.Mode == mode; });
}

bool GuiManager::HasOpenWindows() {
    return std::any_of(_guiStack.begin(), _guiStack.end(),
                       [](const DisplayVO& e) { return IsOwnCanvasController(e.Controller.Get()); });
}

bool GuiManager::ModalWindowOpened() {
    return std::any_of(_guiStack.begin(), _guiStack.end(), [](const DisplayVO& e) { return IsDialogMode(e.Mode); });
}

// Starts from 0, so the result is 0 for an empty stack and negative orders do not show in it.
int GuiManager::GetCurrentMaxSortingOrder() {
    int most = 0;
    for (const DisplayVO& e : _guiStack) {
        if (auto* c = dynamic_cast<GuiController*>(e.Controller.Get())) most = std::max(most, c->SortingOrder());
    }
    return most;
}

std::string GuiManager::LastOpenedGui() const {
    return _openedGui && !_openedGui->empty() ? _openedGui->front() : std::string();
}

// ---- back key -------------------------------------------------------------------------------

void GuiManager::OnAndroidBackButtonPressed() {
    // A window's answer may close windows and change the stack, so the loop walks a copy. It holds
    // handles rather than pointers, and a window destroyed on the way is skipped. The first to
    // return true ends the press, which the base controller does by default.
    std::vector<Engine::Ref<GuiControllerBase>> topDown;
    for (auto it = _guiStack.rbegin(); it != _guiStack.rend(); ++it) topDown.push_back(it->Controller);
    for (const auto& ref : topDown) {
        GuiControllerBase* c = ref.Get();
        if (c && c->OnAndroidBackButton()) return;
    }
    OnAndroidBackButtonPressedAndNobodyCares();
}

// A request counts when its priority is at least the highest accepted so far. After (true, 5), a
// call with (false, 3) is ignored and (false, 5) switches the key on again. The stored priority
// stays at 5 after that, so lower callers remain without effect.
void GuiManager::DisableBackButtonProcessing(bool value, int priority) {
    if (priority < _priorityOfDisableBackButtonProcessing) return;
    if (BackButtonListener* listener = _backButtonListener.Get()) listener->DisableProcessing = value;
    _priorityOfDisableBackButtonProcessing = priority;
}

// Goes past the priorities: it neither checks the stored one nor changes it.
void GuiManager::DisableBackButtonProcessing(bool disable) {
    if (BackButtonListener* listener = _backButtonListener.Get()) listener->DisableProcessing = disable;
}

// ---- fades ----------------------------------------------------------------------------------

void GuiManager::StartFade(float to, float duration, bool blockAtEnd) {
    Canvases::StaticCanvas* canvas = _staticCanvas.Get();
    Engine::CanvasGroup* group = canvas ? canvas->FadeCanvasGroup() : nullptr;
    if (!group) {
        Engine::Debug::LogError("No fade canvas group attached");
        return;
    }
    // An earlier fade must stop, or both would write the alpha. The new one starts from the alpha
    // reached so far: a fade-out cut off at 0.6 is followed by a fade-in from 0.6 to 0.
    _fadeTweener.Kill();
    Engine::Ref<Engine::CanvasGroup> handle(group);
    _fadeTweener = Engine::Tweening::To<float>([handle] { return handle ? handle->alpha() : 0.0f; },
                                               [handle](const float& a) {
                                                   if (handle) handle->SetAlpha(a);
                                               },
                                               to, duration, group);
    // Runs on unscaled time, as the contract gives durations in real seconds and a fade must also
    // finish while the game is paused.
    _fadeTweener.SetUpdate(true);
    // Passing true does not switch blocking on, it only leaves the flag as DoFadeOut set it.
    // Passing false lets pointer input through once the fade has ended, not before.
    if (!blockAtEnd) {
        _fadeTweener.OnComplete([handle] {
            if (handle) handle->blocksRaycasts = false;
        });
    }
}

void GuiManager::DoFadeOut(float duration) {
    Canvases::StaticCanvas* canvas = _staticCanvas.Get();
    if (Engine::CanvasGroup* group = canvas ? canvas->FadeCanvasGroup() : nullptr) {
        // Drawn after its siblings, so the fade also covers those added since the last one.
        group->transform()->SetAsLastSibling();
        // Blocking starts with the fade-out, not at its end, and lasts until a later fade-in
        // completes.
        if (_contract && _contract->IsFadeEffectBlocking.value()) group->blocksRaycasts = true;
    }
    StartFade(1.0f, duration, true);
}

void GuiManager::DoFadeIn(float duration) {
    StartFade(0.0f, duration, false);
}

// ---- on-screen messages ---------------------------------------------------------------------

void GuiManager::ShowAlert(const std::string& message) {
    // Shown as persistent, so opening a screen later goes beneath the message and does not close
    // it. When the window cannot be made, the message is dropped; the methods below do the same.
    if (auto* window = TryGetOrCreate<Messages::ScreenMessage>(DisplayMode::Persistent))
        window->ShowText(message, std::nullopt);
}

void GuiManager::ShowWarning(const std::string& message, float delay) {
    if (auto* window = TryGetOrCreate<Messages::ScreenMessage>(DisplayMode::Persistent))
        window->ShowWarning(message, delay);
}

void GuiManager::ShowMessage(const std::string& message) {
    if (auto* window = TryGetOrCreate<Messages::ScreenMessage>(DisplayMode::Persistent)) window->ShowMessage(message);
}

void GuiManager::ShowConnection(bool connecting, const std::string& message) {
    if (auto* window = TryGetOrCreate<Messages::ScreenMessage>(DisplayMode::Persistent))
        window->ShowConnection(connecting, message);
}

}  // namespace Brimlow::Gui::Manager
