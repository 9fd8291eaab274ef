#include "locations/database_file.h"

#include <utility>

#include "locations/chunk_read_stream.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"

namespace {
// The path whose last load found an existing file it could not read; that file is
// copied to the backup before a save replaces it.
std::string unreadablePath;

std::string WithExtension(const std::string& path, const char* extension) {
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + extension;
    return path.substr(0, dot) + extension;
}

// Writes the list to `tmp`, flushed to disk; gives the stream status.
int WriteDatabase(const std::string& tmp, const TLocationCollection& list) {
    TBufStream s(tmp, TBufStream::Mode::Create);
    if (s.Status() != stOk)
        return s.Status();
    s.Put(&list);
    if (!s.Sync() && s.Status() == stOk)
        s.Error(stError);
    s.Close();
    return s.Status();
}
// Copies the file that is about to be replaced to the backup, flushed to disk before
// the rename can leave the copy as the only one.
bool KeepBackup(const std::string& path) {
    const std::string backup = DatabaseBackupPath(path);
    if (!CopyFile(path, backup))
        return false;
    File copy;
    if (copy.Open(backup, File::Mode::Read) && copy.Sync())
        return true;
    RemoveFile(backup);
    return false;
}
// Makes the rename itself durable. Best effort: the new file is complete either way,
// and a system that refuses this leaves nothing to mend.
void SyncDirectoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    File d;
    if (d.Open(dir, File::Mode::Read))
        d.Sync();
}
} // namespace

std::string DatabaseTempPath(const std::string& path) {
    return WithExtension(path, ".TMP");
}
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

bool LoadLocations(const std::string& path) {
    std::unique_ptr<TLocationCollection> list;
    {
        TChunkReadStream s(path);
        if (s.Status() == stOk)
            list = ReadLocationDatabase(s);
    }
    if (!list) {
        if (FileExists(path))
            unreadablePath = path;
        return false;
    }
    if (unreadablePath == path)
        unreadablePath.clear();
    LocationList = std::move(list);
    return true;
}

void SaveLocations(HWND owner, const std::string& path) {
    if (!LocationList)
        return;
    RegisterLocationStreamTypes();
    const std::string tmp = DatabaseTempPath(path);
    int status = stOk;
    if (FileExists(path) && !FileIsWritable(path)) {
        status = stInitError; // the user's read-only file is not replaced
    } else {
        status = WriteDatabase(tmp, *LocationList);
        if (status == stOk && unreadablePath == path && FileExists(path) && !KeepBackup(path))
            status = stInitError;
        if (status == stOk && !RenameFile(tmp, path))
            status = stError;
        if (status != stOk) {
            RemoveFile(tmp);
        } else {
            SyncDirectoryOf(path);
            if (unreadablePath == path)
                unreadablePath.clear();
        }
    }
    if (status != stOk)
        MessageBox(owner, SaveErrorText(status), "", MB_OK);
}
