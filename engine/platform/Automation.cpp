/*
 * Turns script text into commands, and engine state into JSON. Parsing goes line by line, choosing
 * the command by its first word and checking its arguments before accepting it, so a caller gets
 * the whole script or nothing. The full dump and the single-node output share one recursive node
 * writer, which adds to whatever JSON writer it is given. Writing to disk is separate: it takes
 * finished bytes and reports failure through an error string.
 */
#include "engine/platform/Automation.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Succeeds only for exactly `n` finite numbers: for a tap, "10" is too short, "10,20" stops at the
// comma, and "10 20 30" leaves a word over.
bool readFloats(std::istringstream& in, float* out, int n) {
    for (int i = 0; i < n; ++i) {
        if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
    }
    std::string rest;
    return !(in >> rest);
}

// A number of a script line within [lo, hi]; `what` names it in the error.
bool inRange(float v, float lo, float hi, const char* what, std::string& why) {
    if (v >= lo && v <= hi) return true;
    char text[160];
    std::snprintf(text, sizeof text, "%s must be from %g to %g", what, double(lo), double(hi));
    why = text;
    return false;
}

// Writes the node and, by recursion, its subtree in child order. Name, text, frame and children
// are left out when empty, so a reader must take a missing key as empty.
void writeNode(const Node* n, rapidjson::Writer<rapidjson::StringBuffer>& w) {
    w.StartObject();
    w.Key("class");
    w.String(n->getDescription());
    w.Key("tag");
    w.Int(n->getTag());
    if (!n->getName().empty()) {
        w.Key("name");
        w.String(n->getName().c_str());
    }
    Rect box = n->getWorldBoundingBox();
    Vec2 anchorWorld = n->convertToWorldSpace(n->getAnchorPointInPoints());
    w.Key("x");
    // Rounded to two decimals, as are the other lengths: 12.3456 becomes 1234.56, then 1235, then
    // 12.35.
    w.Double(std::round(anchorWorld.x * 100) / 100);
    w.Key("y");
    w.Double(std::round(anchorWorld.y * 100) / 100);
    w.Key("w");
    w.Double(std::round(box.size.width * 100) / 100);
    w.Key("h");
    w.Double(std::round(box.size.height * 100) / 100);
    // The box's lower-left corner: x and y are the anchor, which is not the
    // box's centre for labels anchored at an edge.
    w.Key("left");
    w.Double(std::round(box.origin.x * 100) / 100);
    w.Key("bottom");
    w.Double(std::round(box.origin.y * 100) / 100);
    w.Key("visible");
    w.Bool(n->isVisible());
    w.Key("opacity");
    w.Int(n->getDisplayedOpacity());
    std::string text = n->getDumpText();
    if (!text.empty()) {
        w.Key("text");
        w.String(text.c_str(), rapidjson::SizeType(text.size()));
    }
    std::string frame = n->getDumpFrame();
    if (!frame.empty()) {
        w.Key("frame");
        w.String(frame.c_str(), rapidjson::SizeType(frame.size()));
    }
    if (!n->getChildren().empty()) {
        w.Key("children");
        w.StartArray();
        for (auto& c : n->getChildren()) writeNode(c.get(), w);
        w.EndArray();
    }
    w.EndObject();
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // script.
        ++number;
        // Splitting at '\n' leaves the '\r' of a CRLF line, which would otherwise end up in the
        // file name of a dump or screenshot.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        // '#' starts a comment only as the first non-blank character; after a command it is read
        // as an argument, so "tap 1 2 # x" is refused.
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream in(line.substr(first));
        std::string verb;
        in >> verb;
        ScriptCommand c;
        c.line = number;
        float f[5];
        bool ok = true;
        std::string why;
        // Reads f[0] to f[n-1], so it must come after a successful readFloats; the && in the
        // callers sees to that.
        auto points = [&](int n) {
            for (int i = 0; i < n; ++i)
                if (!inRange(f[i], -kMaxScriptCoordinate, kMaxScriptCoordinate, "a coordinate", why)) return false;
            return true;
        };
        if (verb == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            ok = readFloats(in, f, 2) && points(2);
            c.x1 = f[0];
            c.y1 = f[1];
        } else if (verb == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            // Only the first four numbers are coordinates; the fifth is a time with its own
            // bounds.
            ok = readFloats(in, f, 5) && points(4) && inRange(f[4], 0, kMaxDragSeconds, "the drag's seconds", why);
            c.x1 = f[0];
            c.y1 = f[1];
            c.x2 = f[2];
            c.y2 = f[3];
            c.seconds = f[4];
        } else if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            ok = readFloats(in, f, 1) && inRange(f[0], 0, kMaxWaitSeconds, "the wait's seconds", why);
            c.seconds = f[0];
        } else if (verb == "back" || verb == "background" || verb == "foreground" || verb == "quit") {
            c.kind = verb == "back"         ? ScriptCommand::Kind::Back
                     : verb == "background" ? ScriptCommand::Kind::Background
                     : verb == "foreground" ? ScriptCommand::Kind::Foreground
                                            : ScriptCommand::Kind::Quit;
            std::string rest;
            ok = !(in >> rest);
        } else if (verb == "host" || verb == "screenshot" || verb == "dump") {
            c.kind = verb == "host" ? ScriptCommand::Kind::Host
                     : verb == "screenshot" ? ScriptCommand::Kind::Screenshot
                                            : ScriptCommand::Kind::Dump;
            // Takes the rest of the line as it is, since JSON and file names may contain spaces.
            // Only leading blanks are cut; trailing ones stay part of the text.
            std::getline(in, c.text);
            size_t s = c.text.find_first_not_of(" \t");
            c.text = s == std::string::npos ? std::string() : c.text.substr(s);
            ok = !c.text.empty();
        } else {
            ok = false;
        }
        if (!ok) {
            error = "script line " + std::to_string(number) + ": cannot read \"" + line + "\"";
            // `why` is set only by a failed range check; for a wrong word or argument count the
            // message ends with the quoted line.
            if (!why.empty()) error += ": " + why;
            // Drops the commands already read, so a script with a bad line is never half run from
            // this list.
            out.clear();
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

bool writeAutomationFile(const std::string& path, const void* data, size_t size, std::string& error) {
    // Not blocking: a FIFO without a reader fails at once instead of waiting
    // for one; any file that is not a regular one is refused.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + ": cannot open for writing (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st;
    // Asks about the open descriptor, not the path, so the answer concerns the very file that will
    // be written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = path + ": not a regular file";
        return false;
    }
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        // A signal arrived before any byte was written; the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built before close(), which may change errno. A write of 0 bytes sets
            // no errno, so it is reported as a full disk; retrying it could loop for ever. What
            // was written so far stays in the file.
            error = path + ": cannot write (" + std::strerror(n < 0 ? errno : ENOSPC) + ")";
            ::close(fd);
            return false;
        }
        // write() may take only part: of 10000 bytes, 4096 accepted leaves 5904 for the next
        // round.
        p += n;
        left -= size_t(n);
    }
    // Some file systems report a failed write only on closing, so success is not certain until
    // here.
    if (::close(fd) != 0) {
        error = path + ": cannot write (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

// Adds to the end of `out`, keeping what it holds; a null node is written as JSON null.
void appendNodeJson(const Node* node, std::string& out) {
    rapidjson::StringBuffer sb;
    rapidjson::Writer<rapidjson::StringBuffer> w(sb);
    if (node)
        writeNode(node, w);
    else
        w.Null();
    out.append(sb.GetString(), sb.GetSize());
}

std::string buildDump() {
    rapidjson::StringBuffer sb;
    rapidjson::Writer<rapidjson::StringBuffer> w(sb);
    w.StartObject();
    Director* d = Director::getInstance();
    w.Key("frame");
    w.Uint64(d->getTotalFrames());
    w.Key("time");
    w.Double(d->getTotalTime());
    // The wall clock the game reads (virtual in scripted runs): a driver can
    // start the next run at the moment this one stopped.
    w.Key("clock");
    w.Int64(Clock::now());
    w.Key("state");
    w.StartObject();
    // The braces are written here, so dumpState must add only complete key and value pairs;
    // without an application the state is an empty object.
    if (Application* app = Application::getInstance()) app->dumpState(w);
    w.EndObject();
    w.Key("scene");
    if (Scene* s = d->getRunningScene())
        writeNode(s, w);
    else
        w.Null();
    w.Key("missingResources");
    w.StartArray();
    for (auto& m : FileUtils::getInstance()->getMissingResources()) w.String(m.c_str());
    w.EndArray();
    w.EndObject();
    return std::string(sb.GetString(), sb.GetSize());
}

}  // namespace engine
