#pragma once
// TZ is the C library's one process-wide zone. The local zone reading reads it as
// the user set it; the zone data layer points it at one zone file for the length
// of a computation and puts it back. A ZoneSwitch does that: while it lives,
// localtime_r answers for `tzValue`; when it ends, TZ is as it was (set to the
// same text, or unset) and the C library has read it again.
//
// Single-threaded, like the rest of the C library's zone state: no other thread
// may read the time zone while a switch lives.

#include <string>

class ZoneSwitch {
  public:
    explicit ZoneSwitch(const std::string& tzValue);
    ~ZoneSwitch();
    // Points the C library at another zone while the switch lives; its end still
    // puts back TZ as it was before the switch.
    void To(const std::string& tzValue);
    ZoneSwitch(const ZoneSwitch&) = delete;
    ZoneSwitch& operator=(const ZoneSwitch&) = delete;

  private:
    bool hadTz_ = false;
    std::string oldTz_;
};
