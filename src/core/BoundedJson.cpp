/*
 * Parses JSON text into a document after a size check, with the nesting counted while the parse
 * runs. The reader's events pass through DepthLimitedHandler into the document; BoundedParse joins
 * the two for Populate and keeps the outcome in its fields, which BoundedJson::parse then turns
 * into a result and a message.
 */
#include "core/BoundedJson.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace {

// Hands every parse event on to the document and stops the parse at the
// first array or object that would nest deeper than the limit.
class DepthLimitedHandler {
public:
    DepthLimitedHandler(rapidjson::Document& doc, int maxDepth) : doc_(doc), maxDepth_(maxDepth) {}

    bool Null() { return doc_.Null(); }
    bool Bool(bool b) { return doc_.Bool(b); }
    bool Int(int i) { return doc_.Int(i); }
    bool Uint(unsigned u) { return doc_.Uint(u); }
    bool Int64(int64_t i) { return doc_.Int64(i); }
    bool Uint64(uint64_t u) { return doc_.Uint64(u); }
    bool Double(double d) { return doc_.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool copy) { return doc_.RawNumber(s, n, copy); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return doc_.String(s, n, copy); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return doc_.Key(s, n, copy); }
    bool StartObject() { return enter() && doc_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        // Runs only for a bracket that enter() let in, so the depth cannot fall below 0.
        --depth_;
        return doc_.EndObject(members);
    }
    bool StartArray() { return enter() && doc_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return doc_.EndArray(elements);
    }

    bool tooDeep() const { return tooDeep_; }

private:
    bool enter() {
        // With a limit of 16 the 17th nested bracket is refused. Returning false stops the reader,
        // and the flag records that depth was the reason.
        if (depth_ >= maxDepth_) {
            tooDeep_ = true;
            return false;
        }
        ++depth_;
        return true;
    }

    rapidjson::Document& doc_;
    const int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
};

// The parse as the document's generator: the document's own value stack
// receives the events and keeps the root when the parse succeeds.
struct BoundedParse {
    const char* text;
    size_t length;
    int maxDepth;
    rapidjson::ParseResult result;
    bool tooDeep = false;

    bool operator()(rapidjson::Document& doc) {
        // The stream is bounded by `length`, so the text needs no terminating zero;
        // EncodedInputStream skips a UTF-8 byte order mark at the start.
        rapidjson::MemoryStream bytes(text, length);
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> in(bytes);
        DepthLimitedHandler handler(doc, maxDepth);
        rapidjson::Reader reader;
        result = reader.Parse<rapidjson::kParseIterativeFlag>(in, handler);
        tooDeep = handler.tooDeep();
        return !result.IsError();
    }
};

}  // namespace

bool BoundedJson::parse(const char* text, size_t length, rapidjson::Document& doc, const Limits& limits,
                        std::string* error) {
    doc.SetNull();
    auto fail = [&](const std::string& why) {
        doc.SetNull();
        if (error) *error = why;
        return false;
    };
    if (!text) return fail("no text");
    // The limit itself still passes: for kHostCommand 65536 bytes are parsed and 65537 are refused
    // before a byte is read.
    if (length > limits.maxBytes) return fail("larger than " + std::to_string(limits.maxBytes) + " bytes");
    BoundedParse run{text, length, limits.maxDepth, {}};
    doc.Populate(run);
    // Has to come before the general error test: a stop by the handler is an error to rapidjson
    // too, and its message would hide the depth.
    if (run.tooDeep) return fail("nested deeper than " + std::to_string(limits.maxDepth) + " levels");
    if (run.result.IsError())
        return fail(std::string("not valid JSON (") + rapidjson::GetParseError_En(run.result.Code()) + " at byte " +
                    std::to_string(run.result.Offset()) + ")");
    // Drops an old message when the caller reuses the string.
    if (error) error->clear();
    return true;
}
