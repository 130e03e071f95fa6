/*
 * Rebuilds a roster from a recipe. It generates the roster from the recipe's selections and seed,
 * drawing from the owned collection only when the recipe names one, then replays the recipe's
 * re-rolls; any failure leaves roster empty and sets problem.
 */
#include "forcecode/Remake.h"

#include "generate/Generator.h"
#include "reroll/Reroll.h"
#include "reroll/RerollText.h"

namespace ostravane {

RemadeRoster RemakeRoster(const SharedDatabase& database, const ForceRecipe& recipe,
                          const std::shared_ptr<const OwnedShelf>& owned) {
    RemadeRoster made;
    if (!database) {
        made.problem = "no unit data is loaded";
        return made;
    }
    const bool drawsOwned = !recipe.owned.empty();
    if (drawsOwned && !owned) {
        made.problem = "this code draws owned miniatures only, and there is no collection to draw from";
        return made;
    }
    Roster roster = GenerateRoster(database, recipe.selections, recipe.seed, drawsOwned ? owned : nullptr);
    // Re-rolls are applied in the recorded order, each to the roster the earlier ones left; the
    // first that fails stops the remake.
    for (const RosterReroll& reroll : recipe.rerolls) {
        if (const std::optional<std::string> problem = ApplyReroll(roster, reroll)) {
            made.problem = "its re-roll " + RerollText(reroll) + " does not fit the roster: " + *problem;
            return made;
        }
    }
    // A differing data or collection fingerprint only sets a flag and the roster is still
    // returned; owned is non-null here whenever drawsOwned holds, because of the check above.
    made.otherData = recipe.dataFingerprint != database->fingerprint;
    made.otherCollection = drawsOwned && recipe.owned != owned->Fingerprint();
    made.roster = std::move(roster);
    return made;
}

}  // namespace ostravane
