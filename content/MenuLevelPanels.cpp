// The level selection panels: 27 ordinary levels in three rows, the four boss levels and the pop-up
// that names the level a locked boss waits for.
#include <string>

#include "content/Build.h"
#include "content/MenuPanels.h"
#include "menus/LevelSelectionManager.h"
#include "progress/SaveKeys.h"

namespace ff::menu {

namespace {
// A level tile: its picture, and child 0 the number the manager writes and reads back.
// `numberAt`: where the number sits on the face, in parts of the tile from its centre.
Object& tile(World& w, const std::string& name, Transform* parent, Vec2 offset, Vec2 size, float fontSize,
             Vec2 numberAt) {
    Object& b = build::button(w, name, parent, {0.5f, 0.5f}, offset, size, "ui/level_locked", {});
    build::text(w, name + "Number", &b.transform(), {0.5f, 0.5f}, {size.x * numberAt.x, size.y * numberAt.y},
                {size.x * 0.6f, size.y * 0.4f}, "", fontSize, kWhite);
    return b;
}
}  // namespace

Modal buildLevelPanel(World& w, Transform* parent) {
    Modal m = modal(w, "LevelPanel", parent, {1120, 600}, "选择关卡");
    auto& sel = m.root->add<LevelSelectionManager>();
    sel.btnSprite = {Sprite{"ui/level_locked"}, Sprite{"ui/level_current"}, Sprite{"ui/level_unlocked"}};
    constexpr int kCols = 9;
    constexpr Vec2 kTile{104, 110}, kStep{116, 128};
    for (int k = 0; k < keys::kLastLevel; ++k) {
        int col = k % kCols, row = k / kCols;
        Vec2 at{(col - (kCols - 1) * 0.5f) * kStep.x, -30 + (1 - row) * kStep.y};
        Object& b = tile(w, "Level" + std::to_string(k + 1) + "Btn", &m.frame->transform(), at, kTile, 40, {0, 0.08f});
        sel.levelsBtn.emplace_back(b);
    }
    return m;
}

Modal buildBossPanel(World& w, Transform* parent, Object*& popup) {
    Modal m = modal(w, "BossPanel", parent, {1000, 520}, "首领关卡");
    auto& sel = m.root->add<LevelSelectionManager>();
    sel.isBoss = true;
    sel.btnSprite = {Sprite{"ui/boss_level_locked"}, Sprite{}, Sprite{"ui/boss_level_unlocked"}};
    for (int k = 0; k < keys::kLastBossLevel; ++k) {
        Vec2 at{(k - 1.5f) * 220, -50};
        Object& b = tile(w, "BossLevel" + std::to_string(k + 1) + "Btn", &m.frame->transform(), at, {190, 200}, 48,
                         {-0.22f, -0.2f});
        sel.levelsBtn.emplace_back(b);
    }
    Modal pop = modal(w, "BossPopup", &m.root->transform(), {640, 340}, "未解锁");
    Text& text =
        build::text(w, "BossPopupText", &pop.frame->transform(), {0.5f, 0.5f}, {0, -10}, {560, 90}, "", 44, kInk);
    Ref<Object> popRef(*pop.root);
    captionButton(w, "BossPopupOkBtn", &pop.frame->transform(), {0.5f, 0}, {0, 70}, {240, 90}, "green", "好的", 40,
                  [popRef] {
                      if (Object* o = popRef.get()) o->setActive(false);
                  });
    sel._lockedText = Ref<Text>(text);
    sel.showBosslevelPopup = popRef;
    popup = pop.root;
    return m;
}

}  // namespace ff::menu
