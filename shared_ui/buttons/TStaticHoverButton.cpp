/*
 * Keeps two glyph engines and a registry of living buttons in one global that every static button
 * shares. The first constructor creates it and hooks both engines' change callback to repaint each
 * registered button, and the destructor of the last button frees it. LeftEngine and RightEngine
 * point the texture painting at the shared engines, which exist while this button is registered.
 */
#include "shared_ui/buttons/TStaticHoverButton.h"

#include <memory>
#include <vector>

namespace {

// The strips all static buttons draw from, and the buttons that repaint when they change.
struct SharedTextures {
    TButtonGlyph left;
    TButtonGlyph right;
    std::vector<TStaticHoverButton*> buttons;
};

std::unique_ptr<SharedTextures> gShared;

} // namespace

TStaticHoverButton::TStaticHoverButton(QWidget* parent) : TTexHoverButton(parent) {
    if (!gShared) {
        gShared = std::make_unique<SharedTextures>();
        auto repaintAll = [] {
            for (TStaticHoverButton* button : gShared->buttons) {
                button->update();
            }
        };
        gShared->left.SetOnChange(repaintAll);
        gShared->right.SetOnChange(repaintAll);
    }
    gShared->buttons.push_back(this);
}

TStaticHoverButton::~TStaticHoverButton() {
    if (!gShared) {
        return;
    }
    // Removing this button keeps the repaint callback from reaching a destroyed widget.
    std::erase(gShared->buttons, this);
    if (gShared->buttons.empty()) {
        gShared.reset();
    }
}

int TStaticHoverButton::LiveCount() {
    return gShared ? static_cast<int>(gShared->buttons.size()) : 0;
}

TButtonGlyph& TStaticHoverButton::LeftEngine() {
    return gShared->left;
}

TButtonGlyph& TStaticHoverButton::RightEngine() {
    return gShared->right;
}
