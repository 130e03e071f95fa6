#!/usr/bin/env python3
"""List the units of a MegaMek unit-file tree as a CSV table.

Reads every .mtf ('Mech) and .blk (vehicle, fighter, ...) file under the given folder, or under a folder of a
git repository at a given commit, and writes one row per unit: MegaMek's full name (chassis, a space, the model,
or the chassis alone), chassis, model, tonnage, year, tech base, motive, unit type, MUL id and the file's path.

    megamek-units.py FOLDER > units.csv
    megamek-units.py --git REPO --commit SHA --under megamek/data/mechfiles > units.csv
"""
import argparse
import csv
import os
import subprocess
import sys


def parse_mtf(text):
    unit = {"kind": "Mech"}
    lines = [line.strip() for line in text.splitlines()]
    keyed = {}
    plain = []
    for line in lines:
        if not line or line.startswith("#"):
            continue
        if ":" in line:
            key, _, value = line.partition(":")
            keyed.setdefault(key.strip().lower(), value.strip())
        else:
            plain.append(line)
    # Older files give chassis and model as the two bare lines after "Version:1.0"; newer ones as keys.
    chassis = keyed.get("chassis")
    model = keyed.get("model")
    if chassis is None:
        chassis = plain[0] if plain else ""
        model = plain[1] if len(plain) > 1 else ""
    clan = keyed.get("clanname", "")
    if clan and clan != chassis:
        chassis = f"{chassis} ({clan})"
    unit["chassis"] = chassis
    unit["model"] = model or ""
    unit["tonnage"] = keyed.get("mass", "")
    unit["year"] = keyed.get("era", "")
    tech = keyed.get("techbase", "")
    unit["tech"] = "Clan" if tech.lower().startswith("clan") else ("Mixed" if "mixed" in tech.lower() else "IS")
    config = keyed.get("config", "")
    unit["motive"] = config.split()[0] if config else ""
    unit["omni"] = "omni" in config.lower()
    unit["mul"] = keyed.get("mul id", "")
    return unit


def blk_blocks(text):
    blocks = {}
    name = None
    values = []
    for raw in text.splitlines():
        line = raw.strip()
        if name is None:
            if line.startswith("<") and line.endswith(">") and not line.startswith("</"):
                name = line[1:-1].strip().lower()
                values = []
        elif line.lower() == f"</{name}>":
            blocks.setdefault(name, values)
            name = None
        elif line and not line.startswith("#"):
            values.append(line)
    return blocks


def parse_blk(text):
    b = blk_blocks(text)
    first = lambda key: (b.get(key) or [""])[0]
    chassis = first("name")
    clan = first("clanname")
    if clan and clan != chassis:
        chassis = f"{chassis} ({clan})"
    tech = first("type").lower()
    return {
        "kind": first("unittype"),
        "chassis": chassis,
        "model": first("model"),
        "tonnage": first("tonnage"),
        "year": first("year"),
        "tech": "Clan" if tech.startswith("clan") else ("Mixed" if "mixed" in tech else "IS"),
        "motive": first("motion_type"),
        "omni": first("omni") == "1",
        "mul": first("mul id:"),
    }


def parse(path, text):
    return parse_mtf(text) if path.lower().endswith(".mtf") else parse_blk(text)


def git_files(repo, commit, under):
    names = subprocess.run(["git", "-C", repo, "ls-tree", "-r", "--name-only", commit, under], check=True,
                           capture_output=True, text=True).stdout.splitlines()
    for name in names:
        if name.lower().endswith((".mtf", ".blk")):
            blob = subprocess.run(["git", "-C", repo, "cat-file", "-p", f"{commit}:{name}"], check=True,
                                  capture_output=True).stdout
            yield name, blob.decode("utf-8", "replace")


def folder_files(folder):
    for root, _, files in os.walk(folder):
        for file in files:
            if file.lower().endswith((".mtf", ".blk")):
                path = os.path.join(root, file)
                with open(path, encoding="utf-8", errors="replace") as f:
                    yield path, f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?")
    parser.add_argument("--git")
    parser.add_argument("--commit", default="HEAD")
    parser.add_argument("--under", default=".")
    args = parser.parse_args()
    files = git_files(args.git, args.commit, args.under) if args.git else folder_files(args.folder)
    out = csv.writer(sys.stdout, lineterminator="\n")
    out.writerow(["name", "chassis", "model", "tonnage", "year", "tech_base", "motive", "kind", "omni", "mul_id",
                  "path"])
    for path, text in files:
        u = parse(path, text)
        full = f"{u['chassis']} {u['model']}" if u["model"] else u["chassis"]
        out.writerow([full, u["chassis"], u["model"], u["tonnage"], u["year"], u["tech"], u["motive"], u["kind"],
                      "1" if u["omni"] else "", u["mul"], path])


if __name__ == "__main__":
    main()
