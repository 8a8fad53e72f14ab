// Every regular enemy family, for the stage scripts and the bosses that
// create them.
#pragma once

#include "enemies/bulleter.h"
#include "enemies/collector.h"
#include "enemies/es.h"
#include "enemies/ib.h"
#include "enemies/stbox.h"
#include "enemies/tballa.h"
#include "enemies/tballb.h"
#include "enemies/tballc.h"
#include "enemies/tballd.h"
