// The [WorldView] section of ORBIS.INI: the pins and World View's place.
#include <optional>
#include <string>
#include <vector>

#include "clock/settings.h"
#include "clock/world_view.h"
#include "platform/core/profile.h"

namespace {

// What a key that is not there reads as: no value holds a line feed.
constexpr const char* kNoValue = "\n";

std::string PinKey(int i) {
    return "Pin" + std::to_string(i);
}

std::string ReadText(const char* key, const char* defaultValue) {
    char text[160];
    GetPrivateProfileString(kWorldViewSection, key, defaultValue, text, sizeof text,
                            kSettingsFileName);
    return text;
}

ProfileKeyWrite TextWrite(const std::string& key, std::optional<std::string> value) {
    return {kWorldViewSection, key, std::move(value)};
}

} // namespace

void WorldView::ReadSettings() {
    pins_.clear();
    dropped_ = 0;
    unreadableCount_.reset();
    pinsFound_ = 0;
    const auto readPin = [this](const std::string& value) {
        const std::size_t tab = value.find('\t');
        // A pin without a name names no location: it is dropped as one whose
        // location is gone. One without a tab is of a location without a region,
        // written "name<TAB>" and read back with the tab trimmed off the value.
        if (tab == 0 || value.empty() ||
            Add(value.substr(0, tab),
                tab == std::string::npos ? std::string() : value.substr(tab + 1)) !=
                PinResult::Pinned)
            ++dropped_;
    };
    // No Count, no pins: a save writes no section over the Pin lines then, and a
    // start pays for no look-up of them.
    const std::string countText = ReadText("Count", kNoValue);
    const int count = countText == kNoValue
                          ? 0
                          : GetPrivateProfileInt(kWorldViewSection, "Count", -1, kSettingsFileName);
    if (count >= 0 && count <= kMaxWorldPins) {
        for (int i = 1; i <= count; ++i)
            readPin(ReadText(PinKey(i).c_str(), ""));
    } else {
        // A Count that cannot be read: the Pin lines that are there are the pins,
        // and a save writes them with their count instead of Count=0 over them.
        for (int i = 1; i <= kMaxWorldPins; ++i)
            if (const std::string value = ReadText(PinKey(i).c_str(), kNoValue); value != kNoValue)
                readPin(value);
        if (!pins_.empty()) {
            unreadableCount_ = countText;
            pinsFound_ = static_cast<int>(pins_.size());
        }
    }
    place_ = {};
    place_.height = GetPrivateProfileInt(kWorldViewSection, "Height", 0, kSettingsFileName);
    place_.left = GetPrivateProfileInt(kWorldViewSection, "Left", 0, kSettingsFileName);
    place_.top = GetPrivateProfileInt(kWorldViewSection, "Top", 0, kSettingsFileName);
    place_.saved = place_.height > 0;
}

void WorldView::AppendWrites(std::vector<ProfileKeyWrite>& writes) const {
    // A user who never pinned a place nor opened World View finds the file as the
    // clock alone writes it.
    if (pins_.empty() && !place_.saved && ReadText("Count", "").empty())
        return;
    const int count = static_cast<int>(pins_.size());
    writes.push_back(TextWrite("Count", std::to_string(count)));
    for (int i = 1; i <= count; ++i)
        writes.push_back(TextWrite(PinKey(i), pins_[i - 1].name + "\t" + pins_[i - 1].region));
    // Pins past Count are read by no one: their keys go.
    for (int i = count + 1; i <= kMaxWorldPins; ++i)
        writes.push_back(TextWrite(PinKey(i), std::nullopt));
    if (place_.saved) {
        writes.push_back(TextWrite("Left", std::to_string(place_.left)));
        writes.push_back(TextWrite("Top", std::to_string(place_.top)));
        writes.push_back(TextWrite("Height", std::to_string(place_.height)));
    }
}
