#include "locations/database_file.h"

#include <sys/stat.h>

#include <cstdint>
#include <utility>

#include "locations/chunk_read_stream.h"
#include "platform/core/file.h"

namespace {

// What the last load of a path found there: the digest and length of the file's
// bytes, or nothing when it had no file it could read. A save replaces without a
// backup only a file that still holds exactly those bytes.
struct LoadedFile {
    std::string path;
    bool read = false;
    std::uint64_t digest = 0;
    std::uint64_t size = 0;
};
LoadedFile loaded;

std::string WithExtension(const std::string& path, const char* extension) {
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + extension;
    return path.substr(0, dot) + extension;
}

// Writes the list to a new file beside `path`, flushed to disk, with `mode`;
// gives the stream status and the file's name in `temp`.
int WriteDatabase(const std::string& path, unsigned mode, const TLocationCollection& list,
                  std::string* temp) {
    File file;
    *temp = CreateFileBeside(path, file);
    if (temp->empty())
        return stInitError;
    bool moded = file.SetMode(mode);
    TBufStream s(std::move(file));
    if (!moded)
        s.Error(stError);
    if (s.Status() != stOk)
        return s.Status();
    s.Put(&list);
    if (!s.Sync() && s.Status() == stOk)
        s.Error(stError);
    s.Close();
    return s.Status();
}

// Whether the regular file at `path` holds other bytes than the last load read
// from it (or the load read none): then it is kept before it is replaced. A name
// that holds no regular file (nothing, a link, a FIFO) keeps no data of its own.
bool ChangedSinceLoad(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (!loaded.read || loaded.path != path)
        return true;
    TChunkReadStream s(path);
    std::uint64_t digest = 0, size = 0;
    if (s.Status() != stOk || !s.DigestToEnd(&digest, &size))
        return true;
    return digest != loaded.digest || size != loaded.size;
}

// The mode the new file gets: that of the file it replaces, else a new file's.
unsigned ModeFor(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 0777;
    return NewFileMode();
}

} // namespace

std::string DatabaseBackupPath(const std::string& path) {
    return WithExtension(path, ".BAK");
}

const char* SaveErrorText(int status) {
    switch (status) {
    case stInitError:
        return "Stream init error";
    case stWriteError:
        return "Data stream write error";
    case stPutError:
        return "Data stream put error";
    default:
        return "Stream error";
    }
}

const char* LoadErrorText(int status) {
    switch (status) {
    case stInitError:
        return "Stream init error";
    case stReadError:
        return "Stream read error";
    case stGetError:
        return "Stream get error";
    default:
        return "Stream error";
    }
}

std::unique_ptr<TLocationCollection> ReadLocationDatabase(TStream& s) {
    RegisterLocationStreamTypes();
    std::unique_ptr<TStreamable> object = s.Get();
    if (!object || s.Status() != stOk)
        return nullptr;
    // A lone record where the list belongs is not a database.
    auto* list = dynamic_cast<TLocationCollection*>(object.get());
    if (list == nullptr)
        return nullptr;
    object.release();
    return std::unique_ptr<TLocationCollection>(list);
}

std::unique_ptr<TLocationCollection> ReadLocations(const std::string& path, DatabaseUse use,
                                                   int* status) {
    std::unique_ptr<TLocationCollection> list;
    LoadedFile found{path};
    int why = stOk;
    {
        TChunkReadStream s(path, kMaxDatabaseFileSize,
                           use == DatabaseUse::Editing ? TChunkReadStream::Digest::Kept
                                                       : TChunkReadStream::Digest::Skipped);
        if (s.Status() == stOk)
            list = ReadLocationDatabase(s);
        // The bytes after the list are not read as data, only taken into the digest.
        if (list && !s.DigestToEnd(&found.digest, &found.size))
            list.reset();
        if (!list)
            why = s.Status() != stOk ? s.Status() : stGetError;
    }
    if (status)
        *status = why;
    found.read = list != nullptr && use == DatabaseUse::Editing;
    loaded = found;
    return list;
}

bool LoadLocations(const std::string& path, DatabaseUse use, int* status) {
    std::unique_ptr<TLocationCollection> list = ReadLocations(path, use, status);
    if (!list)
        return false;
    LocationList = std::move(list);
    return true;
}

DatabaseSaveStatus SaveLocations(const std::string& path) {
    if (!LocationList)
        return DatabaseSaveStatus();
    RegisterLocationStreamTypes();
    int status = stOk;
    if (FileExists(path) && !FileIsWritable(path)) {
        status = stInitError; // the user's read-only file is not replaced
    } else {
        std::string temp;
        status = WriteDatabase(path, ModeFor(path), *LocationList, &temp);
        // Nothing the user had on disk goes without a copy: a file changed since it
        // was loaded, or never read, is kept as the backup first.
        if (status == stOk && ChangedSinceLoad(path) && !CopyFile(path, DatabaseBackupPath(path)))
            status = stInitError;
        if (status == stOk && !RenameFile(temp, path))
            status = stError;
        if (status != stOk) {
            if (!temp.empty())
                (void)RemoveFile(temp); // the status already tells of the failure
        } else {
            // The new file is whole in its place; a refused flush of the directory
            // changes nothing the user could act on.
            (void)SyncDirectory(DirectoryOfPath(path));
            // What is on disk now is what the list in memory holds.
            TChunkReadStream s(path);
            LoadedFile saved{path};
            saved.read = s.Status() == stOk && s.DigestToEnd(&saved.digest, &saved.size);
            loaded = saved;
        }
    }
    return DatabaseSaveStatus(status);
}
