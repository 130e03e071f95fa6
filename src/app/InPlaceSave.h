#pragma once

#include <QString>
#include <filesystem>

#include "app/UiServices.h"
#include "fileio/DurableWrite.h"

namespace ostravane {

/// Runs `write` (a save taking WriteOptions, returning a problem that may allow writing in place) and, when
/// only the folder refused it, asks whether to write `file` in place and runs it again if so.
template <typename Write>
auto SaveAskingForInPlace(UiServices& ui, QWidget* parent, const QString& title,
                          const std::filesystem::path& file, Write write) {
    auto problem = write(WriteOptions{});
    if (!problem || !problem->inPlacePossible) return problem;
    const UiServices::Answer inPlace =
        ui.ask(parent, title, QString::fromStdString(InPlaceQuestion(file)), UiServices::Buttons::YesNo,
               UiServices::Icon::Warning, UiServices::Answer::No);
    if (inPlace != UiServices::Answer::Yes) return problem;
    return write(WriteOptions{.inPlaceWhenFolderLocked = true});
}

}  // namespace ostravane
