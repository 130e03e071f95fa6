/*
 * Builds the text and details of the warning shown after loading, from whether the shipped
 * databases were found and which problems were met. The text opens with the not-found notice and
 * then describes up to kProblemsInMessage problems inline. Past that, it gives a count and the
 * first ten, and the details take up to kProblemsInDetails problems plus a count of the rest.
 */
#include "app/StartupWarning.h"

namespace ostravane {

StartupWarning MakeStartupWarning(const DataFolders& folders, const std::vector<Problem>& problems) {
    StartupWarning warning;
    if (!folders.shipped) {
        warning.text = QString::fromStdString(NotFoundMessage(folders)) +
                       QStringLiteral("\n\nThe program goes on without them.\n");
    }
    // With no problems, the details stay empty and the text holds only the folder notice, if there
    // is one.
    if (problems.empty()) return warning;
    warning.text += QStringLiteral(
        "Some of the unit databases could not be read completely. The program goes on with the units that "
        "were "
        "read.\n");
    const auto count = [](std::size_t n) { return QString::number(static_cast<qulonglong>(n)); };
    if (problems.size() <= kProblemsInMessage) {
        warning.text +=
            QStringLiteral("\n") + QString::fromStdString(DescribeFirst(problems, kProblemsInMessage));
        return warning;
    }
    // With 25 problems, the text says "25 problems were found; the first 10:", and the details
    // describe all 25.
    warning.text += QStringLiteral("\n%1 problems were found; the first %2:\n")
                        .arg(count(problems.size()), count(kProblemsInMessage)) +
                    QString::fromStdString(DescribeFirst(problems, kProblemsInMessage)) +
                    QStringLiteral("\n\nShow Details lists more; ostravane-cli check-data lists them all.");
    warning.details = QString::fromStdString(DescribeFirst(problems, kProblemsInDetails));
    // With 1500 problems, the details describe 1000 and end with "… and 500 more".
    if (problems.size() > kProblemsInDetails) {
        warning.details += QStringLiteral("\n\u2026 and %1 more; ostravane-cli check-data lists them all.")
                               .arg(count(problems.size() - kProblemsInDetails));
    }
    return warning;
}

}  // namespace ostravane
