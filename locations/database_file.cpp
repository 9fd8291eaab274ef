#include "locations/database_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

#include "locations/chunk_read_stream.h"
#include "platform/core/file.h"
#include "platform/core/translation.h"

namespace {

// What the last load of a path found there: the digest and length of the file's
// bytes, or nothing when it had no file it could read. A save replaces without a
// backup only a file that still holds exactly those bytes.
struct LoadedFile {
    std::string path;
    bool read = false;     // a save may replace the file without a backup
    bool digested = false; // digest and size are those of the file's bytes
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

// A load of `path` that ended with the stream status `status`, for the system's
// `error` (0 when the bytes were at fault).
Result LoadFailure(const std::string& path, int status, int error) {
    // Said in words where the system's text would say less.
    if (status == stInitError && error == EINVAL)
        return Result::FileFailed("Cannot read", path, error, "not a regular file", status);
    if (status == stInitError && error == EFBIG)
        return Result::FileFailed("Cannot read", path, error, "larger than a database can be",
                                  status);
    if (error != 0)
        return Result::FileFailed("Cannot read", path, error, status);
    return Result::FileFailed("Cannot read", path, 0, LoadErrorText(status), status);
}

// The same for a save.
Result SaveFailure(const std::string& path, int status, int error) {
    if (error != 0)
        return Result::FileFailed("Cannot write", path, error, status);
    return Result::FileFailed("Cannot write", path, 0, SaveErrorText(status), status);
}

// The list's bytes as the file holds them, or the stream status that kept them
// from being made.
ResultOf<std::vector<std::uint8_t>> DatabaseBytesOf(const std::string& path,
                                                    const TLocationCollection& list) {
    TMemStream bytes;
    bytes.Put(&list);
    if (bytes.Status() != stOk)
        return SaveFailure(path, bytes.Status(), bytes.SystemError());
    return bytes.Bytes();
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

ResultOf<std::string> WriteStreamFileBeside(const std::string& path,
                                            const std::vector<std::uint8_t>& bytes, unsigned mode) {
    File file;
    const ResultOf<std::string> made = CreateFileBeside(path, file);
    if (made.HasError())
        return SaveFailure(path, stInitError, made.result().Error());
    const Result moded = file.SetMode(mode);
    TBufStream s(std::move(file));
    if (moded.HasError())
        s.Error(stError, moded.Error());
    if (s.Status() == stOk) {
        s.Write(bytes.data(), bytes.size());
        if (!s.Sync() && s.Status() == stOk)
            s.Error(stError);
    }
    s.Close();
    if (s.Status() != stOk) {
        (void)RemoveFile(made.value()); // the failure tells of it
        return SaveFailure(path, s.Status(), s.SystemError());
    }
    return made.value();
}

std::string DatabaseBackupPath(const std::string& path) {
    return WithExtension(path, ".BAK");
}

const char* SaveErrorText(int status) {
    switch (status) {
    case stInitError:
        return TranslatableText("Stream init error");
    case stWriteError:
        return TranslatableText("Data stream write error");
    case stPutError:
        return TranslatableText("Data stream put error");
    default:
        return TranslatableText("Stream error");
    }
}

const char* LoadErrorText(int status) {
    switch (status) {
    case stInitError:
        return TranslatableText("Stream init error");
    case stReadError:
        return TranslatableText("Stream read error");
    case stGetError:
        return TranslatableText("Stream get error");
    default:
        return TranslatableText("Stream error");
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

ResultOf<std::unique_ptr<TLocationCollection>> ReadLocations(const std::string& path,
                                                             DatabaseUse use) {
    std::unique_ptr<TLocationCollection> list;
    LoadedFile found{path};
    int why = stOk;
    int error = 0;
    {
        TChunkReadStream s(path, kMaxDatabaseFileSize,
                           use == DatabaseUse::Editing ? TChunkReadStream::Digest::Kept
                                                       : TChunkReadStream::Digest::Skipped);
        if (s.Status() == stOk)
            list = ReadLocationDatabase(s);
        // The bytes after the list are not read as data, only taken into the digest.
        if (list && !s.DigestToEnd(&found.digest, &found.size))
            list.reset();
        if (!list) {
            why = s.Status() != stOk ? s.Status() : stGetError;
            error = s.SystemError();
        }
    }
    found.read = list != nullptr && use == DatabaseUse::Editing;
    found.digested = found.read;
    loaded = found;
    if (!list)
        return LoadFailure(path, why, error);
    return list;
}

Result LoadLocations(const std::string& path, DatabaseUse use) {
    ResultOf<std::unique_ptr<TLocationCollection>> read = ReadLocations(path, use);
    if (read.HasError())
        return read.result();
    LocationList = read.release();
    return Result::Done();
}

ResultOf<PreparedDatabase> PrepareDatabaseSave(const std::string& path,
                                               const TLocationCollection& list) {
    RegisterLocationStreamTypes();
    if (FileExists(path) && !FileIsWritable(path))
        return SaveFailure(path, stInitError, EACCES); // the user's read-only file stays
    ResultOf<std::vector<std::uint8_t>> bytes = DatabaseBytesOf(path, list);
    if (bytes.HasError())
        return bytes.result();
    PreparedDatabase prepared;
    prepared.path = path;
    prepared.size = bytes.value().size();
    prepared.digest = DigestOfBytes(bytes.value().data(), bytes.value().size());
    ResultOf<std::string> written = WriteStreamFileBeside(path, bytes.value(), ModeFor(path));
    if (written.HasError())
        return written.result();
    prepared.temp = written.release();
    return prepared;
}

Result CommitDatabaseSave(const PreparedDatabase& prepared) {
    const std::string& path = prepared.path;
    // Nothing the user had on disk goes without a copy: a file changed since it
    // was loaded, or never read, is kept as the backup first.
    if (ChangedSinceLoad(path)) {
        const std::string backup = DatabaseBackupPath(path);
        if (const Result kept = CopyFile(path, backup); kept.HasError()) {
            DiscardDatabaseSave(prepared);
            return Result::FileFailed("Cannot keep the backup", backup, kept.Error(), kept.Cause(),
                                      stInitError);
        }
    }
    if (const Result renamed = RenameFile(prepared.temp, path); renamed.HasError()) {
        DiscardDatabaseSave(prepared);
        return SaveFailure(path, stError, renamed.Error());
    }
    // The new file is whole in its place; a refused flush of the directory
    // changes nothing the user could act on.
    (void)SyncDirectory(DirectoryOfPath(path));
    // What is on disk now is what the list in memory holds.
    loaded = LoadedFile{path, true, true, prepared.digest, prepared.size};
    return Result::Done();
}

void DiscardDatabaseSave(const PreparedDatabase& prepared) {
    if (!prepared.temp.empty())
        (void)RemoveFile(prepared.temp); // the failure already tells of it
}

Result SaveLocations(const std::string& path) {
    if (!LocationList)
        return Result::Done();
    return SaveLocationList(*LocationList, path);
}

Result SaveLocationList(const TLocationCollection& list, const std::string& path) {
    ResultOf<PreparedDatabase> prepared = PrepareDatabaseSave(path, list);
    if (prepared.HasError())
        return prepared.result();
    return CommitDatabaseSave(prepared.value());
}

DatabaseDigest LoadedDatabaseDigest(const std::string& path) {
    if (loaded.path == path && loaded.digested)
        return {true, loaded.digest, loaded.size};
    return {};
}

DatabaseDigest DigestOfDatabaseFile(const std::string& path) {
    DatabaseDigest now;
    TChunkReadStream s(path, kMaxDatabaseFileSize);
    now.known = s.Status() == stOk && s.DigestToEnd(&now.digest, &now.size);
    return now;
}
