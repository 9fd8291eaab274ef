#include "locations/location_files.h"

#include "locations/zone_links_file.h"
#include "platform/core/file.h"
#include "platform/core/format_directives.h"
#include "platform/core/stream.h"
#include "platform/core/translation.h"

namespace {

// A failure of the links file, named as the user knows it, with the status a
// stream would have given.
Result LinksFailure(const std::string& linksPath, const Result& failed) {
    return Result::FileFailed("Cannot write", linksPath, failed.Error(), failed.Cause(),
                              failed.Code() != stOk ? failed.Code() : stError);
}

} // namespace

Result SaveLocationFiles(const LocationBook& book, const std::string& databasePath,
                         UnreadableLinks unreadable) {
    if (!book.List())
        return Result::Done();
    const std::string linksPath = ZoneLinksPath(databasePath);
    const std::string pendingPath = PendingZoneLinksPath(databasePath);
    // A links file that could not be read is the user's to give up.
    if (unreadable == UnreadableLinks::Keep && ZoneLinksUnreadable(databasePath))
        return SaveLocationList(*book.List(), databasePath);

    ResultOf<PreparedDatabase> prepared = PrepareDatabaseSave(databasePath, *book.List());
    if (prepared.HasError())
        return prepared.result();
    const PreparedDatabase& database = prepared.value();
    const std::string text = ZoneLinksText(book, database.size, database.digest);

    // The new links wait under their pending name, on disk before the database moves.
    ResultOf<std::string> written = WriteStreamFileBeside(
        pendingPath, std::vector<std::uint8_t>(text.begin(), text.end()), 0600);
    if (written.HasError()) {
        DiscardDatabaseSave(database);
        return LinksFailure(linksPath, written.result());
    }
    if (const Result renamed = RenameFile(written.value(), pendingPath); renamed.HasError()) {
        (void)RemoveFile(written.value());
        DiscardDatabaseSave(database);
        return LinksFailure(linksPath, renamed);
    }
    (void)SyncDirectory(DirectoryOfPath(pendingPath)); // a refusal leaves nothing to act on

    // A failure from here to the database's rename takes the pending links away:
    // the old database stays, and so do its links.
    if (ZoneLinksToKeep(databasePath)) {
        const std::string backup = ZoneLinksBackupPath(databasePath);
        if (const Result kept = KeepFileAs(linksPath, backup); kept.HasError()) {
            (void)RemoveFile(pendingPath);
            DiscardDatabaseSave(database);
            return Result::FileFailed("Cannot keep the backup", backup, kept.Error(), kept.Cause(),
                                      stInitError);
        }
    }
    if (const Result committed = CommitDatabaseSave(database); committed.HasError()) {
        (void)RemoveFile(pendingPath);
        return committed;
    }
    // The pair is saved: should this rename be refused, the next load takes the
    // pending file, which names the database now in place.
    if (!RenameFile(pendingPath, linksPath).HasError())
        (void)SyncDirectory(DirectoryOfPath(linksPath));
    NoteZoneLinksSaved(databasePath, text);
    return Result::Done();
}

std::string LocationSaveErrorText(const Result& failed) {
    const char* english = SaveErrorText(failed.Code());
    const std::string status = Translated(english);
    if (failed.Path().empty())
        return status;
    if (failed.Cause().empty() || failed.Cause() == english)
        // TRANSLATORS: what went wrong ("Stream error"), then the file's name.
        return FillIn(Translated("%s (%s)"), {status, failed.Path()});
    // TRANSLATORS: what went wrong ("Data stream write error"), the file's name,
    // then the system's reason.
    return FillIn(Translated("%s (%s: %s)"), {status, failed.Path(), failed.Cause()});
}

std::vector<std::string> LocationSaveFiles(const std::string& databasePath) {
    return {databasePath, DatabaseBackupPath(databasePath), ZoneLinksPath(databasePath),
            PendingZoneLinksPath(databasePath), ZoneLinksBackupPath(databasePath)};
}
