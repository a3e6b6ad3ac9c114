/*
 * Expands the entry point list into one lookup per name and stops at the first that the loader
 * cannot find.
 */
#include "engine/render/gl/GLFunctions.h"

namespace engine {

bool GLFunctions::load(Loader loader, const char** missing) {
    if (!loader) return false;
// The # operator makes the string, so ActiveTexture is looked up as "glActiveTexture".
#define KELBO_GL_LOAD(type, name)                                    \
    name = reinterpret_cast<type>(loader("gl" #name));               \
    if (!name) {                                                     \
        if (missing) *missing = "gl" #name;                          \
        return false;                                                \
    }
    KELBO_GL_FUNCTIONS(KELBO_GL_LOAD)
#undef KELBO_GL_LOAD
    return true;
}

}  // namespace engine
