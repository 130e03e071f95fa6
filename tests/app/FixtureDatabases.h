/*
 * Builds in memory the bytes of the three unit databases, written as quoted, comma-separated rows
 * ending in CR LF, so window tests can run on known data. The constructor fills the mech, vehicle
 * and aero arrays. WriteTo puts them in a folder under the fixed file names. Tests also call Write
 * alone to add other files to a folder. The result is 60 'Mech rows (five levels of twelve
 * 'Mechs), 6 vehicle rows and 9 fighter rows (three levels of three fighters).
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace ostravane::testing {

/// A small but complete set of database files: 'Mechs of every weight class and technology level, vehicles
/// of the common types and fighters of every class and technology key.
struct FixtureDatabases {
    // Contents of mechdata.dat, vehdata.dat and aerodata.dat, in that order.
    QByteArray mech;
    QByteArray vehicle;
    QByteArray aero;

    FixtureDatabases() {
        const char* const mechTechs[] = {"InnerSphere 3025", "InnerSphere 3050", "InnerSphere 3055",
                                         "Clan Front Line", "Clan Second Line"};
        struct Mech {
            const char* weightClass;
            const char* designation;
            const char* name;
            const char* combatValue;
            const char* tonnage;
        };
        // Three 'Mechs for each of the four weight classes.
        const Mech mechs[] = {
            {"Light", "LCT-1V", "Locust", "3.5", "20"},        {"Light", "WSP-1A", "Wasp", "4", "20"},
            {"Light", "JR7-D", "Jenner", "6.25", "35"},        {"Medium", "PXH-1", "Phoenix Hawk", "7", "45"},
            {"Medium", "SHD-2H", "Shadow Hawk", "7.5", "55"},  {"Medium", "GRF-1N", "Griffin", "7.5", "55"},
            {"Heavy", "RFL-3N", "Rifleman", "9", "60"},        {"Heavy", "WHM-6R", "Warhammer", "11", "70"},
            {"Heavy", "MAD-3R", "Marauder", "12", "75"},       {"Assault", "AWS-8Q", "Awesome", "14", "80"},
            {"Assault", "BLR-1G", "BattleMaster", "15", "85"}, {"Assault", "AS7-D", "Atlas", "17", "100"},
        };
        // Levels form the outer loop, so the file holds the twelve 'Mechs once per level, in this
        // order.
        for (const char* tech : mechTechs) {
            for (const Mech& m : mechs) {
                // The sixteen middle fields are all 4. toLatin1 turns the text into the bytes of
                // the file.
                mech += QStringLiteral(
                            "\"%1\",\"%2\",\"%3\",\"%4\",4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,\"%5\",\"%6\"\r\n")
                            .arg(QLatin1String(m.weightClass), QLatin1String(m.designation),
                                 QLatin1String(m.name), QLatin1String(m.combatValue), QLatin1String(tech),
                                 QLatin1String(m.tonnage))
                            .toLatin1();
            }
        }
        const char* const vehicles[] = {
            "\"Scorpion Light Tank\",\"25\",\"Tracked\",\"IS\"",
            "\"Vedette Medium Tank\",\"50\",\"Tracked\",\"IS\"",
            "\"Saladin Assault Hover Tank\",\"35\",\"Hover\",\"IS\"",
            "\"Savannah Master\",\"5\",\"Hover\",\"IS\"",
            "\"Galleon Light Tank\",\"30\",\"Wheeled\",\"IS\"",
            "\"Warrior Attack Helicopter\",\"21\",\"VTOL\",\"IS\"",
        };
        for (const char* v : vehicles) vehicle += QByteArray(v) + "\r\n";
        // The fighter file spells its levels "Inner Sphere 3025", with a space, and uses "CLAN",
        // unlike the 'Mech file.
        const char* const aeroTechs[] = {"Inner Sphere 3025", "Inner Sphere 3050", "CLAN"};
        const char* const fighters[][2] = {
            {"Sparrowhawk", "Light"}, {"Corsair", "Medium"}, {"Stuka", "Heavy"}};
        for (const char* tech : aeroTechs) {
            for (const auto& f : fighters) {
                aero += QStringLiteral("\"%1\",\"%2\",\"%3\"\r\n")
                            .arg(QLatin1String(f[0]), QLatin1String(f[1]), QLatin1String(tech))
                            .toLatin1();
            }
        }
    }

    /// Writes the three files into `folder`; returns false when one of them cannot be written.
    bool WriteTo(const QString& folder) const {
        // && stops at the first file that fails, so any later files are not written.
        return Write(folder, QStringLiteral("mechdata.dat"), mech) &&
               Write(folder, QStringLiteral("vehdata.dat"), vehicle) &&
               Write(folder, QStringLiteral("aerodata.dat"), aero);
    }

    static bool Write(const QString& folder, const QString& name, const QByteArray& bytes) {
        QFile file(QDir(folder).filePath(name));
        // A short write counts as a failure, just like a file that cannot be opened.
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
};

}  // namespace ostravane::testing
