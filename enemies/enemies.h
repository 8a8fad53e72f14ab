// Every regular enemy family, for the stage scripts and the bosses that
// create them.
#pragma once

#include "enemies/allb.h"
#include "enemies/bulleter.h"
#include "enemies/ccone.h"
#include "enemies/cctwo.h"
#include "enemies/collector.h"
#include "enemies/coloured_machines.h"
#include "enemies/es.h"
#include "enemies/frunner.h"
#include "enemies/ib.h"
#include "enemies/lsa.h"
#include "enemies/stbox.h"
#include "enemies/tballa.h"
#include "enemies/tballb.h"
#include "enemies/tballc.h"
#include "enemies/tballd.h"
#include "enemies/tdetecter.h"
#include "enemies/turning_machines.h"
#include "enemies/ubs.h"
