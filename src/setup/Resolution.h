#pragma once

#include "app/Lists.h"
#include "app/MainFormState.h"
#include "generate/Dice.h"

namespace ostravane {

/// Resolves the faction and technology choices into `factionName`, `factionKind`, `nameKind`, `techLevel`
/// and, when the faction is drawn for "Random", `factionRolled` = 1.
void GetTechNStuff(const Selections& selections, const FactionNames& factionNames, Dice& dice,
                   MainFormState& state);

}  // namespace ostravane
