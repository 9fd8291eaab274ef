#!/usr/bin/env python3
"""The almanac that the sun's times are measured against: PyEphem (Debian's
python3-ephem), an implementation of its own (libastro), independent of libnova.

For every place of the table and every day of the years asked for, prints the
day's crossings of two altitudes of the sun: the rise before the day's noon (the
sun's culmination nearest the middle of the day) and the set after it, as PyEphem's
own rising and setting searches find them; each day is the place's civil day at
its standard offset (local midnight to midnight):

  sun    the upper limb at the horizon with 34' of refraction (sunrise, sunset)
  civil  the centre 6 degrees below the horizon (civil dawn, dusk)

Lines, tab-separated:
  place  NAME  LATITUDE  LONGITUDE  OFFSET_SECONDS
  day    NAME  YYYY-MM-DD  START_UTC  END_UTC  KIND  STATE  RISES  SETS  LOW  HIGH
  subsolar  UTC  LATITUDE  LONGITUDE
where STATE is "X" (rises or sets), "U" (up all day) or "D" (down all day), RISES and
SETS are UTC seconds or "-", and LOW and HIGH the lowest and highest of the
sun's height above the crossing altitude at its culminations, in degrees (the
margin by which a polar day or night is one); a subsolar line gives the point where the
sun stands at the zenith at that instant (apparent place, apparent sidereal time),
every 5 hours 13 minutes of the years.

Usage: sun_almanac.py [FIRST_YEAR LAST_YEAR]   (default 2027 2040)
Exit status 2 when PyEphem is not installed."""

import calendar
import datetime
import math
import multiprocessing
import sys

try:
    import ephem
except ImportError:
    sys.stderr.write("sun_almanac.py: PyEphem is not installed (Debian: python3-ephem)\n")
    sys.exit(2)

# name, latitude, longitude (degrees, north and east positive), standard offset (hours)
PLACES = [
    ("Quito", -0.1807, -78.4678, -5),
    ("Singapore", 1.2897, 103.8501, 8),
    ("Kiritimati", 1.8721, -157.4278, 14),
    ("Apia", -13.8333, -171.7667, 13),
    ("Havana", 23.1136, -82.3666, -5),
    ("Rio de Janeiro", -22.9068, -43.1729, -3),
    ("Sydney", -33.8688, 151.2093, 10),
    ("New York", 40.7128, -74.0060, -5),
    ("Berlin", 52.5200, 13.4050, 1),
    ("Ushuaia", -54.8019, -68.3030, -3),
    ("Helsinki", 60.1699, 24.9384, 2),
    ("Anchorage", 61.2181, -149.9003, -9),
    ("Reykjavik", 64.1466, -21.9426, 0),
    ("Arctic Circle", 66.0, 25.72, 2),
    ("Tromso", 69.6492, 18.9553, 1),
    ("Longyearbyen", 78.2232, 15.6267, 1),
    ("McMurdo", -77.8419, 166.6863, 12),
]

EPOCH = datetime.datetime(1970, 1, 1)
KINDS = (("sun", "-0:34", False), ("civil", "-6", True))


def to_utc_seconds(date):
    return round((ephem.Date(date).datetime() - EPOCH).total_seconds())


def to_ephem(seconds):
    return ephem.Date(EPOCH + datetime.timedelta(seconds=seconds))


def altitude_margin(observer, sun, when, use_center):
    """The altitude above the crossing altitude at `when`, in degrees."""
    observer.date = when
    sun.compute(observer)
    alt = sun.alt + (0 if use_center else sun.radius)
    return math.degrees(alt - observer.horizon)


def solar_day(observer, sun, start, end, use_center):
    """The day's rise before its noon and set after it, as PyEphem finds them from
    the sun's culminations: (state, rises, sets, margins)."""
    middle = to_ephem(start + (end - start) // 2)
    after, before = observer.next_transit(sun, start=middle), observer.previous_transit(sun, start=middle)
    noon = after if abs(after - middle) < abs(middle - before) else before
    low_before = observer.previous_antitransit(sun, start=noon)
    low_after = observer.next_antitransit(sun, start=noon)
    margins = [altitude_margin(observer, sun, t, use_center) for t in (low_before, noon, low_after)]
    if margins[1] <= 0:
        return "D", [], [], margins
    rises, sets = [], []
    if margins[0] <= 0:
        rises.append(to_utc_seconds(observer.previous_rising(sun, start=noon, use_center=use_center)))
    if margins[2] <= 0:
        sets.append(to_utc_seconds(observer.next_setting(sun, start=noon, use_center=use_center)))
    return ("X" if rises or sets else "U"), rises, sets, margins


def place_days(args):
    name, lat, lon, offset, first, last = args
    observer = ephem.Observer()
    observer.lat = str(lat)
    observer.lon = str(lon)
    observer.elevation = 0
    observer.pressure = 0
    sun = ephem.Sun()
    lines = []
    day = datetime.date(first, 1, 1)
    while day.year <= last:
        start = calendar.timegm(day.timetuple()) - offset * 3600
        end = start + 86400
        for kind, horizon, use_center in KINDS:
            observer.horizon = horizon
            state, rises, sets, margins = solar_day(observer, sun, start, end, use_center)
            lines.append("\t".join([
                "day", name, day.isoformat(), str(start), str(end), kind, state,
                ",".join(map(str, rises)) or "-", ",".join(map(str, sets)) or "-",
                "%.4f" % min(margins), "%.4f" % max(margins)]))
        day += datetime.timedelta(days=1)
    return lines


def subsolar_points(first, last):
    greenwich = ephem.Observer()
    greenwich.lon = "0"
    greenwich.lat = "0"
    sun = ephem.Sun()
    t = calendar.timegm((first, 1, 1, 0, 0, 0))
    end = calendar.timegm((last + 1, 1, 1, 0, 0, 0))
    lines = []
    while t < end:
        greenwich.date = to_ephem(t)
        sun.compute(greenwich.date)
        longitude = math.degrees(sun.ra - greenwich.sidereal_time())
        longitude = (longitude + 180) % 360 - 180
        lines.append("subsolar\t%d\t%.6f\t%.6f" % (t, math.degrees(sun.dec), longitude))
        t += 5 * 3600 + 13 * 60
    return lines


def main():
    first, last = (int(sys.argv[1]), int(sys.argv[2])) if len(sys.argv) == 3 else (2027, 2040)
    for name, lat, lon, offset in PLACES:
        print("\t".join(["place", name, repr(lat), repr(lon), str(offset * 3600)]))
    jobs = [(name, lat, lon, offset, first, last) for name, lat, lon, offset in PLACES]
    with multiprocessing.Pool() as pool:
        for lines in pool.imap(place_days, jobs):
            print("\n".join(lines))
    print("\n".join(subsolar_points(first, last)))
    sys.stdout.flush()


if __name__ == "__main__":
    main()
