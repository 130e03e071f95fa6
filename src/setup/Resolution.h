#pragma once

#include "dice/Dice.h"
#include "vocabulary/Lists.h"
#include "vocabulary/Selections.h"

namespace ostravane {

/// Resolves the faction and technology choices into `factionName`, `factionKind`, `nameKind`, `techLevel`
/// and, when the faction is drawn for "Random", `factionRolled` = 1.
void GetTechNStuff(const Selections& selections, const FactionNames& factionNames, Dice& dice,
                   GenerationState& state);

}  // namespace ostravane
