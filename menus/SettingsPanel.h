// The main menu's settings panel: sound, music and vibration switches, the privacy button and the close
// button, all bound to a SettingManager on the panel.
//
// Object names (for scripted input and tests): "SettingsPanel", "SoundToggle", "MusicToggle",
// "VibrateToggle", "PrivacyBtn", "CloseBtn". A switch that is on (isOn) shows its "Off" mark and means
// the setting is off. Each time the panel opens, the switches show the saved values.
#pragma once

#include "platform/scene.h"

namespace ff {

class MusicManager;

// Builds the panel under `parent` (a canvas or a rect inside one), hidden: the menu's settings button
// shows it, its close button hides it again. `music` is the scene's music player; when null, the first
// MusicManager in the world is used, if any.
Object& buildSettingsPanel(World& world, Transform* parent, MusicManager* music = nullptr);

}  // namespace ff
