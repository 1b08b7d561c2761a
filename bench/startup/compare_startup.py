#!/usr/bin/env python3
"""Times the program's first frame beside a bare SDL program's, side by side under one Xvfb.

Both run with the start-up probe preloaded, which notes the first SDL_GL_SwapWindow (and the log
lines written before it); times are counted from the moment each process is spawned. One first
start of each is not counted (it makes the user folder); then the runs alternate between the two,
each start of the program a second start on the same user folder. Prints the medians, the ratio,
the machine's load, and the median time of every log line of the program's start-up.

Example, in the configuration of scripts/run-game.sh with the benchmarks on:
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF -DBUILD_BENCHMARKS=ON
  ninja -C build/release settlement bare_sdl_start startup_probe
  bench/startup/compare_startup.py --build build/release --runs 15
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PROBE_POLL_SECONDS = 0.002
RUN_TIMEOUT_SECONDS = 60.0


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        sys.exit("Xvfb did not start")
    return server, ":" + number


def read_probe(path):
    """(present ns, fsync count, fsync ns, [(ns, log text)], [(start ns, end ns, SDL call)],
    (process cpu ns, main thread cpu ns))."""
    present, fsync_count, fsync_time, lines, calls, cpu = None, 0, 0, [], [], (0, 0)
    for line in Path(path).read_text(errors="replace").splitlines():
        kind, _, rest = line.partition(" ")
        if kind == "present":
            present = int(rest)
        elif kind == "fsync":
            count, ns = rest.split()
            fsync_count, fsync_time = int(count), int(ns)
        elif kind == "log":
            stamp, _, text = rest.partition(" ")
            lines.append((int(stamp), text.rstrip()))
        elif kind == "cpu":
            cpu = tuple(int(ns) for ns in rest.split())
        elif kind == "call":
            start, end, name = rest.split(" ", 2)
            calls.append((int(start), int(end), name))
    return present, fsync_count, fsync_time, lines, calls, cpu


def run_once(command, env, probe_out, stops_itself):
    """Starts the command and returns the probe's record with times in ms since the spawn."""
    if os.path.exists(probe_out):
        os.unlink(probe_out)
    start = time.monotonic_ns()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + RUN_TIMEOUT_SECONDS
    record = None
    while time.monotonic() < deadline:
        if os.path.exists(probe_out):
            try:
                record = read_probe(probe_out)
            except (OSError, ValueError):
                record = None
            if record and record[0] is not None:
                break
            record = None
        if stops_itself and process.poll() is not None and not os.path.exists(probe_out):
            break
        time.sleep(PROBE_POLL_SECONDS)
    if not stops_itself and process.poll() is None:
        process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=RUN_TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    if record is None:
        sys.exit(f"{command[0]} showed no frame (exit code {process.returncode})")
    present, fsync_count, fsync_time, lines, calls, cpu = record
    to_ms = lambda ns: (ns - start) / 1e6
    return {
        "present": to_ms(present),
        "fsync_count": fsync_count,
        "fsync_ms": fsync_time / 1e6,
        "lines": [(to_ms(ns), text) for ns, text in lines],
        "calls": [(to_ms(begin), to_ms(end), name) for begin, end, name in calls],
        "cpu_ms": cpu[0] / 1e6,
        "main_cpu_ms": cpu[1] / 1e6,
    }


def median(values):
    return statistics.median(values) if values else float("nan")


def print_calls(results):
    """The median start and length of each SDL call that opens the window, in both programs."""
    print("\nSDL calls (median ms since spawn, and length):")
    for name, runs in results.items():
        names = [call[2] for call in runs[0]["calls"]]
        matching = [run for run in runs if [call[2] for call in run["calls"]] == names]
        for index, call in enumerate(names):
            at = median([run["calls"][index][0] for run in matching])
            length = median([run["calls"][index][1] - run["calls"][index][0] for run in matching])
            print(f"  {name:8s} {at:8.1f}  {length:7.1f}  {call}")


def print_log_lines(runs):
    """The median time of each start-up log line, over the runs whose lines match the first's."""
    texts = [text for _, text in runs[0]["lines"]]
    matching = [run for run in runs if [text for _, text in run["lines"]] == texts]
    print(f"\nThe program's log lines before its first frame (median ms since spawn, {len(matching)} runs):")
    previous = 0.0
    for index, text in enumerate(texts):
        at = median([run["lines"][index][0] for run in matching])
        print(f"  {at:8.1f}  (+{at - previous:6.1f})  {text}")
        previous = at
    at = median([run["present"] for run in matching])
    print(f"  {at:8.1f}  (+{at - previous:6.1f})  [first frame]")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, help="a build folder holding all three targets")
    parser.add_argument("--program", type=Path, help="the program (default: BUILD/app/settlement)")
    parser.add_argument("--bare", type=Path, help="the bare program (default: BUILD/bench/startup/bare_sdl_start)")
    parser.add_argument("--probe", type=Path, help="the probe (default: BUILD/bench/startup/libstartup_probe.so)")
    parser.add_argument("--runs", type=int, default=15, help="counted runs of each (default 15)")
    args = parser.parse_args()
    if args.build:
        args.program = args.program or args.build / "app" / "settlement"
        args.bare = args.bare or args.build / "bench" / "startup" / "bare_sdl_start"
        args.probe = args.probe or args.build / "bench" / "startup" / "libstartup_probe.so"
    for path in (args.program, args.bare, args.probe):
        if not path or not path.exists():
            sys.exit(f"missing: {path} (give --build or the three paths)")

    server, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory(prefix="startup-") as home:
            env = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
            probe_out = os.path.join(home, "probe.txt")
            env.update(HOME=home, DISPLAY=display, LD_PRELOAD=str(args.probe.resolve()), STARTUP_PROBE_OUT=probe_out)
            env.pop("WAYLAND_DISPLAY", None)
            program = ([str(args.program)], False)
            bare = ([str(args.bare)], True)
            for command, stops_itself in (program, bare):
                run_once(command, env, probe_out, stops_itself)
            load_before = os.getloadavg()[0]
            results = {"program": [], "bare": []}
            for round_index in range(args.runs):
                order = [("program", program), ("bare", bare)]
                for name, (command, stops_itself) in order if round_index % 2 == 0 else reversed(order):
                    results[name].append(run_once(command, env, probe_out, stops_itself))
            load_after = os.getloadavg()[0]
    finally:
        server.terminate()
        server.wait()

    program_frames = [run["present"] for run in results["program"]]
    bare_frames = [run["present"] for run in results["bare"]]
    print(f"{args.runs} runs each, one Xvfb, load average {load_before:.1f} before, {load_after:.1f} after")
    print(f"  bare SDL first frame:    median {median(bare_frames):7.1f} ms  (min {min(bare_frames):.1f}, "
          f"max {max(bare_frames):.1f})")
    print(f"  program's first frame:   median {median(program_frames):7.1f} ms  (min {min(program_frames):.1f}, "
          f"max {max(program_frames):.1f})")
    print(f"  ratio of the medians:    {median(program_frames) / median(bare_frames):.2f}")
    for name, runs in (("bare SDL", results["bare"]), ("program", results["program"])):
        print(f"  {name + ' processor time:':24s} median {median([r['cpu_ms'] for r in runs]):7.1f} ms, main thread "
              f"{median([r['main_cpu_ms'] for r in runs]):.1f} ms")
    print(f"  program's fsync calls before it: {median([r['fsync_count'] for r in results['program']]):.0f}, "
          f"median {median([r['fsync_ms'] for r in results['program']]):.1f} ms")
    print_calls(results)
    print_log_lines(results["program"])


if __name__ == "__main__":
    main()
