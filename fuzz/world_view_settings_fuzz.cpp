// Any text as ORBIS.INI, read for World View's [WorldView] section. Properties:
// nothing crashes, hangs or leaks; at most 24 pins, each with a name and no
// two alike; what a saving close writes of the section (applied to the text as
// the settings save applies its writes) reads back as the same pins and place
// for a text of no NUL byte, with a Count that reads; pins read without a
// readable Count are told, every one;
// dropping the pins of a list keeps only pins whose location the list has.
//
// Input: the file's text.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "clock/settings.h"
#include "clock/world_view.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_scratch.h"
#include "locations/builtin_locations.h"
#include "platform/core/profile.h"
#include "platform/core/profile_text.h"

namespace {

std::string g_path;

void WriteSettingsFile(const std::string& text) {
    std::ofstream out(g_path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool SamePins(const WorldView& a, const WorldView& b) {
    if (a.Pins().size() != b.Pins().size())
        return false;
    for (std::size_t i = 0; i < a.Pins().size(); ++i)
        if (a.Pins()[i].name != b.Pins()[i].name || a.Pins()[i].region != b.Pins()[i].region)
            return false;
    const WorldViewPlace &p = a.Place(), &q = b.Place();
    return p.saved == q.saved &&
           (!p.saved || (p.left == q.left && p.top == q.top && p.height == q.height));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string dir = FuzzScratchDir("world_view_settings");
    setenv("HORALUX_WINDIR", dir.c_str(), 1);
    g_path = ProfilePath(kSettingsFileName);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    WriteSettingsFile(text);
    WorldView read;
    read.ReadSettings();
    FUZZ_CHECK(read.Pins().size() <= static_cast<std::size_t>(kMaxWorldPins));
    FUZZ_CHECK(read.Dropped() >= 0);
    // Pins read without a Count are told, all of them.
    FUZZ_CHECK(!read.UnreadableCount() || read.PinsFound() == static_cast<int>(read.Pins().size()));
    for (std::size_t i = 0; i < read.Pins().size(); ++i) {
        FUZZ_CHECK(!read.Pins()[i].name.empty());
        // No two alike: each is found at its own place.
        FUZZ_CHECK(read.Find(read.Pins()[i].name, read.Pins()[i].region) == static_cast<int>(i));
    }

    // The writes of a save, applied as the settings save applies them; a write
    // it would refuse leaves the file to be refused whole, and so unchanged.
    std::vector<ProfileKeyWrite> writes;
    read.AppendWrites(writes);
    std::string saved = text;
    for (const ProfileKeyWrite& w : writes) {
        if (!ProfileWritable(w.section, w.key, w.value.value_or(""))) {
            saved = text;
            break;
        }
        saved = w.value ? ProfileUpdate(saved, w.section, w.key, *w.value)
                        : ProfileRemoveKey(saved, w.section, w.key);
    }
    // A value holding a NUL byte is cut there by the profile's C strings after
    // its blanks were trimmed: only a text of no NUL byte reads back the same.
    if (saved != text && text.find('\0') == std::string::npos) {
        WriteSettingsFile(saved);
        WorldView back;
        back.ReadSettings();
        FUZZ_CHECK(SamePins(back, read));
        FUZZ_CHECK(back.Dropped() == 0);
        FUZZ_CHECK(!back.UnreadableCount() || back.Pins().empty());
    }

    static const std::unique_ptr<TLocationCollection> list = MakeBuiltinLocations();
    WorldView kept = read;
    kept.DropMissing(*list);
    FUZZ_CHECK(kept.Pins().size() + static_cast<std::size_t>(kept.Dropped() - read.Dropped()) ==
               read.Pins().size());
    for (const WorldPin& pin : kept.Pins())
        FUZZ_CHECK(PinnedLocation(*list, pin) >= 0);
    return 0;
}
