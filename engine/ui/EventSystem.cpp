/*
 * Turns window input into calls on UI components. HandleSdlEvent and the Queue methods put raw
 * events in one queue; Pump drains it in order, sending pointer events to PointerDown, PointerMove
 * and PointerUp, and keys and text to Input. A pointer's state is kept by id from its down to its
 * up, so later events reach the object that took the press. Handlers may destroy objects, so
 * receivers are held as handles and read again after handlers run.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include <spdlog/spdlog.h>

#include "engine/core/App.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UICanvas.h"

namespace engine::ui {
namespace {

enum class RawKind { Down, Move, Up, FocusLost, KeyDown, KeyUp, Text };

// For KeyDown events `pointer` carries the repeat flag instead of an id: 1 for an automatic
// repeat, 0 for a first press.
struct RawEvent {
    RawKind kind;
    Vector2 point;
    int pointer = 0;
    PointerButton button = PointerButton::Left;
    Key key = Key::None;
    std::string text;
};

// The handles are what counts here; the raw pointers in `data` are copies for the handlers and may
// dangle after a handler destroys an object, until Sync runs again.
struct PointerState {
    PointerEventData data;
    ObjectHandle<GameObject> press, rawPress, drag;

    // Raw pointers in the event data are refreshed from the handles before each use.
    void Sync() {
        data.pointerPress = press.get();
        data.rawPointerPress = rawPress.get();
        data.pointerDrag = drag.get();
    }
};

struct State {
    std::deque<RawEvent> queue;
    std::map<int, PointerState> pointers;
    ObjectHandle<GameObject> selected;
    bool pollSdl = true;
};

// Built on first use, so events can be queued before the first Pump.
State& S() {
    static State s;
    return s;
}

// Calls fn on the enabled components of this one object that implement H, without going to its
// parents. They are gathered first because a handler may add components while the calls run. True
// means the object has a handler, even if it threw.
template <class H, class Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!EventSystem::HasHandler<H>(go)) return false;
    std::vector<H*> handlers;
    for (auto& c : go->components())
        if (c->enabled())
            if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    ObjectHandle<GameObject> alive(go);
    // Whatever changes the tree or a widget marks the app dirty: the cached
    // element list is dropped only then.
    bool wasDirty = App::IsDirty();
    // Clearing the flag shows whether these handlers set it. The earlier value is put back
    // afterwards, so a redraw asked for before this event is not lost.
    App::ClearDirty();
    for (H* h : handlers) {
        // A handler may destroy its own object, and the remaining pointers in the list with it.
        if (!alive) break;
        // An exception ends only the handler that threw; the next handlers and the rest of the
        // queue still run.
        try {
            fn(*h);
        } catch (const std::exception& e) {
            spdlog::error("UI event handler on '{}' failed: {}", alive ? alive->name() : "?", e.what());
        } catch (...) {
            spdlog::error("UI event handler failed");
        }
    }
    bool changed = App::IsDirty();
    if (wasDirty) App::MarkDirty();
    if (changed) UICanvas::Invalidate();
    return true;
}

template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = EventSystem::GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}

Key FromSdl(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
            return Key::Escape;
        // Android's back button arrives as this key, so it acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        default:
            break;
    }
    // Relies on F1 to F12 being consecutive in both enums: F5 is F1 + 4 on each side.
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    return Key::None;
}

}  // namespace

void EventSystem::QueuePointerDown(Vector2 p, int id, PointerButton b) {
    S().queue.push_back({RawKind::Down, p, id, b, Key::None, {}});
}
void EventSystem::QueuePointerMove(Vector2 p, int id) {
    S().queue.push_back({RawKind::Move, p, id, PointerButton::Left, Key::None, {}});
}
void EventSystem::QueuePointerUp(Vector2 p, int id) {
    // The button here is only a filler: PointerUp goes by the button stored at the down.
    S().queue.push_back({RawKind::Up, p, id, PointerButton::Left, Key::None, {}});
}
void EventSystem::QueueFocusLost() {
    S().queue.push_back({RawKind::FocusLost, {}, 0, PointerButton::Left, Key::None, {}});
}
void EventSystem::QueueKeyDown(Key k) {
    S().queue.push_back({RawKind::KeyDown, {}, 0, PointerButton::Left, k, {}});
}
void EventSystem::QueueKeyUp(Key k) {
    S().queue.push_back({RawKind::KeyUp, {}, 0, PointerButton::Left, k, {}});
}
void EventSystem::QueueText(const std::string& t) {
    S().queue.push_back({RawKind::Text, {}, 0, PointerButton::Left, Key::None, t});
}
void EventSystem::SetPollSdl(bool poll) {
    S().pollSdl = poll;
    if (!poll) {
        // With polling off, the empty waiter replaces the SDL one, so idling no longer depends on
        // SDL.
        App::SetIdleWaiter({});
        return;
    }
    // The window loop sleeps until an SDL event arrives; posts from workers push one.
    App::SetIdleWaiter({[](double seconds) {
                            // Rounds up to at least 1 ms: 0.0004 s becomes 1, where 0 would return
                            // at once and keep the loop spinning. The null event pointer below
                            // leaves the event in SDL's queue for Pump to poll.
                            int ms = std::max(1, static_cast<int>(std::ceil(seconds * 1000)));
                            if (SDL_WasInit(SDL_INIT_VIDEO))
                                SDL_WaitEventTimeout(nullptr, ms);
                            else
                                SDL_Delay(static_cast<Uint32>(ms));
                        },
                        [] {
                            if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
                            SDL_Event e{};
                            // The event carries no data and HandleSdlEvent ignores its type; it
                            // serves only to end the wait.
                            e.type = SDL_USEREVENT;
                            SDL_PushEvent(&e);
                        }});
}

void EventSystem::HandleSdlEvent(const SDL_Event& e, render::Renderer* r) {
    auto toCanvas = [&](float x, float y) { return r ? r->ScreenToCanvas(x, y) : Vector2{x, y}; };
    switch (e.type) {
        case SDL_QUIT:
            App::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) QueueFocusLost();
            if ((e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 e.window.event == SDL_WINDOWEVENT_RESIZED) &&
                r) {
                r->RefreshSize();
                r->InvalidateFrame();
                App::MarkDirty();
            }
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                if (r) r->InvalidateFrame();  // the window's picture may be gone
                App::MarkDirty();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the finger events below carry touches
            PointerButton b = e.button.button == SDL_BUTTON_RIGHT    ? PointerButton::Right
                              : e.button.button == SDL_BUTTON_MIDDLE ? PointerButton::Middle
                                                                     : PointerButton::Left;
            // Mouse buttons get the ids -1, -2, -3 and so on, which cannot clash with finger ids,
            // as those are never negative. Each button is thus a pointer with its own press and
            // drag.
            int id = -static_cast<int>(e.button.button);
            Vector2 p = toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                QueuePointerDown(p, id, b);
            else
                QueuePointerUp(p, id);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Motion is queued once for each held button, so left and right together give moves
            // for -1 and -3. Plain hovering queues nothing.
            for (int button = 1; button <= 3; ++button)
                if (e.motion.state & SDL_BUTTON(button))
                    QueuePointerMove(toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                     -button);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window: 0.5 on a screen 1080 pixels
            // wide is pixel 540.
            float w = r ? static_cast<float>(r->ScreenWidth()) : 1.0f,
                  h = r ? static_cast<float>(r->ScreenHeight()) : 1.0f;
            Vector2 p = toCanvas(e.tfinger.x * w, e.tfinger.y * h);
            // Keeping the low 31 bits makes the id non-negative when it is narrowed to int.
            int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            if (e.type == SDL_FINGERDOWN)
                QueuePointerDown(p, id);
            else if (e.type == SDL_FINGERUP)
                QueuePointerUp(p, id);
            else
                QueuePointerMove(p, id);
            break;
        }
        case SDL_KEYDOWN: {
            Key k = FromSdl(e.key.keysym.sym);
            // A plain A maps to no key and is dropped here; its letter arrives as text input.
            if (e.key.keysym.sym == SDLK_a && (e.key.keysym.mod & KMOD_CTRL)) k = Key::SelectAll;
            // Pushed directly because QueueKeyDown has no way to pass the repeat flag.
            if (k != Key::None)
                S().queue.push_back({RawKind::KeyDown, {}, e.key.repeat ? 1 : 0, PointerButton::Left, k, {}});
            break;
        }
        case SDL_KEYUP:
            // Ctrl may be let go before A, so the release of A counts as SelectAll whatever the
            // modifiers; otherwise SelectAll could stay held.
            QueueKeyUp(e.key.keysym.sym == SDLK_a ? Key::SelectAll : FromSdl(e.key.keysym.sym));
            break;
        case SDL_TEXTINPUT:
            QueueText(e.text.text);
            break;
        default:
            break;
    }
}

void EventSystem::Pump() {
    Input::NewFrame();
    UICanvas::BeginBatch();
    if (S().pollSdl && SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_Event e;
        render::Renderer* r = render::Renderer::Main();
        while (SDL_PollEvent(&e)) HandleSdlEvent(e, r);
    }
    std::deque<RawEvent> events;
    // Swapping the queue out lets handlers queue events during the loop without disturbing it;
    // those wait for the next Pump.
    events.swap(S().queue);
    for (auto& ev : events) {
        switch (ev.kind) {
            case RawKind::Down:
                PointerDown(ev.point, ev.pointer, ev.button);
                break;
            case RawKind::Move:
                PointerMove(ev.point, ev.pointer);
                break;
            case RawKind::Up:
                PointerUp(ev.point, ev.pointer);
                break;
            case RawKind::FocusLost:
                FocusLost();
                break;
            case RawKind::KeyDown:
                Input::FeedKeyDown(ev.key, ev.pointer != 0);
                break;
            case RawKind::KeyUp:
                Input::FeedKeyUp(ev.key);
                break;
            case RawKind::Text:
                Input::FeedText(ev.text);
                break;
        }
    }
    UICanvas::EndBatch();
    // Runs after the whole batch, so the focused object sees all of this frame's keys and text,
    // and focus is read after any change the events made.
    if (GameObject* sel = S().selected.get())
        Execute<IUpdateSelectedHandler>(sel, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::PointerDown(Vector2 p, int id, PointerButton button) {
    if (S().pointers.count(id)) PointerUp(p, id);  // a lost release
    Input::FeedPointer(true);
    PointerState& st = S().pointers[id];
    auto& d = st.data;
    d = PointerEventData{};
    d.pointerId = id;
    d.button = button;
    d.position = d.pressPosition = p;
    d.eligibleForClick = true;
    d.pointerCurrentRaycast = d.pointerPressRaycast = UICanvas::Raycast(p);
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    ObjectHandle<GameObject> hitHandle(hit);

    // Focus moves before the down handlers run. A press on something without a select handler
    // passes null and so clears the focus.
    GameObject* selectable = GetEventHandler<ISelectHandler>(hit);
    if (selectable != S().selected.get()) SetSelectedGameObject(selectable);
    // The select and deselect handlers may have destroyed the hit object, so it is read again.
    hit = hitHandle.get();

    GameObject* press =
        ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not downs is still recorded as pressed; without this the
    // comparison in PointerUp would fail and it would never be clicked.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hitHandle.get());
    st.press = press;
    st.rawPress = hitHandle.get();
    // The drag receiver is found separately and may be another object than the pressed one, such
    // as a scroll view around a button.
    GameObject* drag = GetEventHandler<IDragHandler>(hitHandle.get());
    st.drag = drag;
    st.Sync();
    if (drag)
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::PointerMove(Vector2 p, int id) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end()) return;
    PointerState& st = it->second;
    auto& d = st.data;
    d.delta = p - d.position;
    d.position = p;
    st.Sync();
    GameObject* drag = st.drag.get();
    // Without a drag receiver the press stays eligible for a click however far the pointer moves.
    if (!drag) return;
    // Distance is measured from the press, not the last move: with a threshold of 10, moves to 6
    // and then 11 start the drag at 11. OnInitializePotentialDrag can clear useDragThreshold to
    // start on the first move.
    if (!d.dragging && (!d.useDragThreshold || (p - d.pressPosition).magnitude() >= dragThreshold)) {
        d.pointerCurrentRaycast = UICanvas::Raycast(p);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        d.eligibleForClick = false;
        st.Sync();
        // When another object takes over the drag, the pressed one gets its up now and is
        // forgotten, so PointerUp does not send a second. If both are the same object, its up
        // comes at the real release.
        if (GameObject* press = st.press.get(); press && press != st.drag.get()) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            st.press.reset();
            st.rawPress.reset();
            st.Sync();
        }
    }
    // The first OnDrag follows OnBeginDrag within the same move, unless that handler destroyed the
    // receiver.
    if (d.dragging)
        if (GameObject* target = st.drag.get())
            Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerUp(Vector2 p, int id) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end()) return;
    // The state leaves the map before any handler runs, so IsPointerHeld is already false for
    // them.
    PointerState st = std::move(it->second);
    S().pointers.erase(it);
    Input::FeedPointer(false);
    auto& d = st.data;
    d.delta = p - d.position;
    d.position = p;
    d.pointerCurrentRaycast = UICanvas::Raycast(p);
    ObjectHandle<GameObject> over(d.pointerCurrentRaycast.gameObject);
    st.Sync();
    if (d.dragging) {
        // The drop comes before the end of the drag, so the drop target acts while the dragged
        // object still counts as dragging.
        ExecuteHierarchy<IDropHandler>(over.get(), [&](IDropHandler& h) { h.OnDrop(d); });
        st.Sync();
        if (GameObject* drag = st.drag.get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        st.Sync();
    }
    if (GameObject* press = st.press.get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        st.Sync();
    }
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over.get());
    // A click needs press and release to lead to the same object. Releasing over a child image of
    // a button still counts, as the search climbs the parents; releasing over another button does
    // not.
    if (d.eligibleForClick && clickHandler && clickHandler == st.press.get()) {
        d.pointerClick = clickHandler;
        d.clickCount = 1;
        Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    d.dragging = false;
}

// Ends every held pointer with an end-drag and an up, but with no drop and no click, since nothing
// was released on purpose. The map is emptied first, so handlers see no pointer as held.
void EventSystem::FocusLost() {
    auto pointers = std::move(S().pointers);
    S().pointers.clear();
    for (auto& [id, st] : pointers) {
        st.Sync();
        auto& d = st.data;
        d.eligibleForClick = false;
        if (d.dragging)
            if (GameObject* drag = st.drag.get())
                Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
        st.Sync();
        if (GameObject* press = st.press.get())
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.dragging = false;
    }
    // Keys let go while another window has the focus send no release here, so they are all
    // released now.
    Input::ReleaseAll();
}

GameObject* EventSystem::currentSelectedGameObject() {
    return S().selected.get();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = S().selected.get();
    if (old == go) return;
    // Stored before the handlers run, so they already see the new selection. If OnDeselect selects
    // something else, the check below fails and `go` gets no OnSelect.
    S().selected = go;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go && S().selected.get() == go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject(Vector2 p) {
    return UICanvas::Raycast(p).isValid();
}
bool EventSystem::IsPointerHeld(int id) {
    return S().pointers.count(id) > 0;
}

// Drops everything silently: unlike FocusLost, no up, end-drag or deselect handler is called. The
// SDL polling choice is kept.
void EventSystem::Reset() {
    S().queue.clear();
    S().pointers.clear();
    S().selected.reset();
    Input::Reset();
}

}  // namespace engine::ui
