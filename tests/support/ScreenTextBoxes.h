#pragma once
// The boxes the screens wrap text into, and a check of every text of the
// game in every language laid out in each of them.
//
// screenTextBoxes() builds each screen that wraps text (the lock pop-up,
// the recipe menu's cards, the achievement cards, the encyclopedia's detail
// card, the shift result's tips, the tutorial boxes) on the headless
// director and records the font size and wrap width of every wrapping
// label. The caller provides a fresh game: the generated resources on the
// search path, a save in a temporary directory, singletons at first use.
//
// checkTextsInBoxes() lays every text of "language_.json" out in every box
// with the current label font backend, with the font the screens choose for
// the language (the game's TrueType font for English, the system font of
// the language's script otherwise), and reports each broken rule: a line
// wider than its box, a line that starts or ends with a prohibited
// character, a Thai line break that is neither at a space nor at a word
// boundary of libthai (unless the piece libthai leaves whole is itself wider
// than the box: libthai does not split unknown words, such as transliterated
// Japanese dish names, and such a piece breaks between clusters; these are
// counted apart), or lines that lose text.

#include <string>
#include <vector>

namespace kelbotest {

struct TextBox {
    std::string screen;  // where it was found, for messages
    float fontSize = 0;
    float width = 0;
    bool operator<(const TextBox& o) const { return fontSize != o.fontSize ? fontSize < o.fontSize : width < o.width; }
};

struct TextBreakReport {
    int texts = 0;            // layouts checked
    int breaks = 0;           // soft breaks made
    int thaiBreaks = 0;       // soft breaks inside Thai text
    int thaiInsideWords = 0;  // of those, breaks inside a word
    int thaiOverlong = 0;     // breaks inside a piece libthai leaves whole that is wider than the box
    std::vector<std::string> faults;
};

std::vector<TextBox> screenTextBoxes();
// `latinFont` is the full path of the English labels' TrueType font.
TextBreakReport checkTextsInBoxes(const std::vector<TextBox>& boxes, const std::string& latinFont,
                                  const std::string& languageFile);

}  // namespace kelbotest
