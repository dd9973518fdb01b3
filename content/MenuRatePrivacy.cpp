// The rate-us dialog and the privacy notice.
#include "content/Build.h"
#include "content/MenuPanels.h"
#include "menus/PrivacyPolicyPanel.h"
#include "menus/RateusPanel.h"

namespace ff::menu {

// The root stays active so its script can run, while the dialog beneath it starts hidden because
// modal() ends by hiding its own root. The close button and the "later" button both go to
// onthanks; the close button then also hides the dialog through modal()'s handler, whereas the two
// caption buttons do nothing beyond their call to the script.
Object& buildRateUsPanel(World& w, Transform* parent) {
    Object& root = build::object(w, "RateusPanel", parent);
    auto& rate = root.add<RateusPanel>();
    // The handlers keep this handle instead of a reference and test it on each click, so a click
    // that comes after the script is gone does nothing.
    Ref<RateusPanel> r(rate);
    // Child 0: the dialog the panel shows after its wait.
    Modal dialog = modal(w, "RateDialog", &root.transform(), {700, 420}, "给我们评分", [r] {
        if (r) r->onthanks();
    });
    dialog.root->transform().setSiblingIndex(0);
    Transform* f = &dialog.frame->transform();
    build::text(w, "RateText", f, {0.5f, 0.5f}, {0, 40}, {600, 110}, "玩得开心吗？给我们打个分吧！", 36, kInk);
    // Five pictures spaced 80 apart and centred: i = 0 sits at -160, i = 2 at 0 and i = 4 at 160.
    // They have no click handler.
    for (int i = 0; i < 5; ++i)
        build::panel(w, "RateStar", f, {0.5f, 0.5f}, {(i - 2) * 80.0f, -40}, {70, 70}, "ui/star");
    captionButton(w, "RateLaterBtn", f, {0.5f, 0}, {-160, 70}, {260, 90}, "grey", "以后再说", 38, [r] {
        if (r) r->onthanks();
    });
    captionButton(w, "RateBtn", f, {0.5f, 0}, {160, 70}, {260, 90}, "green", "去评分", 38, [r] {
        if (r) r->rateUs();
    });
    return root;
}

Object& buildPrivacyNotice(World& w, Transform* parent, Object* next, Object* alsoNext) {
    Modal m = modal(w, "PrivacyNotice", parent, {760, 460}, "隐私");
    m.root->setActive(true);  // created showing: accepting it at once is what reveals the menu
    auto& notice = m.root->add<PrivacyPolicyPanel>();
    notice.panel1 = Ref<Object>(next);
    notice.adgb = Ref<Object>(alsoNext);
    Ref<PrivacyPolicyPanel> p(notice);
    Transform* f = &m.frame->transform();
    build::text(w, "PrivacyText", f, {0.5f, 0.5f}, {0, 20}, {660, 130},
                "游戏进度只保存在这台设备上。我们如何对待你的数据，请看隐私政策。", 30, kInk);
    captionButton(w, "PolicyLinkBtn", f, {0.5f, 0}, {-170, 70}, {300, 90}, "blue", "隐私政策", 38, [p] {
        if (p) p->linkPp();
    });
    captionButton(w, "AcceptBtn", f, {0.5f, 0}, {170, 70}, {300, 90}, "green", "同意", 38, [p] {
        if (p) p->acceptBtn();
    });
    // Its close button accepts too: the notice is informative.
    if (Button* close = m.close->get<Button>())
        close->onClick = [p] {
            // This handler replaces the one modal() installed, so neither its click sound nor its
            // hiding of the root happens here: what follows a close click is up to acceptBtn
            // alone.
            if (p) p->acceptBtn();
        };
    return *m.root;
}

}  // namespace ff::menu
