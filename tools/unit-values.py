#!/usr/bin/env python3
"""Fills the value columns of databases/facts.csv and writes databases/infantry.csv from published sources.

Every value is read from a source, never computed; where a source gives none, the value stays empty and the note
column says so. The sources are git snapshots (fetched beforehand, e.g. as bare git directories):

  --digest        scottboehmer/megamek-unit-digest: branch main at DIGEST_MD (units/*/*.md: 'Mechs, vehicles)
                  and branch web at DIGEST_WEB (units/*/*.htm: fighters, support vehicles, infantry)
  --forcebuilder  arthurljones/forcebuilder at FORCEBUILDER (app/src/main/assets/all-meks.json: Alpha Strike PV,
                  exported from MegaMekLab, with MegaMek's chassis and model of each unit)
  --megamek       Akjosch/megamek at MEGAMEK (megamek/data/mechfiles: the infantry platoon and Elemental files)

Records are matched to the digest's pages by MUL id ('Mechs, whose ids the fact table holds) or by MegaMek's name
(chassis and model; "(Standard)" is the unnamed base model, and "(Standard X)" was renamed "(X)" since the 2021
snapshot the fact table names), and every match must agree on tonnage (years of introduction that MegaMek revised
since are listed on standard error). The MUL id of the page then finds the point value. Columns written: bv,
bv_source, mul_id and note for vehicles and fighters (the 'Mech rows keep theirs and are checked against the
digest); pv, pv_source, weight_class and weight_class_source for every row. infantry.csv maps each infantry and
Elemental line the generator writes to MegaMek units.

    unit-values.py --digest D --forcebuilder F --megamek M [--databases databases] [--check]

--check writes nothing and exits 1 when either table differs from what the sources give.
"""
import argparse
import csv
import html
import io
import json
import re
import subprocess
import sys
import tarfile
from pathlib import Path

DIGEST = "scottboehmer/megamek-unit-digest"
DIGEST_MD = "5e6c3df382592e97bcd48de5920a7b9145714e3d"
DIGEST_WEB = "b6d1162916310376b0798b153f0e8ed60da3dd2b"
FORCEBUILDER = "985a8c85c04fe46c8d6f5a7bb9c5b05a820845d3"
FORCEBUILDER_FILE = "app/src/main/assets/all-meks.json"
MEGAMEK = "f0b2b01f5d69cc70df0d04b1171621f741ce5b82"
# Read by hand (the repository is too large to fetch): MegaMek's current file of the Elemental Point, which names
# it "Elemental Battle Armor" "[Laser](Sqd5)" with MUL id 8497 and a Trooper Count of 5.
ELEMENTAL_FILE = ("MegaMek/megamek@abbfe3ac4b7f:megamek/testresources/megamek/common/units/"
                  "Elemental BA [Laser] (Sqd5).blk")

GENERATED_NOTES = ("no battle value published", "no point value published", "no weight class")
NEW_COLUMNS = ["pv", "pv_source", "weight_class", "weight_class_source"]
MECH_CLASSES = [("Light", 20, 35), ("Medium", 40, 55), ("Heavy", 60, 75), ("Assault", 80, 100)]
FIGHTER_CLASSES = [("Light", 0, 45), ("Medium", 50, 70), ("Heavy", 75, 100)]
VEHICLE_CLASS_SOURCE = "published tonnage: Light < 40, Medium 40-55, Heavy 60-75, Assault 80-100 t"

# The infantry lines the generator writes (src/generate/Formations.cpp, kInfantryTypes x kInfantryWeapons) and the
# MegaMek platoon of each motive. MegaMek's mechanized platoons move tracked, wheeled or hover; the tracked one
# stands for the generator's "Mechanized Infantry".
INFANTRY_KINDS = [("Foot", "Foot Platoon"), ("Mechanized", "Mechanized Tracked Platoon"), ("Jump", "Jump Platoon")]
INFANTRY_WEAPONS = ["Rifle", "SMG", "Flamer", "Laser", "SRM"]
PLATOONS_PER_COMPANY = 3
POINTS_PER_STAR = 5
INFANTRY_COLUMNS = ["line", "units", "chassis", "model", "crew", "bv", "pv", "mul_id", "unit_source", "bv_source",
                    "pv_source", "note"]


def fail(message):
    sys.exit(f"unit-values.py: {message}")


def tree(git_dir, commit, under):
    """The files under a folder of a commit, as {path: text}."""
    archive = subprocess.run(["git", "--git-dir", git_dir, "archive", commit, under], check=True,
                             capture_output=True).stdout
    files = {}
    with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
        for member in tar:
            if member.isfile():
                files[member.name] = tar.extractfile(member).read().decode("utf-8")
    return files


def show(git_dir, commit, path):
    return subprocess.run(["git", "--git-dir", git_dir, "show", f"{commit}:{path}"], check=True,
                          capture_output=True).stdout.decode("utf-8")


def number(text):
    return text.replace(",", "").strip() if text else ""


def md_pages(files):
    """The digest's variant pages (units/<chassis>/<variant>.md) of the main branch."""
    pages = []
    for path, text in files.items():
        if path.count("/") != 2 or not path.endswith(".md"):
            continue
        title = re.search(r"^# (.*?)\s*$", text, re.M)
        mul = re.search(r"masterunitlist\.info/Unit/Details/(\d+)", text)
        bv = re.search(r"\*\*Battle Value:\*\*\s*([\d,]+)", text)
        tons = re.search(r"\*\*Chassis:\*\*\s*([\d.]+) tons?", text)
        year = re.search(r"\*\*Tech Base:\*\*.*?\((\d+)\)", text)
        pages.append({"path": path, "commit": DIGEST_MD, "title": title.group(1) if title else "",
                      "mul": mul.group(1) if mul else "", "bv": number(bv and bv.group(1)),
                      "tons": tons.group(1) if tons else "", "year": year.group(1) if year else "", "size": ""})
    return pages


def web_pages(files):
    """The digest's variant pages (units/<chassis>/<variant>.htm) of the web branch."""
    pages = []
    for path, text in files.items():
        if path.count("/") != 2 or not path.endswith(".htm"):
            continue

        def item(key):
            found = re.search(r"<strong>" + re.escape(key) + r":</strong>\s*(.*?)</li>", text)
            return html.unescape(re.sub(r"<[^>]*>", "", found.group(1))).strip() if found else ""

        title = re.search(r"<h2>(.*?)</h2>", text)
        tons = re.match(r"([\d.]+) tons?", item("Chassis"))
        year = re.search(r"\((\d+)\)", item("Tech Base"))
        size = re.match(r"(\d+)", item("Size"))
        pages.append({"path": path, "commit": DIGEST_WEB, "title": html.unescape(title.group(1)).strip() if title
                      else "", "mul": item("Master Unit List"), "bv": number(item("Battle Value")),
                      "tons": tons.group(1) if tons else "", "year": year.group(1) if year else "",
                      "size": size.group(1) if size else ""})
    return pages


def megamek_name(chassis, model):
    """MegaMek's full name in the digest's spelling: the model's "(Standard)" is the unnamed base model, and a
    "(Standard X)" model was renamed "(X)" since 2021."""
    model = re.sub(r"^\(Standard\)$", "", model)
    model = re.sub(r"^\(Standard (.+)\)$", r"(\1)", model)
    return f"{chassis} {model}".strip().lower()


def by_title(pages):
    index = {}
    for page in pages:
        index.setdefault(page["title"].lower(), []).append(page)
    return index


def same_number(a, b):
    try:
        return float(a) == float(b)
    except ValueError:
        return False


def cite(repo, commit, path, mul=""):
    return f"{repo}@{commit[:12]}:{path}" + (f" (MUL id {mul})" if mul else "")


def vehicle_class(tons):
    """Combat vehicles: Light below 40 t, Medium 40-55, Heavy 60-75, Assault 80-100 (Total Warfare)."""
    if tons < 40:
        return "Light"
    for name, low, high in (("Medium", 40, 55), ("Heavy", 60, 75), ("Assault", 80, 100)):
        if low <= tons <= high:
            return name
    return ""


def weight_class(row):
    if row["file"] == "vehdata.dat":
        name = vehicle_class(float(row["tonnage"]))
        return name, VEHICLE_CLASS_SOURCE if name else ""
    return row["record_class"], row["record_class_source"]


def record_classes(databases):
    """The weight class that each 'Mech and fighter record of the shipped databases gives itself."""
    classes = {}
    for file, name_field, designation_field, class_field in (("mechdata.dat", 2, 1, 0), ("aerodata.dat", 0, None, 1)):
        text = (databases / file).read_bytes().decode("utf-8")
        for fields in csv.reader(line for line in text.splitlines() if line):
            designation = fields[designation_field] if designation_field is not None else ""
            classes[(file, fields[name_field], designation)] = fields[class_field].capitalize()
    return classes


def fill_facts(rows, md, web, points, classes):
    md_by_mul = {}
    for page in md:
        md_by_mul.setdefault(page["mul"], []).append(page)
    md_titles, web_titles = by_title(md), by_title(web)
    problems = []
    for row in rows:
        what = f"{row['file']}: {row['name']} {row['designation']}".strip()
        kind = row["file"]
        if kind == "mechdata.dat":
            pages = md_by_mul.get(row["mul_id"], [])
        else:
            name = megamek_name(row["chassis"], row["model"])
            # Vehicles from the main branch's pages, which the web branch lacks only for support vehicles;
            # fighters from the web branch, whose pages give their battle value.
            order = [md_titles, web_titles] if kind == "vehdata.dat" else [web_titles]
            pages = next((index[name] for index in order if name in index), [])
        if len(pages) != 1:
            problems.append(f"{what}: {len(pages)} digest pages")
            continue
        page = pages[0]
        if not same_number(page["tons"], row["tonnage"]):
            problems.append(f"{what}: the digest's {page['path']} has {page['tons']} t")
            continue
        if page["year"] != row["introduced"]:
            print(f"note: {what}: introduced {row['introduced']}, {page['year']} in the digest's {page['path']}",
                  file=sys.stderr)
        # The note's remarks of its own stay; those this script writes are written afresh.
        notes = [part for part in row["note"].split("; ") if part and part != "none looked up" and
                 not part.startswith(GENERATED_NOTES)]
        if kind == "mechdata.dat":
            if page["bv"] != row["bv"]:
                problems.append(f"{what}: BV {row['bv']}, the digest's {page['bv']}")
        else:
            row["mul_id"] = page["mul"]
            row["bv"] = page["bv"]
            row["bv_source"] = cite(DIGEST, page["commit"], page["path"], page["mul"])
            if not page["bv"]:
                notes.append(f"no battle value published: the digest's page for MUL id {page['mul']} gives none")
        # One unit of the export per MUL id; where the export repeats an id, the one of the row's name.
        found = points.get(row["mul_id"], [])
        if len(found) > 1:
            found = [u for u in found if megamek_name(u["chassis"], u["model"]) ==
                     megamek_name(row["chassis"], row["model"])]
        unit = found[0] if len(found) == 1 else None
        row["pv"], row["pv_source"] = "", ""
        if unit is not None and unit["PV"] > 0:
            row["pv"] = str(unit["PV"])
            row["pv_source"] = cite("arthurljones/forcebuilder", FORCEBUILDER, FORCEBUILDER_FILE, row["mul_id"])
        else:
            notes.append(f"no point value published for MUL id {row['mul_id']}")
        row["record_class"], row["record_class_source"] = "", ""
        if kind != "vehdata.dat":
            row["record_class"] = classes[(kind, row["name"], row["designation"])]
            spans = MECH_CLASSES if kind == "mechdata.dat" else FIGHTER_CLASSES
            span = next((f"{low}-{high} t" for name, low, high in spans if name == row["record_class"]), None)
            if span is None or not any(name == row["record_class"] and low <= float(row["tonnage"]) <= high
                                       for name, low, high in spans):
                problems.append(f"{what}: class {row['record_class']} does not fit {row['tonnage']} t")
            row["record_class_source"] = f"{kind} record, published tonnage within {span}"
        row["weight_class"], row["weight_class_source"] = weight_class(row)
        if not row["weight_class"]:
            notes.append(f"no weight class: {row['tonnage']} t is above the vehicle classes, which end at 100 t")
        row["note"] = "; ".join(notes)
    return problems


def infantry_rows(web, exported, megamek_git):
    """The rows of infantry.csv; `exported` is the MegaMekLab export's list of units."""
    titles = by_title(web)
    by_name = {}
    for unit in exported:
        by_name.setdefault((unit["chassis"], unit["model"]), []).append(unit)
    rows, problems = [], []

    def add(line, units, unit_source, chassis, model, crew_of_file, note):
        title = f"{chassis} {model}".lower()
        pages = titles.get(title, [])
        if len(pages) != 1:
            problems.append(f"{line}: {len(pages)} digest pages for {title}")
            return
        page = pages[0]
        notes = [note] if note else []
        crew = page["size"] or crew_of_file
        if crew != crew_of_file:
            problems.append(f"{line}: the digest gives {page['size']} troopers, the unit file {crew_of_file}")
        found = by_name.get((chassis, model), [])
        pv, pv_source = "", ""
        if len(found) == 1 and found[0]["PV"] > 0:
            pv = str(found[0]["PV"])
            pv_source = cite("arthurljones/forcebuilder", FORCEBUILDER, FORCEBUILDER_FILE) + \
                f" ({chassis} {model})"
            if str(found[0]["mulId"]) != page["mul"]:
                notes.append(f"the point value's source gives it MUL id {found[0]['mulId']}, matched by name")
        else:
            notes.append("no point value published")
        if not page["bv"]:
            notes.append("no battle value published")
        rows.append({"line": line, "units": str(units), "chassis": chassis, "model": model, "crew": crew,
                     "bv": page["bv"], "pv": pv, "mul_id": page["mul"], "unit_source": unit_source,
                     "bv_source": cite(DIGEST, DIGEST_WEB, page["path"], page["mul"]), "pv_source": pv_source,
                     "note": "; ".join(notes)})

    def block(text, key):
        found = re.search(rf"<{re.escape(key)}>\s*\n(.*?)\n\s*</{re.escape(key)}>", text, re.S)
        return found.group(1).strip() if found else ""

    for kind, platoon in INFANTRY_KINDS:
        for weapon in INFANTRY_WEAPONS:
            line = f"1 Company {kind} Infantry ({weapon})"
            if weapon == "SMG":
                rows.append({"line": line, **{c: "" for c in INFANTRY_COLUMNS[1:-1]},
                             "note": "no MegaMek equivalent: no foot, mechanized or jump platoon in MegaMek "
                                     "carries submachine guns (only beast-mounted infantry do); not counted"})
                continue
            path = f"megamek/data/mechfiles/infantry/TW/IS Platoons/{platoon} ({weapon}).blk"
            text = show(megamek_git, MEGAMEK, path)
            crew = str(int(block(text, "squad_size")) * int(block(text, "squadn")))
            note = f"a company is {PLATOONS_PER_COMPANY} platoons"
            if kind == "Mechanized":
                note += "; MegaMek's mechanized platoons move tracked, wheeled or hover: the tracked one stands here"
            add(line, PLATOONS_PER_COMPANY, cite("Akjosch/megamek", MEGAMEK, path), block(text, "Name"),
                block(text, "Model"), crew, note)
    path = "megamek/data/mechfiles/battlearmor/RS3058Uu/Elemental Battle Armor [Laser].blk"
    text = show(megamek_git, MEGAMEK, path)
    add("Elemental Star N", POINTS_PER_STAR, ELEMENTAL_FILE, "Elemental Battle Armor", "[Laser](Sqd5)",
        block(text, "Trooper Count"),
        f"N is the Star's number in the roster; a Star is {POINTS_PER_STAR} Points of "
        f"{block(text, 'Trooper Count')} Elementals; MegaMek's 2021 file ({cite('Akjosch/megamek', MEGAMEK, path)}) "
        f"named the Point \"{block(text, 'Name')} {block(text, 'Model')}\"")
    return rows, problems


def write_csv(header, rows):
    out = io.StringIO()
    writer = csv.DictWriter(out, header, lineterminator="\n", extrasaction="ignore")
    writer.writeheader()
    writer.writerows(rows)
    return out.getvalue()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--digest", required=True)
    parser.add_argument("--forcebuilder", required=True)
    parser.add_argument("--megamek", required=True)
    parser.add_argument("--databases", default=str(Path(__file__).resolve().parent.parent / "databases"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    databases = Path(args.databases)

    md = md_pages(tree(args.digest, DIGEST_MD, "units"))
    web = web_pages(tree(args.digest, DIGEST_WEB, "units"))
    units = json.loads(show(args.forcebuilder, FORCEBUILDER, FORCEBUILDER_FILE))
    points = {}
    for unit in units:
        if unit["mulId"] > 0:
            points.setdefault(str(unit["mulId"]), []).append(unit)

    facts_path = databases / "facts.csv"
    old_facts = facts_path.read_text(encoding="utf-8")
    reader = csv.DictReader(io.StringIO(old_facts))
    header = list(reader.fieldnames) + [c for c in NEW_COLUMNS if c not in reader.fieldnames]
    rows = list(reader)
    problems = fill_facts(rows, md, web, points, record_classes(databases))
    infantry, more = infantry_rows(web, units, args.megamek)
    problems += more
    if problems:
        fail("\n".join(problems))

    outputs = {facts_path: write_csv(header, rows), databases / "infantry.csv": write_csv(INFANTRY_COLUMNS, infantry)}
    changed = [path for path, text in outputs.items() if not path.exists() or path.read_text("utf-8") != text]
    for kind in ("mechdata.dat", "vehdata.dat", "aerodata.dat"):
        mine = [r for r in rows if r["file"] == kind]
        print(f"{kind}: {len(mine)} records, BV {sum(1 for r in mine if r['bv'])}, "
              f"PV {sum(1 for r in mine if r['pv'])}, weight class {sum(1 for r in mine if r['weight_class'])}")
    print(f"infantry.csv: {len(infantry)} lines, {sum(1 for r in infantry if r['chassis'])} with MegaMek units")
    if args.check:
        for path in changed:
            print(f"{path} differs from its sources")
        sys.exit(1 if changed else 0)
    for path in changed:
        path.write_text(outputs[path], encoding="utf-8")
        print(f"wrote {path}")


if __name__ == "__main__":
    main()
