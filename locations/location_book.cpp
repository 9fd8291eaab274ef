/*
 * Keeps a sorted list of locations beside a table of facts keyed by each record's address. Because
 * the key is the pointer, a record can be renamed or moved within the list and keep its facts, but
 * its entry must go when the record does, or a later record at the same address would inherit
 * them. Empty facts are not stored, so an entry means something is known. Lines from outside are
 * matched back to records by exact name and region, with a cursor that makes lines in list order
 * cheap.
 */
#include "locations/location_book.h"

#include <iterator>
#include <string>
#include <utility>

namespace {

// Lookups that find nothing return a reference to this one, so the reference stays valid after the
// call.
const PlaceFacts kNoFacts;

} // namespace

LocationBook::LocationBook(std::unique_ptr<TLocationCollection> list) : list_(std::move(list)) {}

int LocationBook::Count() const {
    return list_ ? list_->Count() : 0;
}

const TLocation* LocationBook::At(int index) const {
    // Count() is 0 without a list, so the range check also keeps a null list_ from being
    // dereferenced.
    return index >= 0 && index < Count() ? list_->At(index) : nullptr;
}

void LocationBook::Replace(std::unique_ptr<TLocationCollection> list) {
    // The facts go first: their keys are the records about to be freed.
    facts_.clear();
    list_ = std::move(list);
}

std::unique_ptr<TLocationCollection> LocationBook::Release() {
    facts_.clear();
    return std::move(list_);
}

const PlaceFacts& LocationBook::FactsOf(const TLocation& location) const {
    const auto found = facts_.find(&location);
    return found == facts_.end() ? kNoFacts : found->second;
}

const PlaceFacts& LocationBook::FactsAt(int index) const {
    const TLocation* record = At(index);
    return record ? FactsOf(*record) : kNoFacts;
}

const char* LocationBook::FollowedZone(const TLocation& location) const {
    const PlaceFacts& facts = FactsOf(location);
    // The pointer leads into the stored string, so it holds only until this location's facts are
    // changed or dropped.
    return facts.zone.empty() ? nullptr : facts.zone.c_str();
}

int LocationBook::Add(std::unique_ptr<TLocation> record, PlaceFacts facts) {
    if (!list_ || !record)
        return -1;
    // Taken before the move empties `record`; it serves as the facts' key and finds the index
    // after the insertion.
    const TLocation* added = record.get();
    // A list read from a file may carry a growth step of 0; make room for one more.
    if (list_->Count() >= list_->Limit())
        list_->SetLimit(list_->Count() + (list_->Delta() > 0 ? list_->Delta() : 1));
    if (!list_->Insert(std::move(record)))
        return -1;
    if (!facts.Empty())
        facts_[added] = std::move(facts);
    return list_->IndexOf(added);
}

int LocationBook::Change(int index, const TLocation& record) {
    if (index < 0 || index >= Count())
        return -1;
    int at = 0;
    // The search folds a..z, so going from "Paris" to "PARIS" finds the record itself at `index`,
    // which is no conflict.
    const bool taken = list_->Search(record.Name, at);
    if (taken && at != index)
        return -1; // another location has that name
    TLocation& stored = *list_->At(index);
    // Copies, since the record's own texts are overwritten below and the watcher needs the old
    // ones.
    const std::string oldName = stored.Name;
    const std::string oldRegion = stored.Region;
    if (taken) {
        stored = record; // equal under the comparison: it keeps its place
    } else {
        // The same record, so its facts stay with it, at its new place.
        std::unique_ptr<TLocation> moved = list_->AtRemove(index);
        *moved = record;
        // Searched again because the removal shifts the later places: in A, C, E, renaming A to D
        // gives 2 before the removal but 1 after it.
        list_->Search(moved->Name, at);
        list_->AtInsert(at, std::move(moved));
        index = at;
    }
    const TLocation& now = *list_->At(index);
    if (watcher_ && (oldName != now.Name || oldRegion != now.Region))
        watcher_->LocationRenamed(oldName, oldRegion, now);
    return index;
}

int LocationBook::Rename(int index, std::string_view name, std::string_view region) {
    const TLocation* stored = At(index);
    if (!stored)
        return -1;
    TLocation renamed = *stored;
    // A string_view need not end in a NUL, so a std::string supplies one for CopyTextArea.
    CopyTextArea(renamed.Name, kLocationNameSize, std::string(name).c_str());
    CopyTextArea(renamed.Region, kLocationRegionSize, std::string(region).c_str());
    return Change(index, renamed);
}

bool LocationBook::Remove(int index) {
    const TLocation* record = At(index);
    if (!record)
        return false;
    // The watcher gets the record while it and its facts are still in the book.
    if (watcher_)
        watcher_->LocationRemoved(*record);
    facts_.erase(record);
    list_->AtFree(index);
    return true;
}

bool LocationBook::Link(int index, std::string_view zone) {
    const TLocation* record = At(index);
    if (!record)
        return false;
    if (zone.empty()) {
        const auto found = facts_.find(record);
        if (found != facts_.end()) {
            found->second.zone.clear();
            if (found->second.Empty())
                facts_.erase(found);
        }
    } else {
        facts_[record].zone.assign(zone);
    }
    return true;
}

bool LocationBook::SetFacts(int index, PlaceFacts facts) {
    const TLocation* record = At(index);
    if (!record)
        return false;
    if (facts.Empty())
        facts_.erase(record);
    else
        facts_[record] = std::move(facts);
    return true;
}

int LocationBook::LinkCount() const {
    int count = 0;
    // The table has no order, which is enough for counting; Links walks the list instead to give
    // list order.
    for (const auto& [record, facts] : facts_)
        count += facts.zone.empty() ? 0 : 1;
    return count;
}

std::vector<ZoneLink> LocationBook::Links() const {
    std::vector<ZoneLink> links;
    for (int i = 0; i < Count(); ++i) {
        const TLocation& l = *list_->At(i);
        if (const char* zone = FollowedZone(l))
            links.push_back({l.Name, l.Region, zone});
    }
    return links;
}

int LocationBook::IndexNamed(const std::string& name, const std::string& region, int* next) const {
    // Lines in the list's order are met by a walk; any other by a search.
    int at = *next;
    // Tries the record at the cursor first. A name found in another region still moves the cursor
    // on, while a name not found leaves it alone.
    if (at >= Count() || name != list_->At(at)->Name) {
        if (!list_->Search(name.c_str(), at))
            return -1;
    }
    *next = at + 1;
    const TLocation& l = *list_->At(at);
    // The name as the record spells it: a line of another spelling names none.
    return name == l.Name && region == l.Region ? at : -1;
}

int LocationBook::SetLinks(const std::vector<ZoneLink>& links) {
    // Zones are cleared first, so locations that no link names end up following none. Erasing
    // gives the next iterator, which keeps the walk valid.
    for (auto it = facts_.begin(); it != facts_.end();) {
        it->second.zone.clear();
        it = it->second.Empty() ? facts_.erase(it) : std::next(it);
    }
    if (!list_)
        return 0;
    facts_.reserve(facts_.size() + links.size());
    int next = 0;
    // When two links name the same location the later one wins, and LinkCount counts it once.
    for (const ZoneLink& link : links)
        if (const int at = IndexNamed(link.name, link.region, &next); at >= 0)
            Link(at, link.zone);
    return LinkCount();
}

int LocationBook::PlaceCount() const {
    int count = 0;
    for (const auto& [record, facts] : facts_)
        count += facts.HasPlace() ? 1 : 0;
    return count;
}

std::vector<PlaceLine> LocationBook::Places() const {
    std::vector<PlaceLine> lines;
    for (int i = 0; i < Count(); ++i) {
        const TLocation& l = *list_->At(i);
        if (const auto found = facts_.find(&l); found != facts_.end())
            lines.push_back({l.Name, l.Region, found->second});
    }
    return lines;
}

int LocationBook::SetPlaces(std::vector<PlaceLine> lines) {
    facts_.clear();
    if (!list_)
        return 0;
    facts_.reserve(lines.size());
    int next = 0, taken = 0;
    for (PlaceLine& line : lines)
        if (const int at = IndexNamed(line.name, line.region, &next); at >= 0) {
            SetFacts(at, std::move(line.facts));
            ++taken;
        }
    return taken;
}
