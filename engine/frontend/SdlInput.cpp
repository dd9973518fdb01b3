/*
 * Turns SDL events and scripted calls into press, release and click on on-screen buttons, and
 * keeps the key, axis and navigation state in input:: up to date. handle() sorts events by device:
 * pointers go through a hit test of the laid-out canvases, while keys and pads find their button
 * by name through the lists in actions_. Both paths meet in holds_, which maps a source to the
 * button it holds; grab() adds an entry and letGo() removes it and decides whether the button may
 * be released. The layout is cached, so code that may change what is on screen clears layoutFresh_
 * and the next hit test rebuilds it.
 */
#include "engine/frontend/SdlInput.h"

#include <SDL.h>

#include <cmath>

namespace ff {

namespace {

// Device kinds for the first half of a Source. A finger puts its SDL touch id in the same place,
// so these values must stay distinct from real touch ids, or two devices would share one hold.
constexpr int64_t kMouse = -100;
constexpr int64_t kKeys = -101;
constexpr int64_t kPad = -102;
constexpr int64_t kStick = -103;

// Pad source codes: the SDL button, or these for the stick's two directions.
constexpr int kStickLeft = 1000, kStickRight = 1001;
constexpr float kStickThreshold = 0.5f;  // of full travel, before a stick push holds a move button

// The order of the list is the priority: later names are looked up only while the earlier ones
// give no button. Null when none does.
Button* firstActive(World& world, const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (Button* b = findButton(world, n)) return b;
    return nullptr;
}

}  // namespace

SdlInput::~SdlInput() { closeControllers(); }

// Works on key codes, not scan codes, so the letters follow the user's keyboard layout. Key::Count
// is the "no such key" answer and must be checked before it is used as a key.
Key SdlInput::keyFor(int k) {
    switch (k) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_f:
            return Key::F;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_a:
            return Key::A;
        case SDLK_d:
            return Key::D;
        case SDLK_j:
            return Key::J;
        case SDLK_k:
            return Key::K;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_F11:
            return Key::F11;
        default:
            return Key::Count;
    }
}

void SdlInput::layout(World& world) {
    if (layoutFresh_) return;
    layout_.build(world, targetW_, targetH_);
    layoutFresh_ = true;
}

// Tests the button's centre only: a panel over one edge leaves it reachable, one over the middle
// does not. Compares the topmost hit with `b` itself.
bool SdlInput::reachable(World& world, Button* b) {
    layoutFresh_ = false;  // a panel may have opened since the last event
    layout(world);
    for (const UiElement& el : layout_.elements())
        if (el.button == b) return layout_.hitTest(el.x + el.w / 2, el.y + el.h / 2).button == b;
    return true;  // not laid out on a canvas: nothing can be drawn over it
}

// Looks no further than the first active button: when that one is covered the answer is null, even
// if a later name in the list is uncovered.
Button* SdlInput::firstReachable(World& world, const std::vector<std::string>& names) {
    Button* b = firstActive(world, names);
    return b && reachable(world, b) ? b : nullptr;
}

// False when no listed button is active, so a scene without, say, a jump button still lets its key
// through to the game.
bool SdlInput::covered(World& world, const std::vector<std::string>& names) {
    Button* b = firstActive(world, names);
    return b && !reachable(world, b);
}

void SdlInput::grab(Source s, Button* b) {
    if (!b) return;
    holds_[s] = Ref<Button>(b);
    b->press();  // no-op when another source holds it already
    layoutFresh_ = false;
}

// Erases this source's hold before looking for another on the same button. With a finger and the A
// key both on the left button, lifting the finger gives null and the button stays pressed; letting
// go of A then returns it, and the caller releases it.
Button* SdlInput::letGo(Source s) {
    auto it = holds_.find(s);
    if (it == holds_.end()) return nullptr;
    Button* b = it->second.get();
    holds_.erase(it);
    if (!b) return nullptr;
    for (auto& [other, ref] : holds_)
        if (ref.get() == b) return nullptr;
    return b;
}

// Uses the cached layout, so callers clear layoutFresh_ before a new press. A toggle is only
// remembered here; it flips in pointerUp.
void SdlInput::pointerDown(Source s, float x, float y, World& world) {
    layout(world);
    SdlUiLayout::Hit hit = layout_.hitTest(x, y);
    if (hit.button)
        grab(s, hit.button);
    else if (hit.toggle)
        toggles_[s] = Ref<Toggle>(hit.toggle);
}

void SdlInput::pointerMove(Source s, float x, float y, World& world) {
    auto it = holds_.find(s);
    if (it == holds_.end()) return;
    layout(world);
    // Still over the held button: nothing changes. Once a pointer has slid off, its hold is gone,
    // so sliding back does not press the button again; that takes a new press.
    if (layout_.hitTest(x, y).button == it->second.get()) return;
    // Sliding off a button lets go of it without a click, as a finger leaving a move button stops walking.
    if (Button* b = letGo(s)) {
        b->release();
        layoutFresh_ = false;
    }
}

void SdlInput::pointerUp(Source s, float x, float y, World& world) {
    layout(world);
    // The hit is taken before anything is toggled, released or clicked, since those calls may
    // change what lies under the pointer.
    SdlUiLayout::Hit hit = layout_.hitTest(x, y);
    if (auto t = toggles_.find(s); t != toggles_.end()) {
        Toggle* tg = t->second.get();
        toggles_.erase(t);
        // Flips only when the pointer comes up on the toggle it went down on. Moves in between do
        // not cancel it, unlike a button.
        if (tg && hit.toggle == tg && tg->interactable) {
            tg->toggle();
            layoutFresh_ = false;
        }
    }
    auto it = holds_.find(s);
    if (it == holds_.end()) return;
    // Read before letGo(), which erases the entry `it` points to. The click depends on `over`
    // alone, so a finger lifted on a button that a key still holds clicks it without releasing it.
    Button* held = it->second.get();
    bool over = held && hit.button == held;
    if (Button* b = letGo(s)) b->release();
    if (over) held->click();
    layoutFresh_ = false;
}

void SdlInput::actionDown(Source s, const std::vector<std::string>& names, World& world) {
    if (holds_.count(s)) return;            // auto-repeat or a second press of the same source
    // When the button is covered, no hold is recorded, so the matching actionUp() does nothing.
    // Closing the panel with the key still down does not press the button either, because key
    // repeats never get this far.
    grab(s, firstReachable(world, names));  // a panel over the button keeps it from its keys too
}

// `tap` separates buttons that act on a click (attack, dash, back) from move buttons, which act
// only while held. The click comes after the release, the same order as in pointerUp().
void SdlInput::actionUp(Source s, bool tap) {
    auto it = holds_.find(s);
    if (it == holds_.end()) return;
    Button* held = it->second.get();
    if (Button* b = letGo(s)) b->release();
    if (tap && held) held->click();
    layoutFresh_ = false;
}

void SdlInput::updateAxis() {
    // Each side counts once: Right and D together give 1, not 2. Opposite keys cancel to 0, and
    // then the pad's value is used, as when no key is down.
    float keys = static_cast<float>((input::keyHeld(Key::Right) || input::keyHeld(Key::D)) -
                                    (input::keyHeld(Key::Left) || input::keyHeld(Key::A)));
    float v = keys != 0 ? keys : padAxis_;
    input::setAxisHorizontal(v);
}

void SdlInput::stickTo(int dir, int64_t pad, World& world) {
    // A pad not seen before starts at 0, the centre. Axis events arrive in streams, so the return
    // below keeps only changes of direction.
    int& cur = stickDir_[static_cast<int32_t>(pad)];
    if (cur == dir) return;
    Source leftSrc{kStick, pad * 4096 + kStickLeft}, rightSrc{kStick, pad * 4096 + kStickRight};
    // The old side is let go before the new one is pressed. A stick thrown from -1 to 1 with no
    // centre event between them thus never holds both move buttons.
    if (cur < 0) actionUp(leftSrc, false);
    if (cur > 0) actionUp(rightSrc, false);
    cur = dir;
    if (dir < 0) actionDown(leftSrc, actions_.left, world);
    if (dir > 0) actionDown(rightSrc, actions_.right, world);
    padAxis_ = static_cast<float>(dir);
    updateAxis();
}

bool SdlInput::handle(const SDL_Event& e, World& world, bool uiBlocked) {
    // Mouse positions come in window units and the layout is in target pixels. With a 1280 wide
    // window and a 2560 wide target, sx is 2 and x = 100 becomes 200. A window size of zero falls
    // back to a scale of 1.
    float sx = windowW_ > 0 ? static_cast<float>(targetW_) / windowW_ : 1.0f;
    float sy = windowH_ > 0 ? static_cast<float>(targetH_) / windowH_ : 1.0f;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events from touches. Those are skipped because the finger
            // events below handle the same touch, and taking both would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            input::setPointerDown();
            layoutFresh_ = false;
            if (!uiBlocked) pointerDown({kMouse, 0}, e.button.x * sx, e.button.y * sy, world);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            // Moves and releases ignore uiBlocked, so a button held before the overlay took the
            // mouse can still be let go.
            pointerMove({kMouse, 0}, e.motion.x * sx, e.motion.y * sy, world);
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            pointerUp({kMouse, 0}, e.button.x * sx, e.button.y * sy, world);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // made from the mouse, seen already
            Source s{e.tfinger.touchId, e.tfinger.fingerId};
            // Finger positions are fractions of the window from 0 to 1, so they scale by the
            // target size alone: 0.5 on a 1280 wide target is 640.
            float x = e.tfinger.x * targetW_, y = e.tfinger.y * targetH_;
            if (e.type == SDL_FINGERDOWN) {
                if (SDL_GetNumTouchFingers(e.tfinger.touchId) <= 1) input::setPointerDown();  // the primary touch
                layoutFresh_ = false;
                pointerDown(s, x, y, world);
            } else if (e.type == SDL_FINGERMOTION) {
                pointerMove(s, x, y, world);
            } else {
                pointerUp(s, x, y, world);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Comes before keyFor() because Up, Down and Enter have no Key and would leave at the
            // check below. Key repeats pass here too, so holding an arrow keeps asking the menu to
            // move.
            if (e.type == SDL_KEYDOWN) navKey(e.key.keysym.sym);
            Key k = keyFor(e.key.keysym.sym);
            if (k == Key::Count) return false;
            keyEvent(k, e.type == SDL_KEYDOWN, e.key.repeat != 0, world);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but later events carry the instance
            // id, so the pad is stored under the latter.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads_.find(e.cdevice.which);
            if (it != pads_.end()) {
                // Lets go of what the pad holds while its id is still valid, since no button-up
                // will come from a pad that is gone. None of these releases clicks.
                stickTo(0, it->first, world);
                for (auto h = holds_.begin(); h != holds_.end();) {
                    // Undoes the packing of id * 4096 + button: button 1 on pad 2 is 8193, and
                    // 8193 >> 12 gives 2 again.
                    bool mine = h->first.first == kPad && (h->first.second >> 12) == it->first;
                    Source s = h->first;
                    // Steps on before actionUp(), which erases the entry for `s` and would leave
                    // an iterator to it invalid.
                    ++h;
                    if (mine) actionUp(s, false);
                }
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
            float v = e.caxis.value / 32767.0f;
            // A raw value of 16384 is just over half and counts as right; 16383 is just under and
            // counts as centre.
            stickTo(v < -kStickThreshold ? -1 : v > kStickThreshold ? 1 : 0, e.caxis.which, world);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (down) navPad(e.cbutton.button);
            Source s{kPad, static_cast<int64_t>(e.cbutton.which) * 4096 + e.cbutton.button};
            const std::vector<std::string>* names = nullptr;
            bool tap = true;
            switch (e.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    names = &actions_.left;
                    tap = false;
                    break;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    names = &actions_.right;
                    tap = false;
                    break;
                case SDL_CONTROLLER_BUTTON_A:
                    names = &actions_.jump;
                    break;
                case SDL_CONTROLLER_BUTTON_X:
                case SDL_CONTROLLER_BUTTON_Y:
                    names = &actions_.attack;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                    names = &actions_.dash;
                    break;
                case SDL_CONTROLLER_BUTTON_BACK:
                case SDL_CONTROLLER_BUTTON_START:
                    names = &actions_.back;
                    break;
                default:
                    return true;  // d-pad up and down: navigation only
            }
            if (!tap) {
                // Tells left from right by which list `names` points at, not by its contents. The
                // stick writes the same padAxis_, so the latest change of either one stands.
                padAxis_ = down ? (names == &actions_.left ? -1.0f : 1.0f) : 0.0f;
                updateAxis();
            }
            if (down)
                actionDown(s, *names, world);
            else
                actionUp(s, tap);
            return true;
        }
        default:
            return false;
    }
}

bool SdlInput::keyEvent(Key k, bool down, bool repeat, World& world) {
    // The keys the game reads itself answer only while the buttons they stand for can be pressed: under a
    // panel, space does not jump and the arrows do not walk. Letting go always gets through.
    const std::vector<std::string>* standsFor = k == Key::Space                  ? &actions_.jump
                                                : k == Key::F                    ? &actions_.attack
                                                : k == Key::Left || k == Key::A  ? &actions_.left
                                                : k == Key::Right || k == Key::D ? &actions_.right
                                                                                 : nullptr;
    // A key already held is let through, so opening a panel does not cut off a key that went down
    // before it. J, K and Esc are not checked here; actionDown() refuses them when their button is
    // covered.
    if (down && !input::keyHeld(k) && standsFor && covered(world, *standsFor)) return false;
    // Must come before updateAxis(), which reads the held keys back. Repeats stop after this, so
    // the listener and the buttons see one press per stroke.
    input::setKey(k, down);
    updateAxis();
    if (repeat) return true;
    if (InputListener* l = input::listener()) l->keyChanged(k, down);
    // One source per key: Left and A hold the same button separately, and it is released when both
    // are up.
    Source s{kKeys, static_cast<int64_t>(k)};
    const std::vector<std::string>* names = nullptr;
    bool tap = true;
    switch (k) {
        case Key::Left:
        case Key::A:
            names = &actions_.left;
            tap = false;
            break;
        case Key::Right:
        case Key::D:
            names = &actions_.right;
            tap = false;
            break;
        case Key::J:
            names = &actions_.attack;
            break;
        case Key::K:
            names = &actions_.dash;
            break;
        case Key::Escape:
            names = &actions_.back;
            break;
        default:
            return true;  // space and "f" are read by the game through input.h
    }
    if (!down) {
        actionUp(s, tap);
        return true;
    }
    actionDown(s, *names, world);
    // For a press, true means that a button is now held by this key; false means none was active
    // or a panel covered it.
    return holds_.count(s) > 0;
}

bool SdlInput::key(Key k, bool down) {
    if (k == Key::Count) return false;
    // As on the keyboard, Esc and the arrows also ask the menus to go back or move.
    if (down) {
        if (k == Key::Escape) input::pressNav(Nav::Back);
        if (k == Key::Left) input::pressNav(Nav::Left);
        if (k == Key::Right) input::pressNav(Nav::Right);
    }
    return keyEvent(k, down, false, World::current());
}

// Tries every element of that name and skips those whose centre is covered, so a hidden one does
// not stop a visible namesake from being tapped. False when none can be reached.
bool SdlInput::tap(std::string_view name) {
    World& world = World::current();
    layoutFresh_ = false;
    layout(world);
    for (const UiElement& el : layout_.elements()) {
        if (!el.object || el.object->name() != name || (!el.button && !el.toggle)) continue;
        float x = el.x + el.w / 2, y = el.y + el.h / 2;
        SdlUiLayout::Hit hit = layout_.hitTest(x, y);
        if ((el.button && hit.button != el.button) || (!el.button && hit.toggle != el.toggle)) continue;
        if (InputListener* l = input::listener()) l->tapped(name);
        input::setPointerDown();
        // Down and up at the same point give a full press, release and click on a button, or flip
        // a toggle if it is interactable.
        pointerDown({kMouse, 0}, x, y, world);
        pointerUp({kMouse, 0}, x, y, world);
        return true;
    }
    return false;
}

void SdlInput::navKey(int sdlKeycode) {
    switch (sdlKeycode) {
        case SDLK_UP:
            return input::pressNav(Nav::Up);
        case SDLK_DOWN:
            return input::pressNav(Nav::Down);
        case SDLK_LEFT:
            return input::pressNav(Nav::Left);
        case SDLK_RIGHT:
            return input::pressNav(Nav::Right);
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return input::pressNav(Nav::Accept);
        case SDLK_ESCAPE:
            return input::pressNav(Nav::Back);
        default:
            return;
    }
}

void SdlInput::navPad(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return input::pressNav(Nav::Up);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return input::pressNav(Nav::Down);
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return input::pressNav(Nav::Left);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return input::pressNav(Nav::Right);
        case SDL_CONTROLLER_BUTTON_A:
            return input::pressNav(Nav::Accept);
        case SDL_CONTROLLER_BUTTON_B:
            return input::pressNav(Nav::Back);
        default:
            return;
    }
}

// Releases without clicking, so losing focus never sets off an attack or the back button.
// Forgotten toggles likewise do not flip when the pointer comes up later.
void SdlInput::releaseAll() {
    for (auto it = holds_.begin(); it != holds_.end();) {
        Source s = it->first;
        ++it;
        if (Button* b = letGo(s)) b->release();
    }
    holds_.clear();
    toggles_.clear();
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        if (input::keyHeld(static_cast<Key>(k))) input::setKey(static_cast<Key>(k), false);
    // Back to centre without waiting for the stick: if it is still pushed, its next axis event
    // counts as a new push.
    for (auto& [pad, dir] : stickDir_) dir = 0;
    padAxis_ = 0;
    // Last, once the keys and padAxis_ are cleared, so that the axis comes out as 0.
    updateAxis();
    layoutFresh_ = false;
}

// Emptying the map makes a second call harmless, as when the destructor runs after an explicit
// close.
void SdlInput::closeControllers() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
}

}  // namespace ff
