/*
 * Builds the settings panel's object tree in code and binds its controls to one SettingManager on
 * the panel. A switch tap runs the toggle's callback, which shows or hides the "Off" picture and
 * then passes the new state to the manager's matching method. Saved values come the other way,
 * through a SettingSwitch that reads its key when enabled. The callbacks hold Refs and test them
 * before use, since they stay with the controls after the builder returns.
 */
#include "menus/SettingsPanel.h"

#include <string>

#include "menus/ModalPanel.h"
#include "menus/MusicManager.h"
#include "menus/SettingManager.h"
#include "menus/SettingSwitch.h"
#include "menus/SoundManager.h"
#include "platform/ui.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {

// Index of the interface click in SoundManager's clip table.
constexpr int kClickClip = 2;
const Color kInk{0.16f, 0.12f, 0.10f, 1};
const Color kWhite{1, 1, 1, 1};

// Creates a named child with its UiRect filled in; the label, row and button helpers all build on
// it.
Object& uiObject(World& world, const std::string& name, Transform& parent, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    Object& o = world.createObject(name, &parent);
    auto& r = o.add<UiRect>();
    r.anchor = anchor;
    r.size = size;
    r.offset = offset;
    return o;
}

void label(World& world, Transform& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 size,
           float fontSize, Text::Align align = Text::Align::Center, Color colour = kInk) {
    Object& o = uiObject(world, name, parent, anchor, size);
    auto& t = o.add<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = colour;
    t.align = align;
}

// One row: a caption on the left and a switch on the right that calls `onChange` with its new state.
// `icon` names the art pair "ui/btn_<icon>_on" / "ui/btn_<icon>_off".
void switchRow(World& world, Transform& panel, const std::string& toggleName, const std::string& caption,
               const std::string& icon, float y, std::string_view key, void (SettingManager::*onChange)(bool),
               Ref<SettingManager> settings) {
    Object& row = uiObject(world, toggleName + "Row", panel, {0.5f, y}, {520, 90});
    label(world, row.transform(), toggleName + "Label", caption, {0.3f, 0.5f}, {300, 80}, 40, Text::Align::Left);

    Object& sw = uiObject(world, toggleName, row.transform(), {0.8f, 0.5f}, {90, 90});
    sw.add<Image>().sprite = Sprite{"ui/btn_" + icon + "_on"};
    // The off picture is a child of the switch, centred on it at the same size, so showing or
    // hiding this one object changes the look.
    Object& off = uiObject(world, "Off", sw.transform(), {0.5f, 0.5f}, {90, 90});
    off.add<Image>().sprite = Sprite{"ui/btn_" + icon + "_off"};
    off.setActive(false);

    auto& toggle = sw.add<Toggle>();
    toggle.isOn = false;
    auto& saved = sw.add<SettingSwitch>();
    saved.key = std::string(key);
    saved.offMark = Ref<Object>(off);
    Ref<Object> mark(off);
    // The picture changes first, and does so even without a manager. A tap that turns the sound
    // switch on passes true: the mark appears, then OnoffSound stores 1. The member pointer lets
    // one row builder serve all three settings.
    toggle.onValueChanged = [settings, onChange, mark](bool on) {
        if (Object* m = mark.get()) m->setActive(on);
        if (SettingManager* s = settings.get()) (s->*onChange)(on);
    };
}

// Returns the button without a click handler; the caller sets onClick.
Button& button(World& world, Transform& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
               Vec2 size) {
    Object& o = uiObject(world, name, parent, anchor, size);
    o.add<Image>().sprite = Sprite{sprite};
    return o.add<Button>();
}

}  // namespace

Object& buildSettingsPanel(World& world, Transform* parent, MusicManager* music) {
    // The whole screen: the dim layer, then the frame with the switches.
    Object& panel = world.createObject("SettingsPanel", parent);
    // Created before the frame, so the dim is the panel's first picture and lies under the
    // controls.
    world.createObject("SettingsDim", &panel.transform()).add<Image>().sprite = Sprite{"ui/dim"};
    Object& frame = uiObject(world, "SettingsFrame", panel.transform(), {0.5f, 0.5f}, {640, 520});
    frame.add<Image>().sprite = Sprite{"ui/panel"};
    auto& settings = panel.add<SettingManager>();
    // With no player passed in and none found, the Ref stays empty and OnoffMusic saves the value
    // without touching any music.
    settings._musicManager = Ref<MusicManager>(music ? music : world.findObjectOfType<MusicManager>());
    Ref<SettingManager> s(settings);
    Transform& root = frame.transform();

    label(world, root, "Title", "设置", {0.5f, 0.88f}, {400, 70}, 52, Text::Align::Center, kWhite);
    switchRow(world, root, "SoundToggle", "音效", "sound", 0.68f, keys::Sound, &SettingManager::OnoffSound, s);
    switchRow(world, root, "MusicToggle", "音乐", "music", 0.5f, keys::Music, &SettingManager::OnoffMusic, s);
    switchRow(world, root, "VibrateToggle", "振动", "vibration", 0.32f, keys::Vibrate, &SettingManager::OnoffVibrate,
              s);

    Button& privacy = button(world, root, "PrivacyBtn", "ui/btn_blue", {0.5f, 0.12f}, {360, 70});
    label(world, privacy.transform(), "PrivacyLabel", "隐私政策", {0.5f, 0.5f}, {340, 60}, 32, Text::Align::Center,
          kWhite);
    privacy.onClick = [s] {
        if (SettingManager* m = s.get()) m->PriviacyPolicy();
    };

    Button& close = button(world, root, "CloseBtn", "ui/btn_close", {0.95f, 0.93f}, {80, 80});
    Ref<Object> self(panel);
    // Closing hides the panel instead of destroying it, so the same object can be opened again.
    close.onClick = [s, self] {
        SoundManager::play(kClickClip);
        if (SettingManager* m = s.get()) m->cross();
        if (Object* p = self.get()) p->setActive(false);
    };
    // With the close button set as back, Esc and B take the same path as a tap on it, and
    // backButton need not search by name while it is usable.
    panel.add<ModalPanel>().back = Ref<Button>(close);

    // Hidden once everything is attached; showing the panel later enables the switches, which then
    // read the saved values.
    panel.setActive(false);
    return panel;
}

}  // namespace ff
