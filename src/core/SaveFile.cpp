/*
 * Reads and replaces whole files through POSIX calls, and reports a failure as a Result naming the
 * step and carrying its errno. A replace runs in a fixed order: write and sync the temporary
 * sibling, put the old content under the backup name, then rename the sibling over the target, so
 * a failed write leaves target and backup as they were. Identities taken from the open descriptor
 * let a later replace tell whether the path still holds the file the caller knows. The injected
 * write error is the only state kept between calls.
 */
#include "core/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

int gWriteFault = 0;

SaveFile::Result failure(const char* step, int error) {
    SaveFile::Result r;
    r.ok = false;
    r.step = step;
    r.error = error;
    return r;
}

SaveFile::Identity identityOf(const struct stat& st) {
    SaveFile::Identity id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    return id;
}

// Keeps the slash, so "/a/save" gives "/a/" and "/save" gives "/"; a bare name gives ".".
std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// Makes renames in the directory durable.
void syncDirectory(const std::string& path) {
    int dfd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened by now, so a directory that cannot be opened or
    // synced is not reported.
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

}  // namespace

std::string SaveFile::Result::describe(const std::string& path) const {
    if (ok) return path + ": ok";
    return path + ": " + step + " failed: " + std::strerror(error);
}

void SaveFile::failWritesWith(int error) {
    gWriteFault = error;
}

SaveFile::Result SaveFile::readAll(const std::string& path, std::string& text, bool& exists, Identity* identity) {
    text.clear();
    exists = true;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT alone means there is no file; a permission error, for example, leaves `exists`
        // true.
        exists = errno != ENOENT;
        return failure("open", errno);
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // close may overwrite errno, so it is saved first.
        const int e = errno;
        ::close(fd);
        return failure("stat", e);
    }
    // Opening a directory read-only succeeds, so it is turned away here.
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return failure("read", EISDIR);
    }
    if (identity) *identity = identityOf(st);
    // Only a hint; the loop reads to the end of the file whatever size was given.
    if (st.st_size > 0) text.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof(buf));
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            // Bytes read before the error are dropped, so a failure never hands back partial text.
            text.clear();
            return failure("read", e);
        }
        if (n == 0) break;
        text.append(buf, size_t(n));
    }
    ::close(fd);
    return Result();
}

SaveFile::Result SaveFile::writeTemporary(const std::string& tmp, const std::string& data, Identity* written) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("create", errno);
    Result r;
    const char* p = data.data();
    size_t left = data.size();
    // Set after the create, so the loop and the sync are skipped but the close and unlink below
    // still run.
    if (gWriteFault != 0) r = failure("write", gWriteFault);
    while (r.ok && left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            r = failure("write", errno);
            break;
        }
        // write may take fewer bytes than asked: with 100 left and n = 60, the next call gets the
        // last 40.
        p += n;
        left -= size_t(n);
    }
    if (r.ok && ::fsync(fd) != 0) r = failure("sync", errno);
    struct stat st;
    // A rename keeps the inode, so this identity still holds once the file is at its final path.
    if (r.ok && written && ::fstat(fd, &st) == 0) *written = identityOf(st);
    if (::close(fd) != 0 && r.ok) r = failure("close", errno);
    if (!r.ok) ::unlink(tmp.c_str());
    return r;
}

SaveFile::Result SaveFile::replace(const std::string& path, const std::string& data, const Backup& backup,
                                   Result* backupResult, Identity* written) {
    const std::string tmp = path + ".tmp";
    Result r = writeTemporary(tmp, data, written);
    if (!r.ok) return r;

    if (!backup.path.empty()) {
        Result b;
        struct stat st;
        const bool present = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        const std::string backupTmp = backup.path + ".tmp";
        bool kept = false;
        ::unlink(backupTmp.c_str());
        // link refuses an existing name, hence the unlink above. The link keeps the old inode
        // alive under the backup name after the final rename gives `path` a new one.
        if (present && identityOf(st) == backup.current) {
            if (::link(path.c_str(), backupTmp.c_str()) == 0) {
                kept = true;
            } else {
                b = failure("link", errno);
            }
        }
        // A successful copy overwrites a link failure in `b`; without bytes to copy, that failure
        // stands.
        if (!kept && backup.currentText && !backup.currentText->empty()) {
            b = writeTemporary(backupTmp, *backup.currentText, nullptr);
            kept = b.ok;
        }
        if (kept && ::rename(backupTmp.c_str(), backup.path.c_str()) != 0) {
            b = failure("rename", errno);
            ::unlink(backupTmp.c_str());
        }
        if (backupResult) *backupResult = b;
    }

    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int e = errno;
        ::unlink(tmp.c_str());
        return failure("rename", e);
    }
    syncDirectory(path);
    return Result();
}
