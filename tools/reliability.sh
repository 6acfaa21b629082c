#!/usr/bin/env bash
# The long reliability campaigns, on the optimised sanitizer build (asan-fast): judged player input,
# random input, kills at random moments and damaged save files. The tests run a short seeded form
# of each; this runs them at length and prints the figures that docs/reliability.md records.
#
#   tools/reliability.sh [--judged SEEDS] [--judged-only] [--inputs N] [--kills N] [--jobs N]
#                        [--preset asan-fast|asan|release]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
inputs=1000000
kills=500
jobs=4
judged=1000
judged_only=0
preset=asan-fast
while [ $# -gt 0 ]; do
  case "$1" in
    --inputs|--kills|--jobs|--judged)
      [ $# -ge 2 ] || { echo "reliability.sh: $1 needs a value" >&2; exit 2; }
      [[ "$2" =~ ^[0-9]+$ ]] && { [ "$1" = --kills ] || [ "$1" = --judged ] || [[ "$2" =~ [1-9] ]]; } ||
        { echo "reliability.sh: $1 takes a whole number$([ "$1" = --kills ] || [ "$1" = --judged ] || echo ' above 0'), not '$2'" >&2; exit 2; }
      case "$1" in --inputs) inputs="$2" ;; --kills) kills="$2" ;; --jobs) jobs="$2" ;; --judged) judged="$2" ;; esac
      shift 2 ;;
    --judged-only) judged_only=1; shift ;;
    --preset)
      [ $# -ge 2 ] || { echo "reliability.sh: $1 needs a value" >&2; exit 2; }
      [[ "$2" =~ ^(asan-fast|asan|release)$ ]] || { echo "reliability.sh: --preset takes asan-fast, asan or release, not '$2'" >&2; exit 2; }
      preset="$2"; shift 2 ;;
    -h|--help) echo "usage: tools/reliability.sh [--judged SEEDS] [--judged-only] [--inputs N] [--kills N] [--jobs N] [--preset asan-fast|asan|release]"; exit 0 ;;
    *) echo "reliability.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
cd "$root"
export CCACHE_DIR="${CCACHE_DIR:-$root/.cache/ccache}"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target tessgrid-drive tessgrid-monkey >/dev/null
bin="$root/build/$preset"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$bin" "$work" "$inputs" "$kills" "$jobs" "$judged" "$judged_only" <<'EOF'
import collections, json, os, random, re, shutil, signal, subprocess, sys, time
from concurrent.futures import ThreadPoolExecutor

bin_dir, work, total_inputs, kills, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
judged, judged_only = int(sys.argv[6]), sys.argv[7] == "1"
drive, monkey = os.path.join(bin_dir, "tessgrid-drive"), os.path.join(bin_dir, "tessgrid-monkey")

# Judged player input: no `start`, a look after every command, in English and Arabic, the seeds
# shared across three screen shapes. The monkey runs the driver itself and judges what stands on
# screen; a run fails on a crash, an error, an answer that is not JSON or a screen judged unsound.
SHAPES = ["1080x1920", "1080x2400", "1440x1920"]
JUDGED_INPUTS = 2000

def judged_run(job):
    seed, language = job
    data = os.path.join(work, f"j{seed}{language}")
    size = SHAPES[seed % len(SHAPES)]
    p = subprocess.run(["nice", monkey, "--seed", str(seed), "--inputs", str(JUDGED_INPUTS), "--player", "--size", size,
                        "--drive", drive, "--data-dir", data, "--", "--language", language],
                       capture_output=True, text=True, errors="replace")
    shutil.rmtree(data, ignore_errors=True)
    shutil.rmtree(data + ".monkey", ignore_errors=True)
    try:
        summary = json.loads(p.stdout.strip().splitlines()[-1])
    except (ValueError, IndexError):
        summary = {"failed": True, "faults": 0, "firstFaults": [], "seconds": 0, "commands": 0, "states": 0,
                   "stderr": p.stderr[-1500:], "exit": p.returncode, "errors": 0, "screensSeen": []}
    return seed, language, size, summary

if judged:
    print(f"== judged player input: {judged} seeds x English and Arabic, {JUDGED_INPUTS} inputs a run, {jobs} at a time")
    jobs_list = [(seed, language) for seed in range(1, judged + 1) for language in ("en", "ar")]
    failed, seconds, commands, states, kinds, example, seen = 0, 0.0, 0, 0, collections.Counter(), {}, set()
    by = collections.Counter()
    with ThreadPoolExecutor(jobs) as pool:
        for seed, language, size, s in pool.map(judged_run, jobs_list):
            seconds += s["seconds"]
            commands += s["commands"]
            states += s["states"]
            seen.update(s.get("screensSeen", []))
            if not s["failed"]:
                continue
            failed += 1
            by[(language, size)] += 1
            if s.get("exit") or s.get("errors") or s.get("notJson") or s.get("stderr"):
                print(f"  seed {seed} {language} {size}: exit {s.get('exit')}, {s.get('errors')} errors {s.get('stderr', '')[-600:]}")
            met = {}
            for f in s["firstFaults"]:
                met.setdefault(re.sub(r"^\d+ dialogs", "N dialogs", f["what"]), f)
            for kind, f in met.items():
                kinds[kind] += 1
                example.setdefault(kind, f"seed {seed} {language} {size}, command {f['command']}, after {f['before'][-3:]}")
    print(f"  failed runs: {failed} of {len(jobs_list)}; {commands} commands and {states} judged states; "
          f"driver time {seconds:.0f} s")
    for (language, size), n in sorted(by.items()):
        print(f"    {language} {size}: {n} failed")
    for kind, n in kinds.most_common():
        print(f"    {n} runs met: {kind} (e.g. {example[kind]})")
    print(f"  screens seen: {len(seen)}: {', '.join(sorted(seen))}")
if judged_only:
    sys.exit(0)
OPTIONS = ["--ads fill", "--ads none", "--ads error", "--ads error --server http://127.0.0.1:9",
           "--ads fill --language ar", "--ads none --size 1080x2400", "--ads fill --size 1440x1920"]
PER_RUN = 5000

def states(out):
    for line in out.splitlines():
        try:
            j = json.loads(line)
        except ValueError:
            yield None
            continue
        if "ready" in j:
            yield j

def shows_home(s):
    # The home page is up, with at most dialogs over it.
    if not s or "HomePage" not in s["screens"]: return False
    after = s["screens"][len(s["screens"]) - 1 - s["screens"][::-1].index("HomePage"):]
    return not any(n.endswith("BlockBoard") for n in after)

def monkey_run(seed):
    data = os.path.join(work, f"m{seed}")
    opts = OPTIONS[seed % len(OPTIONS)]
    cmds = subprocess.run([monkey, "--seed", str(seed), "--inputs", str(PER_RUN), "--way-home"],
                          capture_output=True, text=True, errors="replace", check=True).stdout
    t = time.time()
    # The player may leave by the exit dialog: the game is launched again on the rest of the input.
    lines, out, problems, launches = cmds.splitlines(), [], [], 0
    while lines and launches < 100:
        launches += 1
        p = subprocess.run([drive, "--data-dir", data, "--seed", str(seed), "--clock", "2027-03-10T12:00:00"] + opts.split(),
                           input="\n".join(lines) + "\n", capture_output=True, text=True, errors="replace")
        answers = p.stdout.splitlines()
        out += answers
        if p.returncode != 0 or not answers:
            problems.append(f"exit {p.returncode}: {p.stderr[-1500:]}")
            break
        lines = lines[len(answers):]
        if lines: lines.insert(0, "wait 3")
    seen = list(states("\n".join(out)))
    if any(s is None for s in seen): problems.append("an answer that is not JSON")
    errors = max((s["errors"] for s in seen if s), default=0)
    if errors: problems.append(f"{errors} counted errors")
    homes = [s for s in seen if shows_home(s)]
    if not homes: problems.append("never back home")
    shutil.rmtree(data, ignore_errors=True)
    return seed, opts, problems, time.time() - t, homes

runs = max(1, total_inputs // PER_RUN)
print(f"== random input: {runs} runs of {PER_RUN} inputs ({runs * PER_RUN} in all), {jobs} at a time")
failed, seconds, node_counts = 0, 0.0, []
with ThreadPoolExecutor(jobs) as pool:
    for seed, opts, problems, took, homes in pool.map(monkey_run, range(1, runs + 1)):
        seconds += took
        if homes: node_counts.append((homes[-1]["nodes"], homes[-1]["memoryKb"]))
        if problems:
            failed += 1
            print(f"  seed {seed} ({opts}): " + "; ".join(problems))
print(f"  failed runs: {failed} of {runs}; driver time {seconds:.0f} s")
if node_counts:
    nodes = sorted(n for n, _ in node_counts)
    print(f"  nodes at the home page after a run: min {nodes[0]}, median {nodes[len(nodes)//2]}, max {nodes[-1]}")

# Node growth from game to game: one long run, the home page's node count after each return.
data = os.path.join(work, "growth")
cmds = []
for game in range(30):
    cmds += subprocess.run([monkey, "--seed", str(9000 + game), "--inputs", "300", "--way-home"],
                           capture_output=True, text=True, errors="replace", check=True).stdout.splitlines()
p = subprocess.run([drive, "--data-dir", data, "--clock", "2027-03-10T12:00:00"], input="\n".join(cmds) + "\n",
                   capture_output=True, text=True, errors="replace")
homes = [s for s in states(p.stdout) if shows_home(s)]
if homes:
    print(f"== growth over 30 rounds of play in one launch: nodes at home {homes[0]['nodes']} -> {homes[-1]['nodes']}, "
          f"resident {homes[0]['memoryKb']} kB -> {homes[-1]['memoryKb']} kB")

# Kills at random moments.
print(f"== kills: {kills}")
data = os.path.join(work, "kills")
first = "wait 3\ntap Body/Agree\nwait 3\ntap Mask/skip\nwait 3\ndrag 0 4 4\nwait 1\nquit\n"
subprocess.run([drive, "--data-dir", data], input=first, capture_output=True, text=True, errors="replace")
rng, best, bad = random.Random(5), 0, 0
for k in range(kills):
    cmds = subprocess.run([monkey, "--seed", str(20000 + k), "--inputs", "800"], capture_output=True, text=True, errors="replace").stdout
    proc = subprocess.Popen([drive, "--data-dir", data], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, text=True, errors="replace")
    try:
        proc.stdin.write(cmds)
        proc.stdin.flush()
    except BrokenPipeError:
        pass
    time.sleep(rng.uniform(0.05, 2.0))
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    p = subprocess.run([drive, "--data-dir", data], input="wait 3\nstate\nquit\n", capture_output=True, text=True, errors="replace")
    s = next((s for s in states(p.stdout) if s), None)
    ok = p.returncode == 0 and s and s["ready"] and s["overlay"] is None and s["best"] >= best
    if not ok:
        bad += 1
        print(f"  kill {k}: exit {p.returncode}, state {json.dumps(s)[:300] if s else None}")
    elif s:
        best = max(best, s["best"])
print(f"  relaunches that failed or lost saved progress: {bad} of {kills}; best score reached {best}")

# Every save file, damaged in every way in turn.
import re
print("== damaged save files")
base = os.path.join(work, "saves")
# Played in the classic game, the IQ mode and the Daily Challenge, so that their saves are there too.
modes = "".join(f"start {m}\nwait 2\ndrag 0 4 4\nwait 1\ndrag 1 0 0\nwait 1\n" for m in ("Iq", "Dc"))
subprocess.run([drive, "--data-dir", base], input=first.replace("quit", "drag 1 0 0\nwait 1\n" + modes + "start Tradition\nwait 1\nquit"),
               capture_output=True, text=True, errors="replace")
ref = next(s for s in states(subprocess.run([drive, "--data-dir", base], input="wait 3\nstate\nquit\n",
                                             capture_output=True, text=True, errors="replace").stdout) if s)
number = re.compile(rb'(^|[^\w".])-?\d+(\.\d+)?')
def damaged(data, kind):
    js = data[:1] in (b"{", b"[")
    if kind == "truncated": return data[: len(data) // 2]
    if kind == "noise": return bytes(rng.randrange(256) for _ in range(max(len(data), 16)))
    if kind == "wrong types": return number.sub(rb'\1"x"', data) if js else b'{"a":[1,{"b":null}]}'
    if kind == "extreme": return number.sub(rb"\1-99999999999999999999", data) if js else data[:8] + b"\xff" * max(0, len(data) - 8)
    return b""
saves = sorted(os.path.relpath(os.path.join(d, f), base) for d, _, fs in os.walk(base) for f in fs if f != "native.jsonl")
# Beside what a damaged file holds, what a hostile disk puts in its place: arrays nested far past
# any stack, a folder, and a link to a file outside the data folder, which must never be written.
KINDS = ["truncated", "noise", "wrong types", "extreme", "empty", "deep", "folder", "link out"]
outside = os.path.join(work, "outside")
def snapshot(folder):
    return {os.path.relpath(os.path.join(d, f), folder): open(os.path.join(d, f), "rb").read()
            for d, _, fs in os.walk(folder) for f in fs}
# The progress that each save holds apart from the others: the classic best and the rotate items.
def kept_apart(rel, s):
    if rel == "preferences.json": return True  # the consent comes again, and nothing further shows
    ok = rel == "gamedata_json.dat" or s.get("best") == ref.get("best")
    return ok and (rel == "gameInfo" or s.get("rotateItems") == ref.get("rotateItems"))
trials, crashes, hangs, outside_writes, lost = 0, 0, 0, 0, 0
for rel in saves:
    for kind in KINDS:
        trials += 1
        t = os.path.join(work, "damaged")
        shutil.rmtree(t, ignore_errors=True)
        shutil.copytree(base, t)
        shutil.rmtree(outside, ignore_errors=True)
        os.makedirs(outside)
        with open(os.path.join(base, rel), "rb") as f: data = f.read()
        target = os.path.join(t, rel)
        os.remove(target)
        if kind == "deep":
            with open(target, "wb") as f: f.write(b"[" * 100000 + b"]" * 100000)
        elif kind == "folder":
            os.makedirs(os.path.join(target, "inside"))
        elif kind == "link out":
            with open(os.path.join(outside, "target"), "wb") as f: f.write(data)
            os.symlink(os.path.join(outside, "target"), target)
        else:
            with open(target, "wb") as f: f.write(damaged(data, kind))
        before = snapshot(outside)
        try:
            p = subprocess.run([drive, "--data-dir", t], input="wait 3\nstate\npause\nresume\nwait 1\nstate\nquit\n",
                               capture_output=True, text=True, errors="replace", timeout=300)
        except subprocess.TimeoutExpired:
            hangs += 1
            print(f"  {rel} {kind}: no answer within 300 s")
            continue
        s = next((s for s in states(p.stdout) if s), None)
        problems = []
        if p.returncode != 0 or not s:
            crashes += 1
            problems.append(f"exit {p.returncode}: {p.stderr[-800:]}")
        if snapshot(outside) != before:
            outside_writes += 1
            problems.append("wrote outside the data folder")
        if s and not kept_apart(rel, s):
            lost += 1
            problems.append(f"best {s.get('best')} (was {ref.get('best')}), rotate items {s.get('rotateItems')} (were {ref.get('rotateItems')})")
        if problems: print(f"  {rel} {kind}: " + "; ".join(problems))
print(f"  {len(saves)} files x {len(KINDS)} kinds of damage: {trials} launches, {crashes} crashed or failed, {hangs} hung, "
      f"{outside_writes} wrote outside the data folder, {lost} lost progress beyond the damaged file's own")
EOF
