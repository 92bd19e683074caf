#include "astronomy.h"

#include <libnova/earth.h>
#include <libnova/lunar.h>
#include <libnova/nutation.h>
#include <libnova/solar.h>

#include <cmath>

namespace lunisolar {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kJ2000 = 2451545.0;
constexpr double kDaysPerCentury = 36525.0;
constexpr double kArcsec = 1.0 / 3600.0;
constexpr double kLightKmPerDay = 299792.458 * 86400.0;
// Mean motions in degrees a day, for the steps of the searches.
constexpr double kSunRate = 0.985647;
constexpr double kMoonRate = 13.176358;
constexpr double kSynodicRate = kMoonRate - kSunRate;
// One hundredth of a second: the searches stop once a step is smaller.
constexpr double kTolerance = 0.01 / 86400.0;

double Rad(double degrees) { return degrees * kPi / 180.0; }
double Deg(double radians) { return radians * 180.0 / kPi; }
double Normalize360(double degrees) {
  double x = std::fmod(degrees, 360.0);
  return x < 0 ? x + 360.0 : x;
}
double Normalize180(double degrees) {
  double x = Normalize360(degrees);
  return x > 180.0 ? x - 360.0 : x;
}

double DecimalYear(JulianDay jd) { return 2000.0 + (jd - 2451544.5) / 365.2425; }
JulianDay Ephemeris(JulianDay ut) { return ut + DeltaTSeconds(DecimalYear(ut)) / 86400.0; }

struct Ecliptic {
  double longitude;  // degrees
  double latitude;
};

// libnova gives both bodies on the ecliptic and equinox of J2000; the rigorous ecliptic
// precession (Meeus, Astronomical Algorithms, 21.5 and 21.6) brings them to those of date.
Ecliptic PrecessFromJ2000(Ecliptic j2000, JulianDay tt) {
  const double t = (tt - kJ2000) / kDaysPerCentury;
  const double eta = Rad((47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * kArcsec);
  const double pi = Rad(174.876384 + (-869.8089 * t + 0.03536 * t * t) * kArcsec);
  const double p = Rad((5029.0966 * t + 1.11113 * t * t - 0.000006 * t * t * t) * kArcsec);
  const double lon = Rad(j2000.longitude);
  const double lat = Rad(j2000.latitude);
  const double a = std::cos(eta) * std::cos(lat) * std::sin(pi - lon) - std::sin(eta) * std::sin(lat);
  const double b = std::cos(lat) * std::cos(pi - lon);
  const double c = std::cos(eta) * std::sin(lat) + std::sin(eta) * std::cos(lat) * std::sin(pi - lon);
  return {Normalize360(Deg(p + pi - std::atan2(a, b))), Deg(std::asin(c))};
}

// Geometric longitude of the Sun of date, corrected to the FK5 system, and its distance in AU.
Ecliptic SolarOfDate(JulianDay tt, double& distance) {
  ln_helio_posn sun;
  ln_get_solar_geom_coords(tt, &sun);
  distance = sun.R;
  Ecliptic of_date = PrecessFromJ2000({sun.L, sun.B}, tt);
  of_date.longitude -= 0.09033 * kArcsec;
  return of_date;
}

// Longitude of the Moon of date as seen now: where it was a light-time ago.
double LunarLongitudeOfDate(JulianDay tt) {
  ln_lnlat_posn moon;
  ln_get_lunar_ecl_coords(tt, &moon, 0);
  const double light_time = ln_get_lunar_earth_dist(tt) / kLightKmPerDay;
  return PrecessFromJ2000({moon.lng, moon.lat}, tt).longitude - kMoonRate * light_time;
}

double Nutation(JulianDay tt) {
  ln_nutation nutation;
  ln_get_nutation(tt, &nutation);
  return nutation.longitude;
}

}  // namespace

double DeltaTSeconds(double y) {
  double dt;
  if (y < 1900) {
    double t = y - 1860;
    dt = 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * std::pow(t, 3) -
         0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
  } else if (y < 1920) {
    double t = y - 1900;
    dt = -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * std::pow(t, 3) -
         0.000197 * std::pow(t, 4);
  } else if (y < 1941) {
    double t = y - 1920;
    dt = 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * std::pow(t, 3);
  } else if (y < 1961) {
    double t = y - 1950;
    dt = 29.07 + 0.407 * t - t * t / 233 + std::pow(t, 3) / 2547;
  } else if (y < 1986) {
    double t = y - 1975;
    dt = 45.45 + 1.067 * t - t * t / 260 - std::pow(t, 3) / 718;
  } else if (y < 2005) {
    double t = y - 2000;
    dt = 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * std::pow(t, 3) +
         0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
  } else if (y < 2050) {
    double t = y - 2000;
    dt = 62.92 + 0.32217 * t + 0.005589 * t * t;
  } else {
    double u = (y - 1820) / 100;
    dt = -20 + 32 * u * u - 0.5628 * (2150 - y);
  }
  return dt - 0.000012932 * (y - 1955) * (y - 1955);
}

double ApparentSolarLongitude(JulianDay ut) {
  const JulianDay tt = Ephemeris(ut);
  double distance = 1;
  const Ecliptic sun = SolarOfDate(tt, distance);
  return Normalize360(sun.longitude + Nutation(tt) - 20.4898 * kArcsec / distance);
}

double Elongation(JulianDay ut) {
  const JulianDay tt = Ephemeris(ut);
  double distance = 1;
  const Ecliptic sun = SolarOfDate(tt, distance);
  // Nutation moves both longitudes alike and drops out.
  return Normalize180(LunarLongitudeOfDate(tt) - (sun.longitude - 20.4898 * kArcsec / distance));
}

namespace {

// Secant steps on f from a start one rate-step apart; f changes at about rate degrees a day.
template <typename F>
JulianDay Root(F f, JulianDay start, double rate) {
  JulianDay t0 = start;
  double f0 = f(t0);
  JulianDay t1 = t0 - f0 / rate;
  for (int i = 0; i < 30; ++i) {
    double f1 = f(t1);
    if (f1 == f0) break;
    JulianDay t2 = t1 - f1 * (t1 - t0) / (f1 - f0);
    t0 = t1;
    f0 = f1;
    t1 = t2;
    if (std::fabs(t1 - t0) < kTolerance) break;
  }
  return t1;
}

}  // namespace

JulianDay NewMoonNear(JulianDay ut) { return Root(Elongation, ut, kSynodicRate); }

JulianDay SolarLongitudeNear(JulianDay ut, double degrees) {
  return Root([degrees](JulianDay t) { return Normalize180(ApparentSolarLongitude(t) - degrees); },
              ut, kSunRate);
}

}  // namespace lunisolar
