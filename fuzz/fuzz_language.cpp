// The localised-text file on whatever bytes it holds: never a crash, and the
// indexed lookup returns exactly what the walk over the array returns, for
// every id in the file and a few that are not, in every language.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "core/BoundedJson.h"
#include "core/GameData.h"
#include "core/ReadJson.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

const int kLanguages[] = {0, 1, 9, 21, 22, 5};
const char* const kExtraKeys[] = {"", "id", "en", "hello", "cjfy_name_1", "Hello"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadJson* r = ReadJson::getInstance();
    const bool parsed = r->loadJsonText(text);

    std::vector<std::string> keys(std::begin(kExtraKeys), std::end(kExtraKeys));
    rapidjson::Document doc;
    const bool reference = BoundedJson::parse(text, doc, BoundedJson::kLanguageFile);
    check(parsed == reference);
    if (reference && doc.IsArray()) {
        for (const auto& e : doc.GetArray()) {
            if (!e.IsObject()) continue;
            auto id = e.FindMember("id");
            if (id != e.MemberEnd() && id->value.IsString()) {
                keys.emplace_back(id->value.GetString(), id->value.GetStringLength());
                keys.push_back(keys.back().substr(0, keys.back().size() / 2));
            }
            if (keys.size() > 400) break;
        }
    }
    for (int language : kLanguages) {
        GameData::getInstance()->language = language;
        for (const std::string& k : keys) {
            const char* indexed = r->getStringByKey(k.c_str());
            const char* linear = r->getStringByKeyLinear(k.c_str());
            check(indexed != nullptr && linear != nullptr);
            check(indexed == linear || std::strcmp(indexed, linear) == 0);
            if (!parsed) check(indexed[0] == '\0');
        }
    }
    return 0;
}
