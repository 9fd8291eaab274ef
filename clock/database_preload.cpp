#include "clock/database_preload.h"

#include <thread>
#include <utility>

#include "clock/search_list_entries.h"
#include "locations/database_file.h"

namespace {

struct Preload {
    std::string path;
    std::thread worker;
    std::unique_ptr<TLocationCollection> list;
    std::unique_ptr<EntryList> entries;
    const TLocationCollection* entriesFor = nullptr;

    void Wait() {
        if (worker.joinable())
            worker.join();
    }
    // A program that ends before it needs the list still ends cleanly.
    ~Preload() { Wait(); }
};
Preload preload;

void Read(const std::string& path, std::unique_ptr<TLocationCollection>* list,
          std::unique_ptr<EntryList>* entries) {
    // A file that gives no list is said by nobody: the window shows the built-in one.
    *list = ReadLocations(path, DatabaseUse::Editing).release();
    if (!*list || (*list)->Count() == 0)
        return;
    std::string texts;
    std::vector<ListEntry> all = SearchListEntries(**list, texts);
    auto sorted = std::make_unique<EntryList>(true);
    sorted->AddAll(all.data(), static_cast<int>(all.size()));
    *entries = std::move(sorted);
}

} // namespace

void StartDatabasePreload(const std::string& path) {
    if (preload.worker.joinable())
        return;
    EndDatabasePreload();
    preload.path = path;
    // The types are registered here, so that the thread only looks them up.
    RegisterLocationStreamTypes();
    preload.worker = std::thread(Read, path, &preload.list, &preload.entries);
}

bool DatabasePreloadOf(const std::string& path) {
    return preload.worker.joinable() && preload.path == path;
}

bool TakePreloadedLocations(const std::string& path, std::unique_ptr<TLocationCollection>* list) {
    if (!DatabasePreloadOf(path))
        return false;
    preload.Wait();
    preload.entriesFor = preload.list.get();
    *list = std::move(preload.list);
    return true;
}

std::unique_ptr<EntryList> TakePreparedSearchEntries(const TLocationCollection* list) {
    // Asked once: the first fill after the load takes them, or they are dropped.
    std::unique_ptr<EntryList> entries = std::move(preload.entries);
    const TLocationCollection* madeFor = std::exchange(preload.entriesFor, nullptr);
    if (list == nullptr || list != madeFor)
        return nullptr;
    return entries;
}

void EndDatabasePreload() {
    preload.Wait();
    preload.path.clear();
    preload.list.reset();
    preload.entries.reset();
    preload.entriesFor = nullptr;
}
