// The whole enemy-shot family, for the enemies, bosses and stages that fire.
//
// Every shot takes its picture by name (assets/bullets.h) and its spawn
// position as two 16-bit values (world/spawn.h). Hand every new shot to the
// pool with addShot (shots/shot_support.h). Aimed shots are made through
// their create() factories, which return null for a shot with no direction
// (spawned exactly on its target). The shapes enemies and bosses fire (rings,
// fans, sprays, aimed bursts) are in shots/patterns.h.
#pragma once

#include "shots/emshot.h"
#include "shots/emshot_accel.h"
#include "shots/emshot_aimed.h"
#include "shots/emshot_free.h"
#include "shots/emshot_jitter.h"
#include "shots/emshot_mdiops.h"
#include "shots/emshot_orbit.h"
#include "shots/emshot_random_speed.h"
#include "shots/emshot_reverse.h"
#include "shots/emshot_two_group.h"
#include "shots/emshot_wave.h"
#include "shots/shot_support.h"
