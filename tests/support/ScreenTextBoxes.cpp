/*
 * Measures how game texts wrap in the label boxes of real screens. One half builds screens in the
 * running scene, steps the director so they settle, and gathers font size and wrap width from
 * their label trees into an ordered set. The other half reads a JSON array of translations, lays
 * each distinct text out in those boxes, and passes the resulting lines to a checker that walks
 * them against the source text. The checker writes counts and faults into one shared report. Both
 * halves work on process-wide state (the director, game singletons, the label font backend), so
 * their order of calls matters.
 */
#include "tests/support/ScreenTextBoxes.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "collections/AchievementData.h"
#include "collections/AchievementLayer.h"
#include "collections/CheckedEncyclopedia.h"
#include "collections/EncyclopediaTableView.h"
#include "core/GameData.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/ThaiWordBreaker.h"
#include "kitchen/FoodMenuLayer.h"
#include "kitchen/FoodMenuTableView.h"
#include "map/LockPopupLayer.h"
#include "rapidjson/document.h"
#include "shift/ClosingLayer.h"
#include "shift/NewGuideLayer.h"
#include "ui/ImageControl.h"

using engine::LineBreaker;

namespace kelbotest {
namespace {

// The atlas sets loaded at start-up that these screens draw from.
const int kStartUpSets[] = {1, 24, 26, 28, 29, 30, 31, 32, 33, 39, 42, 43, 44, 47, 48, 50, 51, 62, 63, 64, 65};

// `code` is the member name looked up in each JSON entry and printed in fault messages; `script`
// is handed to the font backend before that language is measured.
const struct {
    const char* code;
    const char* script;
} kLanguages[] = {{"en", "latin"}, {"zh-rCN", "zh-Hans"}, {"ja", "ja"}, {"zh-rTW", "zh-Hant"}, {"th", "th"}};

// Each frame advances the director by 1/60 s, so step(30) plays half a second of actions and
// layout.
void step(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60);
}

// Walks the subtree depth first. The set orders boxes by font size and width alone, so a box of
// the same size and width met again on a later screen is dropped, and the first screen's name
// stays in the messages.
void collect(engine::Node* root, const std::string& screen, std::set<TextBox>& out) {
    if (auto* label = dynamic_cast<engine::Label*>(root)) {
        // Fixed dimensions win over the maximum line width. A label with neither gives 0 and is
        // skipped, because it does not wrap.
        float width = label->getDimensions().width > 0 ? label->getDimensions().width : label->getMaxLineWidth();
        if (width > 0) out.insert({screen, label->getFontSize(), width});
    }
    for (const auto& c : root->getChildren()) collect(c.get(), screen, out);
}

// Adds `layer` to the running scene, lets it enter, records its boxes and removes it.
void visit(const engine::RefPtr<engine::Node>& layer, const std::string& screen, std::set<TextBox>& out,
           engine::Node* parent = nullptr) {
    // With no parent given, a scene must already be running.
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    parent->addChild(layer, 100);
    step(30);
    collect(layer.get(), screen, out);
    layer->removeFromParent();
    step(1);
}

// A text as a screen shows it: printf fields filled with a wide number.
std::string filled(const std::string& text) {
    // "%%" is tested first, so its second sign cannot start a field: "%d of 50%%" becomes "630 of
    // 50%". Other uses of '%', including one at the end of the text, are copied unchanged.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
        } else if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 's')) {
            out += "630";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string utf8(const std::u32string& s) {
    return LineBreaker::encodeUtf8(s);
}

// Checks the lines of one text against the rules; `faults` gets a line per broken rule.
class LayoutChecker {
public:
    LayoutChecker(engine::ThaiWordBreaker* libthai, TextBreakReport& report) : libthai_(libthai), report_(report) {}

    // Follows the laid-out lines through the source with `pos`, the index just after the last
    // matched line. For "ab cd" split into "ab" and "cd", `pos` is 2 after the first line, moves
    // over the space to 3, and softBreak is called with 3. The backend and style are kept in
    // fields because softBreak measures again.
    void check(const std::string& where, const std::u32string& text, engine::FontBackend& fonts,
               const engine::TextStyle& style) {
        fonts_ = &fonts;
        style_ = style;
        const float width = style.maxWidth;
        engine::TextLayout layout = fonts.measure(utf8(text), style);
        size_t pos = 0;
        for (size_t k = 0; k < layout.lines.size(); ++k) {
            const engine::TextLine& line = layout.lines[k];
            std::u32string l = LineBreaker::decodeUtf8(line.text);
            if (line.width > width + 0.01f)
                fault(where, "line wider than its box (" + std::to_string(line.width) + "): " + line.text);
            // What lies between the previous line and this one.
            size_t gapStart = pos;
            // The first line has no break before it, so it is treated like one that follows a
            // newline.
            bool hard = k == 0;
            // Skips only what wrapping may swallow: breaking spaces, carriage returns and
            // newlines. A newline makes the break a hard one, which is exempt from the soft-break
            // rules.
            while (pos < text.size() && text.compare(pos, l.size(), l) != 0) {
                if (text[pos] == U'\n')
                    hard = true;
                else if (!LineBreaker::isBreakingSpace(text[pos]) && text[pos] != U'\r')
                    break;
                ++pos;
            }
            // Once a line cannot be found, `pos` no longer means anything for later lines, so the
            // check of this text ends here.
            if (text.compare(pos, l.size(), l) != 0) {
                fault(where, "the lines do not hold the text, at: " + line.text);
                return;
            }
            bool spaces = pos > gapStart && !hard;
            // An empty line matches at once without moving `pos`, so it must not count as a soft
            // break; the newlines around it are skipped when the next line is sought.
            if (!hard && !l.empty()) softBreak(where, text, pos, spaces);
            pos += l.size();
        }
        for (; pos < text.size(); ++pos)
            if (!LineBreaker::isBreakingSpace(text[pos]) && text[pos] != U'\n' && text[pos] != U'\r')
                return fault(where, "text lost after the last line");
    }

private:
    // A soft break before text[at] (the previous line ends before any spaces in front of it).
    void softBreak(const std::string& where, const std::u32string& text, size_t at, bool spaces) {
        ++report_.breaks;
        // Steps back over spaces to find the last visible character of the previous line: in "ab
        // cd" with `at` 3, `end` is 2 and `last` is 'b'.
        size_t end = at;
        while (end > 0 && LineBreaker::isBreakingSpace(text[end - 1])) --end;
        char32_t first = text[at], last = end > 0 ? text[end - 1] : 0;
        // An excerpt of at most 16 characters starting up to 8 before `end`, clamped to the text
        // at both sides.
        std::string around =
            utf8(text.substr(end > 8 ? end - 8 : 0, std::min<size_t>(16, text.size() - (end > 8 ? end - 8 : 0))));
        if (LineBreaker::isLineStartProhibited(first))
            fault(where, "line starts with a prohibited character: " + around);
        if (last && LineBreaker::isLineEndProhibited(last))
            fault(where, "line ends with a prohibited character: " + around);
        // One Thai character on either side is enough, so breaks between Thai and Latin text or
        // digits are checked too.
        bool thai = LineBreaker::isThai(first) || (last && LineBreaker::isThai(last));
        if (!thai) return;
        ++report_.thaiBreaks;
        if (spaces) return;
        if (!libthai_) return fault(where, "no libthai to check a Thai break against");
        // libthai's boundaries over the whole run of non-space text around the break.
        size_t a = end, b = at;
        while (a > 0 && !LineBreaker::isBreakingSpace(text[a - 1]) && text[a - 1] != U'\n') --a;
        while (b < text.size() && !LineBreaker::isBreakingSpace(text[b]) && text[b] != U'\n') ++b;
        // The boundaries are offsets within the run, so positions in `text` are compared after
        // subtracting `a`.
        std::vector<size_t> words = libthai_->wordBoundaries(text.substr(a, b - a));
        // upper_bound finds the first boundary beyond the break; the one before it equals the
        // break when the break is allowed. With boundaries 3 and 7, a break at 3 passes, while a
        // break at 5 lies in the piece from 3 to 7, which is measured next.
        auto next = std::upper_bound(words.begin(), words.end(), at - a);
        if (next != words.begin() && *(next - 1) == at - a) return;
        // A piece libthai leaves whole that is wider than the box has to
        // break somewhere: between clusters.
        size_t from = a + (next == words.begin() ? 0 : *(next - 1)), to = next == words.end() ? b : a + *next;
        // The wrap width is cleared so that the piece is measured as a single line and can be
        // compared with the box.
        engine::TextStyle oneLine = style_;
        oneLine.maxWidth = 0;
        if (fonts_->measure(utf8(text.substr(from, to - from)), oneLine).size.width > style_.maxWidth) {
            ++report_.thaiOverlong;
            return;
        }
        {
            ++report_.thaiInsideWords;
            fault(where,
                  "Thai break inside a word: " + utf8(text.substr(a, at - a)) + "|" + utf8(text.substr(at, b - at)));
        }
    }

    void fault(const std::string& where, const std::string& what) {
        // Only the stored messages are capped; the counters in the report go on rising.
        if (report_.faults.size() < 200) report_.faults.push_back(where + ": " + what);
    }

    // Borrowed and possibly null; without it, a Thai break that is not at a space is reported as a
    // fault.
    engine::ThaiWordBreaker* libthai_;
    TextBreakReport& report_;
    engine::FontBackend* fonts_ = nullptr;
    engine::TextStyle style_;
};

}  // namespace

// Needs a running scene, and leaves traces in the shared GameData: the language is set to 0, and
// the tutorial step is back at 0 on return.
std::vector<TextBox> screenTextBoxes() {
    for (int set : kStartUpSets) ImageControl::initImageResourse(set);
    GameData* g = GameData::getInstance();
    g->language = 0;
    g->initAllStarVec(630);
    std::set<TextBox> boxes;

    for (int level : {31, 46, 631}) {
        auto lock = LockPopupLayer::create();
        lock->initSkin(level);
        visit(lock, "lock pop-up", boxes);
    }

    // The recipe menu expects the map layer (tag 1000) as its parent.
    auto map = engine::Layer::create();
    engine::Director::getInstance()->getRunningScene()->addChild(map, 0, 1000);
    FoodMenuTableView::initAoFoodMenu();
    for (int tab : {0, 1, 2}) {
        auto menu = FoodMenuLayer::create();
        menu->mulitplexSkin(tab, 0);
        visit(menu, "recipe menu", boxes, map.get());
    }
    map->removeFromParent();

    AchievementData::getInstance()->aoAchievementInit();
    visit(AchievementLayer::create(), "achievements", boxes);

    EncyclopediaTableView::initAoEncyclopedia();
    for (const auto* list :
         {&EncyclopediaTableView::aoCuisine, &EncyclopediaTableView::aoMaterial, &EncyclopediaTableView::aoTool}) {
        for (const Encyclopedia& e : *list) {
            auto detail = CheckedEncyclopedia::create();
            detail->initSkin(*list, e.id);
            visit(detail, "encyclopedia card", boxes);
        }
    }

    // A lost shift (no stars) shows a tip.
    for (int lost : {0, 3}) {
        // Not done through visit(), because here initSkin runs after the layer has joined the
        // scene, and the layer uses its own z-order.
        auto result = ClosingLayer::create();
        engine::Director::getInstance()->getRunningScene()->addChild(result, ClosingLayer::kZOrder);
        result->initSkin(0, 0, 5, lost);
        step(30);
        collect(result.get(), "shift result", boxes);
        result->removeFromParent();
        step(1);
    }

    for (int stepNo = 1; stepNo <= 22; ++stepNo) {
        // The step is stored in the shared game data before the layer is created, as well as being
        // passed to initGuideSkin.
        g->guideStep = stepNo;
        auto guide = NewGuideLayer::create();
        guide->initGuideSkin(stepNo);
        visit(guide, "tutorial", boxes);
    }
    g->guideStep = 0;
    return std::vector<TextBox>(boxes.begin(), boxes.end());
}

TextBreakReport checkTextsInBoxes(const std::vector<TextBox>& boxes, const std::string& latinFont,
                                  const std::string& languageFile) {
    TextBreakReport report;
    std::ifstream in(languageFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    // A file that cannot be opened yields empty text, which does not parse to an array, so it ends
    // here as a fault rather than as a run with nothing checked.
    if (!doc.IsArray() || doc.Empty()) {
        report.faults.push_back("cannot read " + languageFile);
        return report;
    }
    // Declared before the checker, which keeps a plain pointer to it, so it outlives the checker.
    std::unique_ptr<engine::ThaiWordBreaker> libthai = engine::ThaiWordBreaker::createLibThai();
    LayoutChecker checker(libthai.get(), report);
    engine::FontBackend* fonts = engine::Label::getFontBackend();
    for (const auto& lang : kLanguages) {
        fonts->setPreferredScript(lang.script);
        // Started afresh for each language. Texts are compared after filling, so "%d" and "%s"
        // variants of one sentence are laid out once, under the id of the first entry.
        std::set<std::string> seen;
        for (const auto& entry : doc.GetArray()) {
            if (!entry.IsObject() || !entry.HasMember(lang.code) || !entry[lang.code].IsString()) continue;
            std::string s = filled(entry[lang.code].GetString());
            if (s.empty() || !seen.insert(s).second) continue;
            std::u32string u = LineBreaker::decodeUtf8(s);
            std::string id = entry.HasMember("id") && entry["id"].IsString() ? entry["id"].GetString() : "?";
            for (const TextBox& box : boxes) {
                engine::TextStyle style;
                style.fontFile = std::string(lang.code) == "en" ? latinFont : "";
                style.fontSize = box.fontSize;
                style.maxWidth = box.width;
                // Counts one layout per text and box: 10 distinct texts in 6 boxes add 60 for a
                // language.
                ++report.texts;
                std::ostringstream where;
                where << id << " [" << lang.code << "] in " << box.screen << " (" << box.fontSize << " pt, "
                      << box.width << " wide)";
                checker.check(where.str(), u, *fonts, style);
            }
        }
    }
    // The font backend is shared with the labels, and the loop leaves the last language's script
    // set on it.
    fonts->setPreferredScript("latin");
    return report;
}

}  // namespace kelbotest
