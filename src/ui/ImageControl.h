#pragma once
// ImageControl: loading and unloading of the texture-atlas sets by number.
// Set n is the frame list "pvr/" + name + ".plist" with its texture
// "pvr/" + name + ".pvr.ccz"; the names are the table below (0 .. 70).

#include <string>

class ImageControl {
public:
    static constexpr int kSetCount = 71;
    static constexpr int kFlagCount = 1024;

    // The set names, by number.
    static const char* const kResourceNames[kSetCount];
    // One flag per set number: true while its frames are loaded.
    static bool bImageLoadFlag[kFlagCount];

    // Loads set n's frames unless they are loaded; numbers outside the table do nothing.
    static void initImageResourse(int n);
    // Removes set n's frames if they are loaded, and its texture from the
    // texture cache (freed once no sprite shows it).
    static void removeImageResourseById(int n);
    static bool isLoaded(int n);
    // "" for numbers outside the table.
    static std::string getResourceName(int n);
    static std::string plistPath(int n);
    static std::string texturePath(int n);
    // Every flag back to false (for tests; the sprite-frame cache is reset separately).
    static void reset();
};
