/*
 * Maps a set number to its pair of atlas files and keeps a static flag array in step with what was
 * asked of the shared sprite-frame cache. Loading turns the number into two paths, hands them to
 * the cache and raises the flag; removal does the reverse and lowers it. Loads are not counted, so
 * one removal undoes several load calls, even if another screen still wants the set.
 */
#include "ui/ImageControl.h"

#include <algorithm>

#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"

const char* const ImageControl::kResourceNames[kSetCount] = {
    "welcome",           "more_game",       "loading",       "level_bg_ui_1",   "level_bg_1",
    "level_bg_2",        "level_bg_3",      "level_bg_4",    "level_bg_5",      "level_bg_6",
    "level_bg_7",        "level_bg_8",      "level_bg_9",    "level_bg_10",     "level_bg_11",
    "level_bg_12",       "level_bg_13",     "level_bg_14",   "top_information", "level_btn",
    "level_ui",          "lock",            "lock_poup",     "sign_in",         "public_ui_1",
    "setting",           "layer_top",       "store",         "more_btn",        "level_public_1",
    "finish_food_1",     "finish_food_2",   "finish_food_3", "finish_food_4",   "food_menu",
    "study",             "studying",        "studyed",       "study_checked",   "kitchen_upgrade_public",
    "chengjiu",          "baike",           "baike_img_public", "upgrade_food", "public_food_btn",
    "upgrade_kitchen",   "hints_box",       "checked",       "guide",           "level_free",
    "game_ui",           "game_btn",        "public_guest_1", "public_guest_2", "public_guest_3",
    "public_guest_4",    "game_box",        "add_snack",     "game_smoke",      "star_action",
    "closing",           "estimate",        "pause",         "phone",           "add_time",
    "ready",             "study_hint",      "reward",        "sj_level",        "sj_close",
    "selfeAd",
};

bool ImageControl::bImageLoadFlag[kFlagCount] = {};

namespace {
// The name table is much shorter than the flag array, 71 entries against 1024. Number 500 has a
// flag but no name, so loading and removal test this range before they read either array.
bool inTable(int n) { return n >= 0 && n < ImageControl::kSetCount; }
}  // namespace

std::string ImageControl::getResourceName(int n) { return inTable(n) ? kResourceNames[n] : ""; }

std::string ImageControl::plistPath(int n) { return "pvr/" + getResourceName(n) + ".plist"; }

std::string ImageControl::texturePath(int n) { return "pvr/" + getResourceName(n) + ".pvr.ccz"; }

// Bounded by the flag array, not by the name table: 500 may be asked about and simply reads its
// flag, while -1 and 1024 give false without touching the array.
bool ImageControl::isLoaded(int n) { return n >= 0 && n < kFlagCount && bImageLoadFlag[n]; }

void ImageControl::initImageResourse(int n) {
    if (!inTable(n) || bImageLoadFlag[n]) return;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath(n), texturePath(n));
    bImageLoadFlag[n] = true;
}

void ImageControl::removeImageResourseById(int n) {
    if (!inTable(n) || !bImageLoadFlag[n]) return;
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plistPath(n));
    // The texture goes with the last sprite that still shows one of its frames.
    engine::TextureCache::getInstance()->removeTextureForKey(texturePath(n));
    bImageLoadFlag[n] = false;
}

void ImageControl::reset() { std::fill(std::begin(bImageLoadFlag), std::end(bImageLoadFlag), false); }
