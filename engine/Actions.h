#pragma once

// Every timed action in one include.
#include "engine/Action.h"
#include "engine/ActionInstant.h"
#include "engine/CompositeActions.h"
#include "engine/IntervalActions.h"
