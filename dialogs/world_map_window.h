#pragma once
// World Map: a modeless grey window on the template "WorldMap". The Earth in the
// equirectangular projection, lit by the sun for the moment shown (now, again at
// each minute; World View's planned moment while one is set): day, the twilight
// band and night. Every pinned place and the PC's own place is marked with a dot
// and its name and time; pinned places whose position is not known are listed
// below the map. A click on the map shows the nearest city of the gazetteer (of
// 15,000 people or more) with its time; Add (Enter) makes it a location as Find
// City's Add does. Escape or Close closes the window.
//
// The pictures (platform/window/earth_map.h) are read when the window opens and
// scaled once per size, at the screen's own pixels; a new minute only lights
// them anew. In the 2-colour look, or without pictures, the Earth is black and
// white, and without pictures a line says where they come from. The window grows
// in width and height, the map keeping its shape; the clock window keeps it
// through a WorldMapHost, which refreshes it at each minute and notes its place
// before a save.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clock/world_map.h"
#include "dialogs/clock_window_link.h"
#include "dialogs/framed_static.h"
#include "dialogs/grey_dlg_window.h"
#include "dialogs/world_view_window.h"
#include "platform/window/earth_map.h"
#include "platform/zones/gazetteer.h"

inline constexpr const char* kWorldMapTemplateName = "WorldMap";
inline constexpr int kMapHeaderId = 701;
inline constexpr int kMapPictureId = 702;
inline constexpr int kMapNearestId = 703;
inline constexpr int kMapUnplacedId = 704;
inline constexpr int kMapPicturesNoteId = 705;
// Add is IDOK (the default button), Close IDCANCEL.

class WorldMapHost;
class TWorldMap;

// The map control: paints the Earth and the marks, and hands clicks on.
class TMapPicture : public TSunkenStatic {
  public:
    TMapPicture(TWorldMap* map, int resourceId);

  private:
    void WMPaint(TMessage& msg);
    void WMLButtonDown(TMessage& msg);
    TWorldMap* map_;
};

class TWorldMap : public TGreyDlgWindow {
  public:
    TWorldMap(TWindowsObject* parent, WorldMapHost& host);
    ~TWorldMap() override;

    void SetupWindow() override;
    // Enter and the Add button: Add.
    void Ok(TMessage& msg) override;

    // The moment again (World View's plan, else the clock), the marks, the
    // header; the Earth lit anew when the minute shown moved.
    void Refresh();
    // Keeps the window's place in the map's state (WorldMap::SetPlace).
    void NotePlace();
    // Picks the point (x, y) of the map's client area, as a click there does.
    void PickAt(int x, int y);
    // Makes the city picked a location; a beep with none picked.
    void AddPicked();

    const MapMarks& Marks() const { return marks_; }
    // The instant shown, seconds since 1970-01-01 00:00 UTC.
    std::int64_t Moment() const { return moment_; }
    const std::optional<GazetteerCity>& Picked() const { return picked_; }
    const EarthMap& Earth() const { return earth_; }

    // The map control's paint: the Earth over `width` x `height`, the marks.
    void PaintMap(HDC dc, int width, int height);

  private:
    void WMSize(TMessage& msg);
    void WMTimer(TMessage& msg);
    void LayOut(int clientWidth, int clientHeight);
    SIZE SmallestClient() const;
    void Place();
    // The Earth lit for the moment shown, at the map control's size.
    void Relight();
    void ShowPicked();
    void SetTextIfChanged(int id, const std::string& text);
    // The map control's client size in window pixels.
    SIZE MapSize() const;

    WorldMapHost& host_;
    TMapPicture* picture_;
    EarthMap earth_;
    std::vector<std::uint8_t> levels_;
    MapMarks marks_;
    std::optional<HomePlace> home_;
    std::string homeZone_;
    bool homeRead_ = false;
    std::int64_t moment_ = 0;
    std::int64_t litMoment_ = -1;
    PcClockReading reading_{};
    LocalSettings local_{};
    std::optional<GazetteerCity> picked_;
    // Template layout in pixels, for growing.
    struct Placed {
        int id;
        RECT rect;
    };
    std::vector<Placed> layout_;
    SIZE templateClient_{0, 0};
};

// World Map as the clock window keeps it: the map's state, the clock window's
// link (the book, the list to refill after Add), World View (its pins and plan),
// and the one window open, if any.
class WorldMapHost {
  public:
    WorldMapHost(WorldMap& state, ClockWindowLink& link, WorldViewHost& worldView);
    // The open window goes first (it notes its place as it goes).
    ~WorldMapHost();
    WorldMapHost(const WorldMapHost&) = delete;
    WorldMapHost& operator=(const WorldMapHost&) = delete;

    // Opens the map as a child of `parent`, or brings the open one to the top.
    void Open(TWindowsObject* parent);
    TWorldMap* Opened() const { return open_; }
    // The open window's moment and marks again.
    void Refresh();
    // Before a save: the open window's place into the map's state.
    void NotePlace();

  private:
    friend class TWorldMap;
    WorldMap& state_;
    ClockWindowLink& link_;
    WorldViewHost& worldView_;
    TWorldMap* open_ = nullptr;
};
