// The privacy notice: accepted as soon as it is created ("PP" 1), which hides it and shows the panels
// behind it. Shown again later, it offers the accept button and the link to the policy page.
#pragma once

#include "platform/scene.h"

namespace ff {

class PrivacyPolicyPanel : public Behaviour {
public:
    Ref<Object> panel1;  // shown once the notice is accepted
    Ref<Object> adgb;    // shown with panel1

    PrivacyPolicyPanel() { setHooks(0); }

    void acceptBtn();
    void linkPp();

    void awake() override;

    FF_METHODS(FF_METHOD(PrivacyPolicyPanel, acceptBtn), FF_METHOD(PrivacyPolicyPanel, linkPp))

private:
    void revealNext();
};

}  // namespace ff
