"""The roster CSV read back by Python's csv module, as a spreadsheet reads it: one header per run, every row
as wide as the header, quoted names that come back whole, and writing the rows again gives the same bytes."""

import csv
import io
import pathlib
import subprocess
import sys
import tempfile

cli = sys.argv[1]
shipped = sys.argv[2]

# Names that need quoting: a comma in one, quotes in the other (written bare in the database file).
MECHS = (
    '"Light","WSP-1A","Wasp, Mk II","4",4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,"InnerSphere 3025","20"\r\n'
    '"Medium","SHD-2H",Shadow "Kai" Hawk,"7",4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,"InnerSphere 3025","55"\r\n'
    '"Heavy","RFL-3N","Rifleman","9",4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,"InnerSphere 3025","60"\r\n'
    '"Assault","AS7-D","Atlas","17",4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,4,"InnerSphere 3025","100"\r\n'
)
HEADER = ["lance", "kind", "name", "designation", "weight_class", "tonnage", "experience", "damage",
          "combat_value", "battle_value", "point_value", "introduced"]


def run(args):
    done = subprocess.run([cli, "generate", "--quiet", "--format", "csv", *args], capture_output=True, check=True)
    return done.stdout


def check(data, rosters_of_units):
    text = data.decode("utf-8")
    rows = list(csv.reader(io.StringIO(text, newline="")))
    assert rows[0] == HEADER, rows[0]
    assert HEADER not in rows[1:], "the header is written once per run"
    for row in rows:
        assert len(row) == len(HEADER), row
    again = io.StringIO(newline="")
    csv.writer(again, lineterminator="\r\n").writerows(rows)
    assert again.getvalue() == text, "writing the rows read back gives other bytes"
    for row in rows[1:]:
        assert row[1] in ("mech", "vehicle", "aero"), row
        for number in (row[5], row[8], row[9], row[10], row[11]):
            assert number == "" or float(number) >= 0, row
    names = {row[2] for row in rows[1:]}
    rosters_of_units(names)
    return len(rows) - 1


with tempfile.TemporaryDirectory() as folder:
    pathlib.Path(folder, "mechdata.dat").write_bytes(MECHS.encode("latin-1"))
    quoted = run(["--type", "Battalion", "--faction", "The Draconis Combine", "--name", "X", "--damage",
                  "Heavy", "--tech", "InnerSphere 3025", "--seed", "1", "--count", "3", "--data", folder])
    assert b'"Wasp, Mk II"' in quoted and b'"Shadow ""Kai"" Hawk"' in quoted, quoted[:400]

    def both_names(names):
        assert {"Wasp, Mk II", 'Shadow "Kai" Hawk'} <= names, names

    check(quoted, both_names)

units = 0
for faction, tech in (("The Draconis Combine", "Any InnerSphere"), ("The Clan Wolf", "Any Clan"),
                      ("Random", "Any InnerSphere")):
    units += check(run(["--type", "Regimental Combat Team", "--faction", faction, "--name", "Ryu, \"Kai\"",
                        "--damage", "Average", "--tech", tech, "--seed", "7", "--count", "5", "--data", shipped,
                        "--year", "3050"]),
                   lambda names: None)
assert units > 100, units
print("ok:", units, "units of the shipped data read back")
