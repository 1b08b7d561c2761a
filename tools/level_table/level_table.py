#!/usr/bin/env python3
"""Writes the level table (docs/par-times.md) from the levels of a data folder and their proofs.

    level_table.py <data folder> <proofs folder>                # the table on stdout
    level_table.py <data folder> <proofs folder> --check FILE   # exit 1 unless FILE is the table
                                                                # and every level keeps the rules

Per level: its number, English title, goals, the automatic player's time, its time at a person's
pace (one click a second: <campaign>_<NN>.paced.log, the end of that play), the gold, silver and
bronze times, the proof's clicks and score. The rules: the proof wins with gold; gold is at least
1.2 and at most 1.5 times the proof's time; silver and bronze lie above gold in that order; the play
at a person's pace wins with gold too.

Then the stored runs of one player through the normal campaign and on through the extra one
(campaign_normal.log and campaign_extra.log in the proofs folder): each level's time and the
trophies it earned, the whole time, the trophies held and the campaigns open at the end; and the
trophies' targets against the counters the runs reached. The rules: each run plays every level of
its campaign and wins each with gold; the normal run opens the extra campaign; the extra run ends
holding every trophy, no target lies above its counter at the end, and the highest target of each
family (the trophies counted alike) lies above its counter after half the normal campaign.
"""

import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

SPREADSHEET = "{urn:schemas-microsoft-com:office:spreadsheet}"
GOLD_OVER_TIME = 1.5
GOLD_FLOOR_OVER_TIME = 1.2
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


def paced_play(proofs, name):
    """The seconds of the automatic player's play at one click a second, and its faults: it is there and
    wins with gold."""
    log = proofs / f"{name}.paced.log"
    if not log.exists():
        return "-", [f"{name}: no play at one click a second"]
    end = end_values(log.read_text(encoding="utf-8"))
    if end.get("result") not in ("1", "2") or end.get("medal") != "gold":
        return end.get("seconds", "-"), [
            f"{name}: at one click a second the automatic player does not win with gold "
            f"({end.get('medal', 'no medal')})"]
    return f"{float(end['seconds']):.2f}", []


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
            if gold < GOLD_FLOOR_OVER_TIME * seconds:
                faults.append(f"{name}: gold {gold} s is less than {GOLD_FLOOR_OVER_TIME} times the proof's "
                              f"{seconds:.2f} s")
            if not gold < silver < bronze:
                faults.append(f"{name}: the medal times {gold}, {silver}, {bronze} do not rise from gold to bronze")
            paced_seconds, paced_faults = paced_play(proofs, name)
            faults += paced_faults
            title = strings.get(title_prefix + number, "")
            rows.append(f"| {campaign} {number} | {title} | {goals} | {seconds:.2f} | {paced_seconds} | {gold} "
                        f"| {silver} | {bronze} "
                        f"| {clicks(script.read_text(encoding='utf-8'))} | {end.get('score', '')} |")
    return rows, faults


class CampaignRun:
    """A stored one-player run of a campaign: per level its line's values and the trophies' counters
    after it, the trophies held and the campaigns open at the end."""

    def __init__(self, text):
        self.levels, self.counts, self.held, self.opened = [], {}, [], []
        for line in text.splitlines():
            word, _, rest = line.partition(" ")
            if word in ("held", "open"):
                names = [name for name in rest.split(", ") if name]
                setattr(self, "held" if word == "held" else "opened", names)
                continue
            if rest.startswith("counts "):
                pairs = (pair.rsplit(" ", 1) for pair in rest[len("counts "):].split(", ") if pair)
                self.counts[word] = {name: int(count) for name, count in pairs}
                continue
            result, _, rest = rest.removeprefix("result ").partition(" medal ")
            medal, _, rest = rest.partition(" score ")
            _, _, rest = rest.partition(" seconds ")
            seconds, _, trophies = rest.partition(" trophies")
            earned = [name for name in trophies.strip().split(", ") if name]
            self.levels.append((word, result, medal, float(seconds or 0), earned))


def read_run(proofs, campaign):
    log = proofs / f"campaign_{campaign}.log"
    return CampaignRun(log.read_text(encoding="utf-8")) if log.exists() else None


def run_section(data, run, campaign, folder, heading, intro):
    """The lines of a campaign's run section, and its faults: each level played and won with gold."""
    name = f"campaign_{campaign}.log"
    if run is None:
        return [], [f"{name}: no run of the campaign"]
    rows, faults, played = [], [], set()
    for number, result, medal, seconds, earned in run.levels:
        played.add(number)
        if result not in ("1", "2") or medal != "gold":
            faults.append(f"{name}: level {number} is not won with gold ({medal})")
        rows.append(f"| {number} | {medal} | {seconds:.2f} | {', '.join(earned) or '-'} |")
    missing = sorted(level.parent.name for level in (data / folder).glob("[0-9][0-9]/level.xml")
                     if level.parent.name not in played)
    if missing:
        faults.append(f"{name}: the run does not play levels {', '.join(missing)}")
    total = sum(level[3] for level in run.levels)
    return [
        "",
        heading,
        "",
        *intro,
        "",
        "| level | medal | time | trophies earned |",
        "|---|---|---|---|",
        *rows,
        "",
        f"The whole campaign: {total:.2f} s. Trophies held at the end: {', '.join(run.held) or 'none'}.",
        f"Campaigns open at the end: {', '.join(run.opened) or 'none'}.",
    ], faults


def read_trophies(data):
    """The trophies of config/trophy/trophies.ini in order, each with its target or None."""
    trophies, name = {}, None
    ini = data / "config/trophy/trophies.ini"
    for line in (ini.read_text(encoding="utf-8").splitlines() if ini.exists() else []):
        line = line.strip()
        if line.startswith("[TROPHY_"):
            name = line[len("[TROPHY_"):-1].lower()
            trophies[name] = None
        elif name and line.replace(" ", "").startswith("actions_need="):
            trophies[name] = int(line.partition("=")[2])
    return trophies


def trophy_section(data, normal, extra):
    """The targets against the counters of the two runs, where each trophy came, and the faults: every
    trophy held at the end, no target above the run's count, and the highest target of each family
    (the trophies counted alike) not reached after half the normal campaign."""
    if normal is None or extra is None:
        return [], []
    trophies, faults = read_trophies(data), []
    half = normal.levels[(len(normal.levels) - 1) // 2][0] if normal.levels else ""
    points = [("normal", half, normal), ("normal", normal.levels[-1][0] if normal.levels else "", normal),
              ("extra", extra.levels[-1][0] if extra.levels else "", extra)]
    count_at = {(campaign, number): run.counts.get(number, {}) for campaign, number, run in points}
    earned_on = {}
    for campaign, run in (("normal", normal), ("extra", extra)):
        for number, _, _, _, earned in run.levels:
            for trophy in earned:
                earned_on.setdefault(trophy, f"{campaign} {number}")
    series = {}
    for run in (normal, extra):
        for counts in run.counts.values():
            for trophy, count in counts.items():
                series.setdefault(trophy, []).append(count)
    families = {}
    for trophy, target in trophies.items():
        if target is not None:
            families.setdefault(tuple(series.get(trophy, [])), []).append(trophy)
    rows = []
    for trophy, target in trophies.items():
        counts = [count_at[(campaign, number)].get(trophy) for campaign, number, _ in points]
        cells = ["-" if count is None or target is None else str(count) for count in counts]
        rows.append(f"| {trophy} | {target if target is not None else '-'} | {' | '.join(cells)} "
                    f"| {earned_on.get(trophy, 'not earned')} |")
        if target is not None and counts[-1] is not None and target > counts[-1]:
            faults.append(f"campaign_extra.log: {trophy} needs {target}, the run counts {counts[-1]}")
    for family in families.values():
        highest = max(family, key=lambda trophy: trophies[trophy])
        at_half = count_at[points[0][:2]].get(highest, 0)
        if trophies[highest] <= at_half:
            faults.append(f"campaign_normal.log: {highest} ({trophies[highest]}) is reached after level {half} "
                          f"({at_half})")
    missing = [trophy for trophy in trophies if trophy not in extra.held]
    if missing:
        faults.append(f"campaign_extra.log: the run ends without {', '.join(missing)}")
    return [
        "",
        "## The trophies' targets",
        "",
        "config/trophy/trophies.ini's targets (actions_need) against the counters of the two runs above: after",
        f"half the normal campaign (level {half}), after the normal campaign and after the extra campaign; and",
        "the level on which each trophy came.",
        "",
        f"| trophy | target | normal {points[0][1]} | normal {points[1][1]} | extra {points[2][1]} | earned on |",
        "|---|---|---|---|---|---|",
        *rows,
    ], faults


def campaign_sections(data, proofs):
    """The lines of the one-player runs' sections and of the trophies' targets, and their faults."""
    normal, extra = read_run(proofs, "normal"), read_run(proofs, "extra")
    lines, faults = run_section(data, normal, "normal", "levels", "## The normal campaign with one player", [
        "The automatic player plays the campaign through with one player, level after level as the game",
        "goes (progress saved and read back between levels, the tutorial followed on level 1):",
        "`play_level <data> normal --campaign`. Medal and time: each win's; trophies: those the level earned.",
    ])
    if normal is not None and "extra" not in normal.opened:
        faults.append("campaign_normal.log: the run does not open the extra campaign")
    extra_lines, extra_faults = run_section(data, extra, "extra", "ce/levels",
                                            "## The extra campaign with the same player", [
        "Then the same player plays the extra campaign through: `play_level <data> extra --campaign`.",
    ])
    trophy_lines, trophy_faults = trophy_section(data, normal, extra)
    return lines + extra_lines + trophy_lines, faults + extra_faults + trophy_faults


def table(rows, campaign):
    return "\n".join([
        "# Par times",
        "",
        "Written by `scripts/record-proofs.sh` from the levels and their proofs (tests/fixtures/play/proofs/);",
        "a test checks it is current. Time: the automatic player's seconds to the win; paced: its seconds at",
        "a person's pace, one click a second (`--click-pace 1`); gold, silver and bronze: the level's medal",
        "times; clicks and score: the proof's.",
        "",
        "| level | title | goals | time | paced | gold | silver | bronze | clicks | score |",
        "|---|---|---|---|---|---|---|---|---|---|",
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
    campaign, campaign_faults = campaign_sections(data, proofs)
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
