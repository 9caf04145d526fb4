#pragma once
// The number of measures now lives with the measured values it counts.
#include "services/program_state.h"
