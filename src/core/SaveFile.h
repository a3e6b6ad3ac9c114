#pragma once
// SaveFile: the file operations under the save store. A whole-file read that
// says why it failed, and an atomic replace: the new content goes to a
// temporary sibling that is flushed to the disk and renamed over the file, so
// the file holds either its old or its new content whatever happens. The
// content being replaced can be kept as a backup beside the file, by a hard
// link renamed into place (or, where links are not possible, an atomic write
// of the same bytes), so the backup too is always a complete copy.
//
// Failures are returned with the step and the errno; nothing is printed here.

#include <sys/types.h>

#include <string>

class SaveFile {
public:
    // Identity of a file's content on the disk: what was read or written.
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        bool operator==(const Identity& o) const { return device == o.device && inode == o.inode && size == o.size; }
    };

    struct Result {
        bool ok = true;
        const char* step = "";  // "open", "read", "create", "write", "sync", "rename", ...
        int error = 0;          // errno of the failing step
        std::string describe(const std::string& path) const;
    };

    // Reads all of `path` into `text`. `exists` is false when there is no
    // file at all (ENOENT), which is not a failure of the content.
    static Result readAll(const std::string& path, std::string& text, bool& exists, Identity* identity = nullptr);

    // Where replace() keeps the content it replaces. The file is linked there
    // when it is still the content the caller last read or wrote (`current`);
    // otherwise, or where links are not possible, `currentText` (those bytes)
    // is written there.
    struct Backup {
        std::string path;  // empty: keep no backup
        Identity current;
        const std::string* currentText = nullptr;
    };

    // Replaces `path` with `data` atomically. With a backup path, the content
    // `path` held is kept there first; a backup failure is returned in
    // `backupResult` and does not stop the replace. `written` receives the
    // identity of the new content.
    static Result replace(const std::string& path, const std::string& data, const Backup& backup,
                          Result* backupResult = nullptr, Identity* written = nullptr);

    // Tests: every later write fails at its write step with this errno, as a
    // full disk (ENOSPC) or a read-only device (EROFS) would; 0 ends it.
    static void failWritesWith(int error);

private:
    static Result writeTemporary(const std::string& tmp, const std::string& data, Identity* written);
};
