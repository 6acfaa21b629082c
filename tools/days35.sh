#!/usr/bin/env bash
# Plays five weeks of a new player's life, one launch for each session of a day, with the local
# server on loopback, and stops at the first check that fails.
#   tools/days35.sh DIR [--play FILE] [--start YYYY-MM-DD] [--days N]
# The play (tools/days35.drive by default) is a driver script cut into sessions: a line
# "@day N HH:MM" starts a launch on day N after the start date at that local time; the lines under
# it are its commands, and "$OUT" in them stands for DIR. A line "#options ..." before the first
# session gives the driver's options for every launch. Every command must answer ok; `expect`
# lines are the checks, and every session must end with no error counted. A command written
# "?command" may fail: it is for what shows only some of the time ("?tap Guide/Close"). Each session's
# commands, answers, log and the data folder it left are kept in DIR.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() { echo "usage: tools/days35.sh DIR [--play FILE] [--start YYYY-MM-DD] [--days N]"; }
[ $# -ge 1 ] || { usage >&2; exit 2; }
case "$1" in -h|--help) usage; exit 0 ;; -*) echo "days35.sh: the first argument is the output folder" >&2; exit 2 ;; esac
out_arg="$1"; shift
play="$root/tools/days35.drive"
start="2027-03-01"
days=35
while [ $# -gt 0 ]; do
  case "$1" in --play|--start|--days) [ $# -ge 2 ] || { echo "days35.sh: $1 needs a value" >&2; exit 2; } ;; esac
  case "$1" in
    --play) play="$2" ;;
    --start) date -d "$2" >/dev/null 2>&1 || { echo "days35.sh: --start takes a date like 2027-03-01" >&2; exit 2; }
             start="$2" ;;
    --days) [[ "$2" =~ ^[1-9][0-9]*$ ]] || { echo "days35.sh: --days takes a whole number above 0" >&2; exit 2; }
            days="$2" ;;
    *) echo "days35.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
  shift 2
done
[ -f "$play" ] || { echo "days35.sh: no play file $play" >&2; exit 2; }
out="$(mkdir -p "$out_arg" && cd "$out_arg" && pwd)" || { echo "days35.sh: cannot make the folder '$out_arg'" >&2; exit 2; }
build="$root/build/release"
for tool in tessgrid-drive tessgrid-server; do
  [ -x "$build/$tool" ] || { echo "days35.sh: build $tool first (cmake --build --preset release)" >&2; exit 2; }
done

data="$out/data"
rm -rf "$data" "$out/server" "$out"/session-* "$out"/day*.png
mkdir -p "$data" "$out/server"

# The local server, on a free port of 127.0.0.1; its first line is its address.
coproc SERVER { exec "$build/tessgrid-server" --port 0 --data-dir "$out/server" 2>"$out/server.log"; }
server_pid=$SERVER_PID
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
read -r -t 10 address <&"${SERVER[0]}" || { echo "days35.sh: the local server did not start" >&2; exit 1; }
echo "days35: server at $address"
# The server's own schedule follows the real date; these five weeks get one of their own: a garden
# event in each fortnight and the Jigsaw Challenge in the weeks between.
schedule() {
  local id=$1 kind=$2 name=$3 from=$4 to=$5 pack=$6
  printf '{"id":%d,"name":"%s","type":"%s","start_time":"%sT00:00:00Z","end_time":"%sT00:00:00Z","min_version":"1.9.0","resource_zip":"%s/tessgrid/v1/activity/pack/%s.zip"}' \
    "$id" "$name" "$kind" "$(date -d "$start + $from days" +%F)" "$(date -d "$start + $to days" +%F)" "$address" "$pack"
}
mkdir -p "$out/server/content/activity"
{
  printf '{"code":0,"message":"","data":{"list":['
  schedule 4101 Collection "garden 1" -1 14 collection; printf ','
  schedule 3101 JigsawChallenge "jigsaw challenge 1" 7 21 jigsaw_challenge; printf ','
  schedule 4102 Collection "garden 2" 14 28 collection; printf ','
  schedule 3102 JigsawChallenge "jigsaw challenge 2" 21 35 jigsaw_challenge; printf ','
  schedule 4103 Collection "garden 3" 28 42 collection
  printf ']}}\n'
} >"$out/server/content/activity/schedule.json"

read -r -a options < <(sed -n 's/^#options //p' "$play" | head -n 1) || true

# Splits the play into sessions: session-NNN.cmds, with its day and time in session-NNN.when.
awk -v dir="$out" '
  /^@day / { n++; file = sprintf("%s/session-%03d", dir, n); print $2, $3 > (file ".when"); close(file ".when"); next }
  /^[[:space:]]*(#|$)/ { next }
  n > 0 { print > (file ".cmds") }
' "$play"

failed=0
for when in "$out"/session-*.when; do
  session="${when%.when}"
  read -r day time <"$when"
  [ "$day" -lt "$days" ] || continue
  clock="$(date -d "$start + $day days" +%Y-%m-%d)T$time:00"
  sed -i "s|\$OUT|$out|g" "$session.cmds"
  # Which lines may fail, and the commands as the driver takes them.
  grep -n '^?' "$session.cmds" | cut -d: -f1 >"$session.optional" || true
  sed -i 's/^?//' "$session.cmds"
  # Every session ends on a look at the state, which must count no error.
  echo "expect errors 0" >>"$session.cmds"
  echo state >>"$session.cmds"
  "$build/tessgrid-drive" --data-dir "$data" --server "$address" --clock "$clock" "${options[@]}" \
    <"$session.cmds" >"$session.answers" 2>"$session.log" || true
  # The folder as the session left it, to look into or to start from by hand.
  cp -r "$data" "$session.data"
  # One answer a command, in order: a missing answer means the game stopped early.
  lines=$(wc -l <"$session.cmds")
  answers=$(wc -l <"$session.answers")
  bad="$(paste -d '\t' "$session.cmds" "$session.answers" |
    awk -v optional=" $(tr '\n' ' ' <"$session.optional")" \
      '/"ok":false/ && index(optional, " " NR " ") == 0 { print NR ":" $0 }' || true)"
  if [ -n "$bad" ] || [ "$answers" -lt "$lines" ]; then
    echo "days35: day $day at $time ($(basename "$session")) failed:" >&2
    [ -n "$bad" ] && echo "$bad" | sed 's/^/  line /' >&2
    [ "$answers" -lt "$lines" ] && echo "  only $answers answers to $lines commands (see $session.log)" >&2
    failed=1
    break
  fi
  last="$(tail -n 1 "$session.answers")"
  field() { grep -o "\"$1\":[^,}]*" <<<"$last" | head -n 1 | cut -d: -f2-; }
  echo "days35: day $day $time ok: mode $(field mode), best $(field best), screens $(grep -o '"screens":\[[^]]*\]' <<<"$last" | cut -d: -f2)"
done
exit $failed
