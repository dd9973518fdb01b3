/*
 * Hands the previewed skin number to CharacterDisplay::onEnable for dressing.
 */
#include "menus/ChangeSelectionChr.h"

#include "menus/SelectionPanelScript.h"

namespace ff {

int ChangeSelectionChr::skinToShow() const { return SelectionPanelScript::PlayerSels; }

}  // namespace ff
