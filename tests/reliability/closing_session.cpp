/*
 * Sets up a repeatable clock session and reads back what a later start makes of its files.
 * StartSession fills the ClockData that EditSession then changes; the caller hands it to the
 * saving close together with SessionSnapshot. StartAndRead loads a fresh ClockData and reduces it
 * to bytes and strings that can be compared.
 */
#include "closing_session.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "clock/saving_close.h"
#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "locations/zone_links_file.h"
#include "platform/core/clock.h"
#include "platform/core/profile.h"
#include "platform/core/stream.h"
#include "timecalc/local_settings.h"

namespace {

int IndexOf(const LocationBook& book, const char* name) {
    int at = -1;
    // A missing list gives -1 like an unknown name, and the callers then skip that edit.
    return book.List() && book.List()->Search(name, at) ? at : -1;
}

} // namespace

void SetSessionClock() {
    PcClockReading reading;
    reading.year = 2027;
    reading.month = 1;
    reading.day = 15;
    reading.hours = 10;
    SetTestClock(reading);
}

void StartSession(ClockData& data) {
    RemoveStaleSaveFiles();
    (void)LoadClockData(data);
}

void EditSession(ClockData& data) {
    LocationBook& book = data.book;
    if (const int adelaide = IndexOf(book, "Adelaide, Austl."); adelaide >= 0) {
        TLocation own = *book.At(adelaide);
        std::snprintf(own.Name, sizeof own.Name, "%s", "Adelaide, S. Austl.");
        own.ZoneOffset = 10.5;
        // Link takes the index Change returns, so nothing relies on the renamed entry keeping its
        // place.
        book.Link(book.Change(adelaide, own), "");
    }
    if (const int bombay = IndexOf(book, "Bombay, India"); bombay >= 0)
        book.Link(bombay, "");
    if (const int albany = IndexOf(book, "Albany, NY"); albany >= 0) {
        // Copied by value, so the model's fields stay usable while Add changes the book.
        const TLocation model = *book.At(albany);
        for (const char* name : {"Zeta City 1", "Zeta City 2", "Zeta City 3"}) {
            auto city = std::make_unique<TLocation>(
                name, 9.0, model.Flag1, model.Flag2, model.PosX, model.PosY, model.BeginOrder,
                model.BeginDay, model.BeginMonth, model.EndOrder, model.EndDay, model.EndMonth,
                model.DSTShift, model.Region, model.Code);
            book.Add(std::move(city), PlaceFacts{"Asia/Tokyo"});
        }
    }
    // These settings live outside `data`, so the edits change them for the whole process.
    SystemZone = false;
    GMTAdjust = -5;
    GMTAdjustMinutes = -30;
    DSTActive = true;
    WinOnTop = true;
}

SettingsSnapshot SessionSnapshot() {
    SettingsSnapshot now;
    now.outer = {11, 22, 333, 444};
    now.selection = 55;
    return now;
}

StartedState StartAndRead() {
    ClockData data;
    StartSession(data);
    StartedState state;
    TMemStream bytes;
    bytes.Put(data.book.List());
    state.database = bytes.Bytes();
    for (const ZoneLink& link : data.book.Links())
        state.links.push_back(link.name + "\t" + link.region + "\t" + link.zone);
    std::ifstream in(ProfilePath(kSettingsFileName), std::ios::binary);
    std::stringstream text;
    // With no file the stream has no characters to give, and `settings` ends up empty.
    text << in.rdbuf();
    state.settings = text.str();
    state.notice = ZoneLinksNotice(data.zoneLinks, ZoneLinksPath(kDatabaseFileName));
    return state;
}
