#pragma once
// The names that the time zone database keeps for zones under another name
// (its links: "Asia/Calcutta" for Asia/Kolkata, "Europe/Kiev" for Europe/Kyiv),
// from the source text of the data that tzdata installs beside the compiled
// files (tzdata.zi): a line "L TARGET NAME" or "Link TARGET NAME" makes NAME a
// link to TARGET. Other lines are the zones and rules, and are left alone.

#include <map>
#include <string>
#include <string_view>

class ZoneAliases {
  public:
    // The links of a tzdata.zi text.
    static ZoneAliases Parse(std::string_view text);

    // The zone `name` names after every link (a link to a link is followed,
    // a loop is not); `name` itself where it is no link.
    std::string Resolve(std::string_view name) const;
    bool IsLink(std::string_view name) const { return links_.find(name) != links_.end(); }
    std::size_t Count() const { return links_.size(); }

  private:
    std::map<std::string, std::string, std::less<>> links_;
};

// The links of the zone data under `directory` (its tzdata.zi); none where the
// file is missing or cannot be read.
ZoneAliases ReadZoneAliases(const std::string& directory);
