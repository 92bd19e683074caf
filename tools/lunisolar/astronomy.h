#pragma once
// The instants of new moons and of the Sun's apparent longitudes, from ELP2000-82B for the Moon
// and VSOP87 for the Sun (as libnova implements them), with ΔT from the Espenak–Meeus polynomials.

namespace lunisolar {

// Julian day of an instant in Universal Time.
using JulianDay = double;

// TT − UT in seconds for a decimal year (Espenak and Meeus, for 1860 to 2150), with their
// correction for the Moon's secular acceleration that ELP2000-82B assumes.
double DeltaTSeconds(double decimal_year);

// Geocentric apparent longitude of the Sun, degrees 0 <= λ < 360, referred to the true equinox
// of date.
double ApparentSolarLongitude(JulianDay ut);
// The Moon's apparent longitude minus the Sun's, degrees -180 < x <= 180.
double Elongation(JulianDay ut);

// The new moon nearest to a day: the instant the elongation passes 0.
JulianDay NewMoonNear(JulianDay ut);
// The instant nearest to a day at which the Sun's apparent longitude is the given multiple of
// 15 degrees.
JulianDay SolarLongitudeNear(JulianDay ut, double degrees);

}  // namespace lunisolar
