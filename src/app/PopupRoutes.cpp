/*
 * Registers with PopupLayer, for seven pop-up ids, a function that builds that pop-up afresh. No
 * layer exists until PopupLayer calls its function, and each comes back as a plain Node, so
 * whoever reopens it needs none of the concrete types.
 */
#include "app/PopupRoutes.h"

#include "collections/AchievementLayer.h"
#include "collections/EncyclopediaLayer.h"
#include "kitchen/FoodMenuLayer.h"
#include "kitchen/UpgradeFoodLayer.h"
#include "kitchen/UpgradeKitchenLayer.h"
#include "map/CheckedLayer.h"
#include "map/SignInLayer.h"
#include "ui/PopupLayer.h"

using namespace engine;

namespace {
// These three ids are written out here, while the other four come from the kPopupId of their
// classes. Each must equal the id its pop-up goes by, or the lookup would miss it.
constexpr int kLevelPanelId = 70002;
constexpr int kRecipeMenuId = 70005;
constexpr int kSignInId = 70008;
}  // namespace

void installPopupReopeners() {
    PopupLayer::setReopener(kLevelPanelId, [] { return RefPtr<Node>(CheckedLayer::create()); });
    PopupLayer::setReopener(kRecipeMenuId, [] {
        auto menu = FoodMenuLayer::create();
        menu->mulitplexSkin(0, 0);  // first tab, no dish in focus
        return RefPtr<Node>(menu);
    });
    PopupLayer::setReopener(UpgradeKitchenLayer::kPopupId, [] { return RefPtr<Node>(UpgradeKitchenLayer::create()); });
    PopupLayer::setReopener(UpgradeFoodLayer::kPopupId, [] { return RefPtr<Node>(UpgradeFoodLayer::create()); });
    PopupLayer::setReopener(kSignInId, [] { return RefPtr<Node>(SignInLayer::create()); });
    // The achievements come back in the order they had, unsorted.
    PopupLayer::setReopener(AchievementLayer::kPopupId, [] { return RefPtr<Node>(AchievementLayer::create()); });
    PopupLayer::setReopener(EncyclopediaLayer::kPopupId, [] { return RefPtr<Node>(EncyclopediaLayer::create()); });
}
