#pragma once
// The automation script: one command a line, in design coordinates and game
// time.
//   tap X Y | drag X1 Y1 X2 Y2 SECONDS | wait SECONDS | back | background |
//   foreground | host JSON | screenshot FILE.png | dump FILE.json | quit
// Blank lines and lines starting with '#' are ignored.
// With "--script -" commands are read from standard input one at a time and
// "dump -" writes the dump to standard output (see Runner.cpp).

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Node;

struct ScriptCommand {
    enum class Kind { Tap, Drag, Wait, Back, Background, Foreground, Host, Screenshot, Dump, Quit };
    Kind kind = Kind::Quit;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, seconds = 0;
    std::string text;
    int line = 0;
};

// Bounds of a script's numbers: coordinates (design points, off-screen
// allowed), a drag's and a wait's game seconds (each frame of them is run).
constexpr float kMaxScriptCoordinate = 100000;
constexpr float kMaxDragSeconds = 60;
constexpr float kMaxWaitSeconds = 3600;

// Parses a whole script; on a bad line returns false with a message naming
// it (and the bound, for a number outside it).
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// Writes a dump or screenshot to `path`. Never waits: a FIFO, a device or
// any other file that is not a regular one, and a path that cannot be
// written, fail with `error` naming the path and the reason.
bool writeAutomationFile(const std::string& path, const void* data, size_t size, std::string& error);

// The dump document: the application's state record, the running scene's
// node tree and the missing-resources list.
std::string buildDump();
void appendNodeJson(const Node* node, std::string& out);

}  // namespace engine
