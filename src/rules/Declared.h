#pragma once

#include "rules/Rule.h"

namespace ostravane {

// Each rule of generation, defined in a source file of its own; AllRules lists them.
const Rule& YearRule();
const Rule& WeightRule();

}  // namespace ostravane
