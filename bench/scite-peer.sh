# What the scripts that drive Quarlind beside SciTE share: the checks, a program folder of its own, one
# Xvfb with openbox, a graphics configuration of any length, and the processor time of a process.
# Sourced after `root` and `build` are set; sets `work`, `program` and DISPLAY, and cleans up on exit.

for tool in scite Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed (Debian: apt-get install scite xvfb openbox xdotool)" >&2; exit 1; }
done
[ -x "$build/bin/quarlind" ] || { echo "$build/bin/quarlind is missing; build it first" >&2; exit 1; }
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" \
  || echo "warning: $build is not a Release build; the figures mean little" >&2

work="$(mktemp -d)"
xvfb="" wm="" program_pid="" window=""
cleanup() {
  for pid in $program_pid $wm $xvfb; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Lines as a graphics configuration holds them, CR LF as the game's own files have them.
make_conf() {
  awk -v n="$1" 'BEGIN {
    for (i = 0; i < n; i++)
      if (i % 5 == 0) printf "custom_%d.moving.left:\t\t\tRocksCE.pcx\r\n", i % 256 + 1
      else printf "custom_%d.moving.left.xpos:\t\t%d\r\n", i % 256 + 1, (i % 16) * 32
  }' > "$2"
}

# A program folder of its own, past the first-run tip, so the build's stays untouched.
program="$work/program"
mkdir -p "$program"
for entry in quarlind quarlind-help tessarine Help.zip data Macros previews; do
  [ -e "$build/bin/$entry" ] && cp -a "$build/bin/$entry" "$program/"
done
[ -f "$program/data/user.ini" ] || cp "$program/data/user.ini.shipped" "$program/data/user.ini"
sed -i 's/^1stTime=.*/1stTime=0/' "$program/data/user.ini"
cp "$program/data/user.ini" "$work/user.ini"

mkdir -p "$work/home" "$work/runtime" "$work/fb"
chmod 700 "$work/runtime"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -fbdir "$work/fb" -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(cat "$work/display")"
export DISPLAY HOME="$work/home"
export XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache" \
  XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

# Nanoseconds of processor time of every thread of a process.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f\n", s }'
}
rss_kb() {
  awk '/^VmRSS:/ { print $2 }' /proc/"$1"/status
}
# Waits until a second passes with under 20 ms of processor time (at most a minute).
settle() {
  local before after
  for _ in $(seq 60); do
    before="$(cpu_ns "$1")"
    sleep 1
    after="$(cpu_ns "$1")"
    if [ $((after - before)) -lt 20000000 ]; then return 0; fi
  done
  return 0
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Starts a program on a file as the first start would (no recovery files, open tabs or settings of an
# earlier run) and waits for its window: sets program_pid and window.
start_program() {
  local file="$1"; shift
  rm -rf "$work/home" && mkdir -p "$work/home"
  cp "$work/user.ini" "$program/data/user.ini"
  "$@" "$file" >/dev/null 2>&1 &
  program_pid=$!
  window=""
  for _ in $(seq 600); do
    window="$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | tail -1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window of $*" >&2; return 1; }
}

focus_program() {
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  sleep 0.3
}

stop_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}
