#!/usr/bin/env python3
"""Lists 'Mech availability ratings above 0 for factions that never fielded the variant.

Reads databases/mechdata.dat, the MUL ids in databases/facts.csv and a Master Unit List faction/era table in JSON
({"factionEras": {"<faction>:<era>": ["<MUL id>", ...]}}, as in g3rg/bttools
packages/frontend/src/data/mul_mech_era_faction.json), and prints every rating above 0 whose faction column has no
listed faction fielding that MUL id in the eras of the record's technology level. Exits 1 when it prints anything.

    mul-availability.py MUL_JSON [DATABASE_FOLDER]
"""
import csv
import json
import sys
from pathlib import Path

COLUMNS = ["FC", "DC", "MA", "CC", "SI", "RR", "TC", "MC", "OA", "CS", "WC", "JF", "SJ", "GB", "SV", "NC"]
IS_GENERAL = ["Inner Sphere General"]
CLAN_GENERAL = ["IS Clan General", "HW Clan General"]
# The MUL factions behind each availability column; the "General" lists hold designs every faction of a side uses.
FACTIONS = {
    "FC": ["Federated Suns", "Lyran Commonwealth", "Federated Commonwealth", "Lyran Alliance"] + IS_GENERAL,
    "DC": ["Draconis Combine"] + IS_GENERAL,
    "MA": ["Free Worlds League"] + IS_GENERAL,
    "CC": ["Capellan Confederation"] + IS_GENERAL,
    "SI": ["St. Ives Compact", "Capellan Confederation"] + IS_GENERAL,
    "RR": ["Free Rasalhague Republic", "Draconis Combine", "Lyran Commonwealth"] + IS_GENERAL,
    "TC": ["Taurian Concordat", "Periphery General", "Pirates", "Mercenary", "Wolf's Dragoons", "Kell Hounds"],
    "MC": ["Magistracy of Canopus", "Periphery General"],
    "OA": ["Outworlds Alliance", "Periphery General"],
    "CS": ["ComStar"],
    "WC": ["Clan Wolf", "Clan Diamond Shark", "Clan Sea Fox", "Clan Hell's Horses", "Clan Coyote", "Clan Widowmaker",
           "Clan Fire Mandrill", "Clan Burrock", "Clan Snow Raven", "Clan Star Adder", "Clan Mongoose",
           "Clan Ice Hellion", "Clan Cloud Cobra", "Clan Wolverine", "Clan Blood Spirit", "Clan Goliath Scorpion",
           "Clan Stone Lion"] + CLAN_GENERAL,
    "JF": ["Clan Jade Falcon"] + CLAN_GENERAL,
    "SJ": ["Clan Smoke Jaguar"] + CLAN_GENERAL,
    "GB": ["Clan Ghost Bear"] + CLAN_GENERAL,
    "SV": ["Clan Steel Viper"] + CLAN_GENERAL,
    "NC": ["Clan Nova Cat"] + CLAN_GENERAL,
}
ERAS = {
    "INNERSPHERE 3025": ["Late Succession War - LosTech", "Late Succession War - Renaissance"],
    "INNERSPHERE 3050": ["Clan Invasion"],
    "INNERSPHERE 3055": ["Clan Invasion"],
    "CLAN FRONT LINE": ["Clan Invasion"],
    "CLAN SECOND LINE": ["Clan Invasion", "Late Succession War - Renaissance"],
}


def records(path):
    text = path.read_bytes().decode("utf-8")
    return [row for row in csv.reader(line for line in text.split("\r\n") if line)]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    lists = {key: set(ids) for key, ids in json.loads(Path(sys.argv[1]).read_text())["factionEras"].items()}
    folder = Path(sys.argv[2] if len(sys.argv) > 2 else "databases")
    with open(folder / "facts.csv", encoding="utf-8") as f:
        mul = {(r["name"], r["designation"]): r.get("mul_id", "") for r in csv.DictReader(f)
               if r["file"] == "mechdata.dat"}
    found = 0
    for number, f in enumerate(records(folder / "mechdata.dat"), 1):
        name, designation, tech = f[2], f[1], f[20].upper()
        mul_id = mul.get((name, designation), "")
        if not mul_id or tech not in ERAS:
            print(f"mechdata.dat:{number}: {name} {designation}: no MUL id or unknown technology")
            found += 1
            continue
        for column, rating in zip(COLUMNS, f[4:20]):
            if int(rating) == 0:
                continue
            if not any(mul_id in lists.get(f"{faction}:{era}", ()) for faction in FACTIONS[column]
                       for era in ERAS[tech]):
                print(f"mechdata.dat:{number}: {name} {designation}: {column} rated {rating}, not fielded")
                found += 1
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
