#pragma once
// SettingSoundLayer: the settings screen. Music and effects toggles that
// write their setting at once, five language choices (a change asks for a
// restart and then ends the game, the new language applies at the next
// start), a close button and, from stage 4 on, a button that opens the
// rating prompt. Openers add it at z-order 16.

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "ui/PopupLayer.h"

class SettingSoundLayer : public PopupLayer {
    friend class PopupLayer;  // make()

public:
    static engine::RefPtr<SettingSoundLayer> create();

    // The sound switches, the buttons and the language choices.
    void initSkin() override;
    void languageToggle();
    void languageCallback(engine::Ref* sender);
    // Hides the panel and asks whether to restart in `language`.
    void createTip(int language);
    void tipCallback(engine::Ref* sender);
    void toggleCallback(engine::Ref* sender);
    void closeCallback(engine::Ref* sender);

    engine::Layer* getPanel() const { return getTopLayer(); }
    engine::Layer* getTipLayer() const { return tip_.get(); }
    const std::vector<engine::RefPtr<engine::MenuItemToggle>>& getLanguageToggles() const { return languages_; }
    int getChosenLanguage() const { return chosenLanguage_; }

    const char* getDescription() const override { return "SettingSoundLayer"; }

    // Toggle and button tags.
    static constexpr int kMusicTag = 1;
    static constexpr int kEffectsTag = 2;
    static constexpr int kRatingTag = 3;
    static constexpr int kCloseTag = 4;
    static constexpr int kTipNoTag = 0;
    static constexpr int kTipYesTag = 1;
    // Languages offered, in screen order.
    static const int kLanguages[5];

private:
    SettingSoundLayer();
    void soundSkin();

    engine::Layer* panel_ = nullptr;  // the top panel of the base
    engine::RefPtr<engine::Layer> tip_;
    std::vector<engine::RefPtr<engine::MenuItemToggle>> languages_;
    int chosenLanguage_ = -1;
};
