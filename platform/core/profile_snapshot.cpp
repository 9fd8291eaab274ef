/*
 * Answers single-key profile reads from an index per path, kept in thread-local state while at
 * least one snapshot lives, and otherwise by reading and scanning the file anew on each call.
 */
#include "platform/core/profile_snapshot.h"

#include <map>

#include "platform/core/profile.h"
#include "platform/core/profile_text.h"

namespace {

struct Snapshot {
    int depth = 0;
    // Path to the values of its text, or to nothing when it could not be read.
    std::map<std::string, std::optional<ProfileIndex>, std::less<>> texts;
};

thread_local Snapshot snapshot;

} // namespace

ProfileSnapshot::ProfileSnapshot() {
    ++snapshot.depth;
}

ProfileSnapshot::~ProfileSnapshot() {
    if (--snapshot.depth == 0)
        snapshot.texts.clear();
}

std::optional<std::string> ProfileValue(const std::string& path, std::string_view section,
                                        std::string_view key) {
    // A file that cannot be read holds no key.
    if (snapshot.depth == 0) {
        const ResultOf<std::string> text = ReadProfileFile(path);
        return text.HasError() ? std::nullopt : ProfileLookup(text.value(), section, key);
    }
    auto kept = snapshot.texts.find(path);
    if (kept == snapshot.texts.end()) {
        const ResultOf<std::string> text = ReadProfileFile(path);
        // A failed read is kept too, as an entry without an index, so later keys of a missing file
        // give nothing without another try until the texts are dropped.
        kept = snapshot.texts
                   .emplace(path, text.HasError()
                                      ? std::nullopt
                                      : std::optional<ProfileIndex>(std::in_place, text.value()))
                   .first;
    }
    return kept->second ? kept->second->Lookup(section, key) : std::nullopt;
}

void ForgetProfileTexts() {
    // The depth stays as it is, so under a live snapshot the next read fills the map again.
    snapshot.texts.clear();
}
