// The whole enemy-shot family, for the enemies, bosses and stages that fire.
//
// Hand every new shot to the pool with addShot (shots/shot_support.h): an
// aimed shot with no direction (spawned exactly on its target) is then not
// created. The aimed classes also offer create() factories that return null
// in that case.
#pragma once

#include "shots/emshot.h"
#include "shots/emshot_accel.h"
#include "shots/emshot_aimed.h"
#include "shots/emshot_free.h"
#include "shots/emshot_jitter.h"
#include "shots/emshot_orbit.h"
#include "shots/emshot_random_speed.h"
#include "shots/emshot_reverse.h"
#include "shots/emshot_two_group.h"
#include "shots/emshot_wave.h"
#include "shots/shot_support.h"
