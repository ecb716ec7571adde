/*
 * Wraps SQLite's default VFS, the layer through which it reaches files, in one that can refuse to
 * use more space. The constructor registers the wrapper as the default, so connections opened
 * afterwards go through open(), which pairs each file with the real one behind it; the other
 * callbacks mostly forward to that real file, and those that need disk space ask full() first. The
 * callbacks are static and find their object through current_, so one FullDisk may exist at a
 * time. Connections opened while it lives must be closed before it goes.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>

namespace platform::testing {

// Makes SQLite's default file system behave like a full disk on demand, for as long as it lives: writes,
// truncations and growing the shared-memory index fail as they do when no block is left. Files can still be
// opened and read, as on a real full disk.
class FullDisk {
  public:
    FullDisk() : real_(sqlite3_vfs_find(nullptr)) {
        // Copying the whole structure keeps the real functions for deleting, checking and naming
        // files, with the data pointer they use. Only the name, the file size and xOpen are
        // replaced.
        vfs_ = *real_;
        vfs_.zName = "strikeforce-full-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &FullDisk::open;
        current_ = this;
        // SQLite keeps the address of vfs_, which is why the object cannot be copied. The 1 makes
        // it the default.
        if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) {
            ADD_FAILURE() << "cannot put the full-disk file system in place";
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        sqlite3_vfs_unregister(&vfs_);
        // Registering a VFS that SQLite already knows only makes it the default again.
        sqlite3_vfs_register(real_, 1);
        current_ = nullptr;
    }

    // Takes effect on files that are already open too, since the flag is read at each call that
    // would need space.
    void setFull(bool full) { full_ = full; }

  private:
    // The real file lives right after this header, in the room that szOsFile asks SQLite for.
    struct File {
        // Comes first, so that the sqlite3_file pointer SQLite hands back is also a pointer to the
        // File.
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    static bool full() { return current_ != nullptr && current_->full_; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* wrapper = reinterpret_cast<File*>(file);
        wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
        // SQLite calls xClose whenever pMethods is set, even after a failed open. It therefore
        // starts null and is set only if the real file has methods to forward to.
        wrapper->base.pMethods = nullptr;
        sqlite3_vfs* realVfs = current_->real_;
        const int code = realVfs->xOpen(realVfs, name, wrapper->real, flags, outFlags);
        if (wrapper->real->pMethods != nullptr) {
            wrapper->base.pMethods = &kMethods;
        }
        return code;
    }

    static int close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
    static int read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
        return real(f)->pMethods->xRead(real(f), data, amount, offset);
    }
    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        return full() ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), data, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 size) {
        return full() ? SQLITE_FULL : real(f)->pMethods->xTruncate(real(f), size);
    }
    static int sync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
    static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
        return real(f)->pMethods->xFileSize(real(f), size);
    }
    static int lock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
    static int checkReservedLock(sqlite3_file* f, int* result) {
        return real(f)->pMethods->xCheckReservedLock(real(f), result);
    }
    static int fileControl(sqlite3_file* f, int op, void* argument) {
        return real(f)->pMethods->xFileControl(real(f), op, argument);
    }
    static int sectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
    static int deviceCharacteristics(sqlite3_file* f) {
        return real(f)->pMethods->xDeviceCharacteristics(real(f));
    }
    static int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** memory) {
        // A nonzero extend asks for the region to be created if it is missing. With 0 only an
        // existing region is mapped, which needs no space, so that call is passed on.
        if (full() && extend != 0) {
            return SQLITE_IOERR_SHMSIZE;
        }
        return real(f)->pMethods->xShmMap(real(f), region, size, extend, memory);
    }
    static int shmLock(sqlite3_file* f, int offset, int count, int flags) {
        return real(f)->pMethods->xShmLock(real(f), offset, count, flags);
    }
    static void shmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
    static int shmUnmap(sqlite3_file* f, int deleteFlag) {
        return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
    }
    // No memory-mapped reads: every read goes through read() above.
    static int fetch(sqlite3_file*, sqlite3_int64, int, void** page) {
        *page = nullptr;
        // A null page together with SQLITE_OK makes SQLite fall back to an ordinary read.
        return SQLITE_OK;
    }
    static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    // The entries are positional and follow sqlite3_io_methods. Version 3 tells SQLite that the
    // shared-memory calls, which write-ahead logging needs, and fetch and unfetch are present.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        &close,
        &read,
        &write,
        &truncate,
        &sync,
        &fileSize,
        &lock,
        &unlock,
        &checkReservedLock,
        &fileControl,
        &sectorSize,
        &deviceCharacteristics,
        &shmMap,
        &shmLock,
        &shmBarrier,
        &shmUnmap,
        &fetch,
        &unfetch,
    };

    static inline FullDisk* current_ = nullptr;
    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    std::atomic<bool> full_ = false;
};

}  // namespace platform::testing
