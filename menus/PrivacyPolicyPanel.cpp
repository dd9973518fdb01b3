/*
 * Saves the acceptance and swaps the notice for the panels behind it, on creation as well as from
 * the accept button.
 */
#include "menus/PrivacyPolicyPanel.h"

#include "menus/PrivacyPolicyLink.h"
#include "menus/SoundManager.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr int kClickClip = 2;
}

// Hides the notice whether or not the two panels are set; an unset one is skipped.
void PrivacyPolicyPanel::revealNext() {
    object().setActive(false);
    if (panel1) panel1->setActive(true);
    if (adgb) adgb->setActive(true);
}

void PrivacyPolicyPanel::awake() {
    prefs().setInt(keys::PP, 1);
    // The swap depends on the value read back, not on the write alone.
    if (prefs().getInt(keys::PP) == 1) revealNext();
}

void PrivacyPolicyPanel::acceptBtn() {
    prefs().setInt(keys::PP, 1);
    revealNext();
    SoundManager::play(kClickClip);
}

void PrivacyPolicyPanel::linkPp() {
    SoundManager::play(kClickClip);
    device().openURL(privacyPolicyUrl());
}

}  // namespace ff
