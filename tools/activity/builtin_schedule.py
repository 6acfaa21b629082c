#!/usr/bin/env python3
"""Writes the built-in activity schedule and the list of activities that ship in the game.

Offline, or before the first answer, the game runs the shipped packs on the same rhythm as the
served schedule: one Jigsaw Challenge and one Collection a fortnight, from the first fortnight
of December 2026 for a little over a year. Each fortnight is an activity of its own, with its own
id and progress, played with its kind's shipped pack (101 or 201); the asset build gives every
later id the bundles of that pack.

    tools/activity/builtin_schedule.py      # rewrites assets/experiments/ActivityManifest.json
                                            # and assets/experiments/LocalResActivity.json
"""
import datetime
import json
import pathlib
import sys

ORIGIN = datetime.datetime(2026, 12, 1)  # local time, as the schedule's texts are read
FORTNIGHT = datetime.timedelta(days=14)
FORTNIGHTS = 29  # to 2028-01-11
KINDS = (("JigsawChallenge", 101, "jigsaw_challenge_builtin"), ("Collection", 201, "collection_builtin"))


def main() -> int:
    if len(sys.argv) > 1:
        if sys.argv[1] in ("-h", "--help"):
            print(__doc__.strip())
            return 0
        print(f"builtin_schedule.py: takes no arguments, not '{sys.argv[1]}'", file=sys.stderr)
        return 2
    out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "experiments"
    entries, ids = [], []
    for kind, pack, name in KINDS:
        for p in range(FORTNIGHTS):
            start, end = ORIGIN + p * FORTNIGHT, ORIGIN + (p + 1) * FORTNIGHT
            entries.append({
                "id": pack + p, "name": f"{name} {p + 1}", "type": kind,
                "start_time": start.strftime("%Y-%m-%d %H:%M:%S"), "end_time": end.strftime("%Y-%m-%d %H:%M:%S"),
                "min_version": "1.9.0", "max_version": "", "abtest": "", "resource_zip": "",
            })
            ids.append(pack + p)
    entries.sort(key=lambda e: (e["start_time"], e["id"]))
    manifest = {"code": 0, "data": {"list": entries}}
    (out / "ActivityManifest.json").write_text(json.dumps(manifest, indent=2) + "\n")
    (out / "LocalResActivity.json").write_text(json.dumps({"LocalActivities": ids}) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
