#include "tests/support/AutoPlayer.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/ContentTables.h"
#include "engine/platform/Automation.h"

namespace kelbotest {

namespace {

void flatten(const rapidjson::Value& n, int parent, int depth, std::vector<SeenNode>& out) {
    if (!n.IsObject()) return;
    if (n.HasMember("visible") && !n["visible"].GetBool()) return;
    SeenNode s;
    s.cls = n.HasMember("class") ? n["class"].GetString() : "";
    if (n.HasMember("frame")) s.frame = n["frame"].GetString();
    if (n.HasMember("text")) s.text = n["text"].GetString();
    s.tag = n.HasMember("tag") ? n["tag"].GetInt() : 0;
    s.x = float(n["x"].GetDouble());
    s.y = float(n["y"].GetDouble());
    s.w = float(n["w"].GetDouble());
    s.h = float(n["h"].GetDouble());
    s.left = n.HasMember("left") ? float(n["left"].GetDouble()) : s.x - s.w / 2;
    s.bottom = n.HasMember("bottom") ? float(n["bottom"].GetDouble()) : s.y - s.h / 2;
    s.opacity = n.HasMember("opacity") ? n["opacity"].GetInt() : 255;
    s.parent = parent;
    s.depth = depth;
    const int self = int(out.size());
    out.push_back(s);
    if (n.HasMember("children"))
        for (auto& c : n["children"].GetArray()) flatten(c, self, depth + 1, out);
}

}  // namespace

AutoPlayer::AutoPlayer(std::function<void(float, float)> tap, std::function<void(int)> step,
                       std::function<std::string()> dump)
    : tap_(std::move(tap)), step_(std::move(step)), dump_(std::move(dump)) {
    if (!dump_) dump_ = [] { return engine::buildDump(); };
}

std::vector<SeenNode> AutoPlayer::look(const std::string& dumpJson) {
    std::vector<SeenNode> out;
    rapidjson::Document doc;
    doc.Parse(dumpJson.c_str(), dumpJson.size());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("scene")) return out;
    flatten(doc["scene"], -1, 0, out);
    return out;
}

namespace {

// The kitchenware each station id (301..306) shows as its picture.
constexpr int kStationWare[6] = {7, 8, 10, 11, 12, 13};

bool startsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

// Index of the nearest ancestor of class cls, or -1.
int ancestor(const std::vector<SeenNode>& seen, int i, const char* cls) {
    for (int p = seen[size_t(i)].parent; p >= 0; p = seen[size_t(p)].parent)
        if (seen[size_t(p)].cls == cls) return p;
    return -1;
}

int find(const std::vector<SeenNode>& seen, const std::function<bool(const SeenNode&, int)>& pred) {
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i].opacity > 0 && pred(seen[i], int(i))) return int(i);
    return -1;
}

// The recipe card: the items of a dish in the order they go on the workbench.
std::vector<int> recipeOf(int dish) {
    std::vector<int> items;
    if (dish < 1001 || dish >= 1001 + ContentTables::kDishCount) return items;
    const int* r = ContentTables::kRecipeTable[dish - 1001];
    for (int k = 1; k <= r[0] && k < 8; ++k) items.push_back(r[k]);
    return items;
}

std::string itemPicture(int item) {
    char name[40];
    if (item >= 301 && item <= 306)
        std::snprintf(name, sizeof name, "upgrade_%d_", kStationWare[item - 301]);
    else
        std::snprintf(name, sizeof name, "btn_food_%d.png", item);
    return name;
}

}  // namespace

std::string AutoPlayer::sightKey(const SeenNode& n) {
    // Without the picture's trailing number: a coin pile cycles through its frames.
    std::string f = n.frame;
    const size_t dot = f.rfind('.');
    size_t end = dot == std::string::npos ? f.size() : dot;
    while (end > 0 && std::isdigit(static_cast<unsigned char>(f[end - 1]))) --end;
    return n.cls + "|" + f.substr(0, end);
}

// A thing on screen is known by its class, its picture and how many such
// things came before it in the tree: a second coin pile is new, a pulsing or
// moving one is not.
void AutoPlayer::noteSeen(const std::vector<SeenNode>& seen) {
    if (reaction_ <= 0) return;
    std::map<std::string, double> still;
    std::map<std::string, int> ordinal;
    seenKeys_.assign(seen.size(), std::string());
    for (size_t i = 0; i < seen.size(); ++i) {
        const std::string base = sightKey(seen[i]);
        const std::string k = base + "#" + std::to_string(ordinal[base]++);
        seenKeys_[i] = k;
        auto it = firstSeen_.find(k);
        still[k] = it == firstSeen_.end() ? now_ : it->second;
    }
    firstSeen_.swap(still);
}

bool AutoPlayer::mayTap(int index) const {
    if (now_ - lastTapAt_ < tapInterval_ - 1e-9) return false;
    if (reaction_ <= 0 || index < 0 || size_t(index) >= seenKeys_.size()) return true;
    auto it = firstSeen_.find(seenKeys_[size_t(index)]);
    return it == firstSeen_.end() || now_ - it->second >= reaction_ - 1e-9;
}

bool AutoPlayer::tapAt(float x, float y, const std::string& why) {
    if (now_ - lastTapAt_ < tapInterval_ - 1e-9) return false;
    lastTapAt_ = now_;
    tap_(x, y);
    ++taps_;
    if (log_.size() < 4000) log_.push_back(why);
    return true;
}

std::string AutoPlayer::act() {
    const std::vector<SeenNode> seen = look(dump_());
    ++looks_;
    noteSeen(seen);
    auto has = [&](const char* cls) { return find(seen, [&](const SeenNode& n, int) { return n.cls == cls; }) >= 0; };
    auto tapNode = [&](int i, const std::string& why) -> std::string {
        if (!mayTap(i)) return "react";
        tapAt(seen[size_t(i)].x, seen[size_t(i)].y, why + " " + seen[size_t(i)].frame);
        return why;
    };
    // The result panel ends the shift.
    if (find(seen, [](const SeenNode& n, int) { return n.frame == "closing_bg.png"; }) >= 0) return "result";
    // The extra-time offer: buy the most time the cash shown on it pays for,
    // else decline. The cash is the number beside the cash icon at the top of
    // the offer; each buy button carries its price.
    if (has("AddTime")) {
        auto inBuyButton = [&](int i) {
            return seen[size_t(i)].parent >= 0 && seen[size_t(seen[size_t(i)].parent)].frame == "add_time_btn.png";
        };
        int icon =
            find(seen, [&](const SeenNode& n, int i) { return n.frame == "add_time_cash.png" && !inBuyButton(i); });
        int cash = -1;
        float nearest = 1e9f;
        for (size_t i = 0; i < seen.size() && icon >= 0; ++i) {
            if (seen[i].cls != "Label" || inBuyButton(int(i))) continue;
            float d = std::hypot(seen[i].x - seen[size_t(icon)].x, seen[i].y - seen[size_t(icon)].y);
            if (d < nearest && d < 150) {
                nearest = d;
                cash = std::atoi(seen[i].text.c_str());
            }
        }
        int best = -1, bestPrice = -1;
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i].cls == "Label" && inBuyButton(int(i))) {
                int price = std::atoi(seen[i].text.c_str());
                if (price <= cash && price > bestPrice) {
                    bestPrice = price;
                    best = seen[i].parent;
                }
            }
        if (best >= 0) return tapNode(best, "buy extra time for " + std::to_string(bestPrice));
        int b = find(seen, [](const SeenNode& n, int) { return n.frame == "close_btn.png"; });
        if (b >= 0) return tapNode(b, "decline extra time");
        return "wait";
    }
    // A tutorial overlay: tap where the finger points, or anywhere when it only talks.
    if (has("NewGuideLayer")) {
        int ripple = find(seen, [](const SeenNode& n, int) { return n.frame == "yindaodonghua_ripple.png"; });
        if (ripple >= 0) return tapNode(ripple, "tutorial finger");
        int box = find(
            seen, [](const SeenNode& n, int) { return startsWith(n.frame, "guide_") && n.frame != "guide_Emma.png"; });
        if (box >= 0) return tapNode(box, "tutorial text");
    }
    // The recipe bubble shows a dish's items too; they are not on the bench.
    auto inBox = [&](int i) {
        return ancestor(seen, i, "GuestMessageBox") >= 0 || ancestor(seen, i, "NoodleIntroduceLayer") >= 0;
    };
    auto isButton = [&](int i) { return ancestor(seen, i, "FoodButton") >= 0; };
    // The stock a kitchen button shows under its picture (-1 when none is shown),
    // and whether a phone delivery for it is under way (its small progress bar).
    auto stockOf = [&](int pictureIndex) {
        int fb = ancestor(seen, pictureIndex, "FoodButton");
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i].cls == "Label" && ancestor(seen, int(i), "FoodButton") == fb)
                return std::atoi(seen[i].text.c_str());
        return -1;
    };
    auto delivering = [&](int pictureIndex) {
        int fb = ancestor(seen, pictureIndex, "FoodButton");
        for (size_t i = 0; i < seen.size(); ++i)
            if (startsWith(seen[i].frame, "short_progress_bar") && ancestor(seen, int(i), "FoodButton") == fb)
                return true;
        return false;
    };
    // Kitchen buttons run empty: tick them on the phone and order a normal delivery.
    if (!has("PhoneLayer")) phoneTaps_ = 0;
    if (has("PhoneLayer")) {
        bool anyTicked = false;
        // Cards that do not tick after a few taps (no coins to pay, no free line) are given up.
        const bool giveUp = ++phoneTaps_ > 4;
        for (size_t i = 0; i < seen.size(); ++i) {
            if (seen[i].cls != "AwayFood") continue;
            std::string pic;
            bool ticked = false;
            for (size_t k = i + 1; k < seen.size(); ++k) {
                if (ancestor(seen, int(k), "AwayFood") != int(i)) continue;
                if (startsWith(seen[k].frame, "btn_food_")) pic = seen[k].frame;
                if (seen[k].frame == "tick.png" && seen[k].opacity > 0) ticked = true;
            }
            anyTicked = anyTicked || ticked;
            if (ticked || pic.empty() || giveUp) continue;
            int b = find(seen, [&](const SeenNode& n, int j) { return n.frame == pic && isButton(j); });
            if (b >= 0 && stockOf(b) == 0 && !delivering(b)) return tapNode(int(i), "tick on the phone");
        }
        int send = -1, close = -1;
        for (size_t i = 0; i < seen.size(); ++i) {
            if (seen[i].frame == "phoneLayerBtn.png" && (send < 0 || seen[i].x < seen[size_t(send)].x)) send = int(i);
            if (seen[i].frame == "close_btn.png") close = int(i);
        }
        if (anyTicked && send >= 0) {
            lastCall_ = 0;
            return tapNode(send, "order delivery");
        }
        if (close >= 0) {
            if (lastCall_ != 0) notOnPhone_.push_back(lastCall_);
            lastCall_ = 0;
            return tapNode(close, "close the phone");
        }
        return "wait";
    }
    // The level intro and the lucky find wait for a tap anywhere.
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i].cls == "ReadyLayer") {
            if (!mayTap(int(i))) return "react";
            return tapAt(320, 692, "continue intro"), "intro";
        }
    // A late start: pop-ups are answered, nothing else is played yet.
    if (looks_ * 0.1 < idleSeconds_) return "idle";
    // Coins first: they are the shift's goal.
    int coin = find(seen, [](const SeenNode& n, int) { return n.cls == "Money"; });
    if (coin >= 0) return tapNode(coin, "collect coins");

    // What the guests ask for, read from their bubbles.
    struct Order {
        int box = -1;
        int dish = 0;
        std::string drink;
    };
    std::vector<Order> orders;
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i].cls == "GuestMessageBox") {
            Order o;
            o.box = int(i);
            orders.push_back(o);
        }
    for (size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].opacity == 0) continue;
        int b = ancestor(seen, int(i), "GuestMessageBox");
        for (auto& o : orders)
            if (o.box == b) {
                if (startsWith(seen[i].frame, "ss_")) o.dish = std::atoi(seen[i].frame.c_str() + 3);
                if (startsWith(seen[i].frame, "upgrade_")) o.drink = seen[i].frame;
            }
    }
    // A poured drink in hand goes to the guest who ordered it.
    int cup = find(seen, [](const SeenNode& n, int) { return startsWith(n.frame, "tickDrink_"); });
    if (cup >= 0)
        for (auto& o : orders)
            if (!o.drink.empty()) return tapNode(o.box, "serve drink");
    // A finished dish goes to the guest who ordered it.
    // A dish on the plate waits to be served by hand; dishes elsewhere ride the
    // conveyor, which hands them to the guests it passes.
    int plate = find(seen, [](const SeenNode& n, int) { return n.frame == "yezi.png"; });
    if (plate < 0) plate = find(seen, [](const SeenNode& n, int) { return n.frame == "food_table.png"; });
    auto onPlate = [&](int i) {
        if (plate < 0) return true;
        const SeenNode& a = seen[size_t(i)];
        const SeenNode& b = seen[size_t(plate)];
        return std::fabs(a.x - b.x) < 150 && std::fabs(a.y - b.y) < 120;
    };
    std::vector<int> onBelt;
    for (size_t i = 0; i < seen.size(); ++i)
        if (seen[i].cls == "FoodFinish" && seen[i].opacity > 0 && startsWith(seen[i].frame, "ss_") && !inBox(int(i)) &&
            !onPlate(int(i)))
            onBelt.push_back(std::atoi(seen[i].frame.c_str() + 3));
    int dish = -1;
    for (size_t i = 0; i < seen.size() && dish < 0; ++i)
        if (seen[i].cls == "FoodFinish" && seen[i].opacity > 0 && startsWith(seen[i].frame, "ss_") && !inBox(int(i)) &&
            onPlate(int(i)))
            dish = int(i);
    if (dish >= 0) {
        int id = std::atoi(seen[size_t(dish)].frame.c_str() + 3);
        for (auto& o : orders)
            if (o.dish == id) return tapNode(o.box, "serve dish");
    }
    // Drinks: pour one a guest ordered.
    if (cup < 0)
        for (auto& o : orders) {
            if (o.drink.empty()) continue;
            int b = find(seen, [&](const SeenNode& n, int i) { return n.frame == o.drink && isButton(i); });
            if (b >= 0) return tapNode(b, "pour drink");
        }
    // The station is busy while its progress bar shows.
    if (find(seen, [](const SeenNode& n, int) { return startsWith(n.frame, "long_progress_bar_top"); }) >= 0)
        return "wait for station";
    if (dish >= 0) return "wait";
    // Build the next dish: the items on the workbench so far, then the next one on the card.
    std::vector<int> onTable;
    for (size_t i = 0; i < seen.size(); ++i) {
        const std::string& f = seen[i].frame;
        if (!startsWith(f, "btn_food_") || isButton(int(i)) || inBox(int(i)) || ancestor(seen, int(i), "AwayFood") >= 0)
            continue;
        onTable.push_back(f == "btn_food_0_100.png" ? 100 : std::atoi(f.c_str() + 9));
    }
    for (auto& o : orders) {
        if (o.dish == 0) continue;
        // An order whose dish already rides the belt is on its way.
        auto belt = std::find(onBelt.begin(), onBelt.end(), o.dish);
        if (belt != onBelt.end()) {
            onBelt.erase(belt);
            continue;
        }
        std::vector<int> r = recipeOf(o.dish);
        if (onTable.size() >= r.size() || !std::equal(onTable.begin(), onTable.end(), r.begin())) continue;
        const int next = r[onTable.size()];
        const std::string pic = itemPicture(next);
        int b = find(seen, [&](const SeenNode& n, int i) {
            return next >= 301 ? startsWith(n.frame, pic.c_str()) && !inBox(i) && !isButton(i)
                               : n.frame == pic && isButton(i);
        });
        if (b < 0) continue;
        if (next < 301 && stockOf(b) == 0) {
            int phone = find(seen, [](const SeenNode& n, int) { return startsWith(n.frame, "market_phone_"); });
            bool offered = std::find(notOnPhone_.begin(), notOnPhone_.end(), next) == notOnPhone_.end();
            if (!delivering(b) && phone >= 0 && offered && looks_ >= phoneRetryAt_) {
                phoneRetryAt_ = looks_ + 10;  // a phone that did not answer is tried again a second later
                lastCall_ = next;
                return tapNode(phone, "call for " + std::to_string(next));
            }
            continue;
        }
        return tapNode(b, "add " + std::to_string(next) + " for " + std::to_string(o.dish));
    }
    // Items no order needs go to the rubbish bin.
    if (!onTable.empty()) {
        // The bin is drawn in one of two pictures, by level.
        int bin =
            find(seen, [](const SeenNode& n, int) { return n.frame == "ash_bin.png" || n.frame == "ash_bin_02.png"; });
        if (bin >= 0) return tapNode(bin, "throw away");
    }
    return "wait";
}

bool AutoPlayer::playToResult(double maxSeconds) {
    // A person looks more often than every tenth of a second: the reaction
    // time is measured from when a thing first shows.
    const int frames = reaction_ > 0 ? 3 : 6;
    for (int frame = 0; frame < int(maxSeconds * 60); frame += frames) {
        const std::string did = act();
        if (std::getenv("KELBO_AUTOPLAYER_TRACE")) std::printf("%.2f %s\n", now_, did.c_str());
        if (did == "result") return true;
        step_(frames);
        now_ += frames / 60.0;
    }
    return false;
}

}  // namespace kelbotest
