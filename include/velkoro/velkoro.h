#pragma once
// Everything a program needs to embed the calendar control: the control itself, the services a
// host gives it, the objects its listings return and the dispatch registry that names every
// member and event. The calendar engine (holidays, rule specs, Rokuyou) comes with it and can be
// used on its own through its headers under dates/, holidays/ and rokuyou/.

#include "automation/registry.h"
#include "core/host_services.h"
#include "core/result_objects.h"
#include "core/velkoro.h"
