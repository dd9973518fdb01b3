// The settings panel's switches and buttons. A switch hands over its new state: true turns its setting
// off (stored 1), false turns it on (stored 0). Each confirms with the click (clip 2) after the value is
// stored, so switching sound off is silent and switching it on clicks.
#pragma once

#include "menus/MusicManager.h"
#include "platform/scene.h"

namespace ff {

class SettingManager : public Behaviour {
public:
    // Scene data.
    Ref<MusicManager> _musicManager;  // the scene's music player

    SettingManager() { setHooks(0); }

    void OnoffSound(bool ischeck);    // writes "Sound"
    void OnoffMusic(bool ischeck);    // writes "Music", then applies it to the music at once
    void OnoffVibrate(bool ischeck);  // writes "Vibrate"
    void PriviacyPolicy();            // opens the privacy page in the browser
    void cross();                     // the close button: keeps the menu's big banner hidden

    FF_METHODS(FF_METHOD_INT(SettingManager, OnoffSound), FF_METHOD_INT(SettingManager, OnoffMusic),
               FF_METHOD_INT(SettingManager, OnoffVibrate), FF_METHOD(SettingManager, PriviacyPolicy),
               FF_METHOD(SettingManager, cross))
};

}  // namespace ff
