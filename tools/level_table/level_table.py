#!/usr/bin/env python3
"""Writes the level table (docs/par-times.md) from the levels of a data folder and their proofs.

    level_table.py <data folder> <proofs folder>                # the table on stdout
    level_table.py <data folder> <proofs folder> --check FILE   # exit 1 unless FILE is the table
                                                                # and every level keeps the rules

Per level: its number, English title, goals, the automatic player's time, the gold, silver and
bronze times, the proof's clicks and score. The rules: the proof wins with gold; gold is at most
1.5 times the proof's time; silver and bronze lie above gold in that order.

Then the stored run of the normal campaign by one player (campaign_normal.log in the proofs
folder): each level's time and the trophies it earned, the whole time, the trophies held and the
campaigns open at the end. The rule: the run plays every level of the campaign, wins each with gold
and opens the extra campaign.
"""

import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

SPREADSHEET = "{urn:schemas-microsoft-com:office:spreadsheet}"
GOLD_OVER_TIME = 1.5
CAMPAIGNS = (("normal", "levels", "level_title_"), ("extra", "ce/levels", "ce_level_title_"))


def read_strings(files):
    """The English cell of every row of the string tables, by key."""
    strings = {}
    for file in files:
        if not file.exists():
            continue
        for row in ElementTree.parse(file).iter(SPREADSHEET + "Row"):
            cells = ["".join(data.itertext()) for data in row.iter(SPREADSHEET + "Data")]
            if len(cells) >= 2:
                strings[cells[0]] = cells[1]
    return strings


def goal_line(strings, goal):
    """The goal's English line without its counter."""
    return strings.get(goal.get("text", ""), goal.get("name", "")).replace("%1%", "").strip()


def end_values(log_text):
    """The "<word> <value>" lines after the play's end line."""
    values = {}
    for line in log_text.splitlines():
        word, _, value = line.partition(" ")
        if word in ("result", "medal", "score", "seconds", "trophies"):
            values[word] = value
    return values


def clicks(script_text):
    return sum(1 for line in script_text.splitlines() if line.split()[1:2] == ["click"])


def level_rows(data, proofs, strings):
    rows, faults = [], []
    for campaign, folder, title_prefix in CAMPAIGNS:
        for level_file in sorted((data / folder).glob("[0-9][0-9]/level.xml")):
            number = level_file.parent.name
            name = f"{campaign}_{number}"
            root = ElementTree.parse(level_file).getroot()
            params = root.find("params")
            gold, silver, bronze = (int(params.get(f"time_{medal}", "0")) for medal in ("gold", "silver", "bronze"))
            goals = ", ".join(goal_line(strings, goal) for goal in root.iter("goal"))
            script, log = proofs / f"{name}.script", proofs / f"{name}.log"
            if not script.exists() or not log.exists():
                faults.append(f"{name}: no proof")
                continue
            end = end_values(log.read_text(encoding="utf-8"))
            seconds = float(end.get("seconds", "0"))
            if end.get("result") not in ("1", "2") or end.get("medal") != "gold":
                faults.append(f"{name}: the proof does not win with gold ({end.get('medal', 'no medal')})")
            if gold > GOLD_OVER_TIME * seconds:
                faults.append(f"{name}: gold {gold} s is more than {GOLD_OVER_TIME} times the proof's {seconds:.2f} s")
            if not gold < silver < bronze:
                faults.append(f"{name}: the medal times {gold}, {silver}, {bronze} do not rise from gold to bronze")
            title = strings.get(title_prefix + number, "")
            rows.append(f"| {campaign} {number} | {title} | {goals} | {seconds:.2f} | {gold} | {silver} | {bronze} "
                        f"| {clicks(script.read_text(encoding='utf-8'))} | {end.get('score', '')} |")
    return rows, faults


def campaign_section(data, proofs):
    """The lines of the one-player run's section, and its faults."""
    log = proofs / "campaign_normal.log"
    if not log.exists():
        return [], ["campaign_normal.log: no run of the campaign"]
    rows, faults, held, opened, total = [], [], "", "", 0.0
    played = set()
    for line in log.read_text(encoding="utf-8").splitlines():
        if line.startswith("held "):
            held = line[len("held "):]
            continue
        if line.startswith("open "):
            opened = line[len("open "):]
            continue
        number, _, rest = line.partition(" result ")
        result, _, rest = rest.partition(" medal ")
        medal, _, rest = rest.partition(" score ")
        _, _, rest = rest.partition(" seconds ")
        seconds, _, trophies = rest.partition(" trophies")
        played.add(number)
        total += float(seconds or 0)
        if result not in ("1", "2") or medal != "gold":
            faults.append(f"campaign_normal.log: level {number} is not won with gold ({medal})")
        rows.append(f"| {number} | {medal} | {float(seconds or 0):.2f} | {trophies.strip() or '-'} |")
    missing = sorted(level.parent.name for level in (data / "levels").glob("[0-9][0-9]/level.xml")
                     if level.parent.name not in played)
    if missing:
        faults.append(f"campaign_normal.log: the run does not play levels {', '.join(missing)}")
    if "extra" not in opened.split(", "):
        faults.append("campaign_normal.log: the run does not open the extra campaign")
    return [
        "",
        "## The normal campaign with one player",
        "",
        "The automatic player plays the campaign through with one player, level after level as the game",
        "goes (progress saved and read back between levels, the tutorial followed on level 1):",
        "`play_level <data> normal --campaign`. Medal and time: each win's; trophies: those the level earned.",
        "",
        "| level | medal | time | trophies earned |",
        "|---|---|---|---|",
        *rows,
        "",
        f"The whole campaign: {total:.2f} s. Trophies held at the end: {held or 'none'}. Campaigns open at the",
        f"end: {opened or 'none'}.",
    ], faults


def table(rows, campaign):
    return "\n".join([
        "# Par times",
        "",
        "Written by `scripts/record-proofs.sh` from the levels and their proofs (tests/fixtures/play/proofs/);",
        "a test checks it is current. Time: the automatic player's seconds to the win; gold, silver and",
        "bronze: the level's medal times; clicks and score: the proof's.",
        "",
        "| level | title | goals | time | gold | silver | bronze | clicks | score |",
        "|---|---|---|---|---|---|---|---|---|",
        *rows,
        *campaign,
        "",
    ])


def main(arguments):
    if len(arguments) not in (2, 4) or (len(arguments) == 4 and arguments[2] != "--check"):
        print(__doc__, file=sys.stderr)
        return 1
    data, proofs = Path(arguments[0]), Path(arguments[1])
    strings = read_strings([data / "xml/strings.xml", data / "ce/xml/ce_strings.xml"])
    rows, faults = level_rows(data, proofs, strings)
    campaign, campaign_faults = campaign_section(data, proofs)
    text = table(rows, campaign)
    faults += campaign_faults
    if len(arguments) == 2:
        sys.stdout.write(text)
        return 0
    stored = Path(arguments[3]).read_text(encoding="utf-8") if Path(arguments[3]).exists() else ""
    if stored != text:
        faults.append(f"{arguments[3]} is not current: scripts/record-proofs.sh writes it anew")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
