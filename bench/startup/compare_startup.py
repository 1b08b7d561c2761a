#!/usr/bin/env python3
"""Times the program's first frame beside a bare SDL program's, side by side under one Xvfb.

All run with the start-up probe preloaded, which notes the first SDL_GL_SwapWindow (and the log
lines written before it, the SDL calls that open the window, fsync and processor time); times are
counted from the moment each process is spawned. One first start of each is not counted (it makes
the user folder); then the runs alternate between them, each start of a program a second start on
the same user folder. Several programs (say, before and after a change) are timed in the same run.
Prints the medians, the ratio to the bare program, the machine's load, the SDL calls, and the
median time of every log line of each program's start-up.

Example, in the configuration of scripts/run-game.sh with the benchmarks on:
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTS=OFF -DBUILD_BENCHMARKS=ON
  ninja -C build/release settlement bare_sdl_start startup_probe
  bench/startup/compare_startup.py --build build/release --runs 15
  bench/startup/compare_startup.py --build build/release --program OLD/app/settlement --program build/release/app/settlement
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
    """(present ns, fsync count, fsync ns, [(ns, thread cpu ns, log text)], [(start ns, end ns, SDL call)],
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
            stamp, cpu_stamp, text = rest.split(" ", 2)
            lines.append((int(stamp), int(cpu_stamp), text.rstrip()))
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
        "lines": [(to_ms(ns), cpu_ns / 1e6, text) for ns, cpu_ns, text in lines],
        "calls": [(to_ms(begin), to_ms(end), name) for begin, end, name in calls],
        "cpu_ms": cpu[0] / 1e6,
        "main_cpu_ms": cpu[1] / 1e6,
    }


def median(values):
    return statistics.median(values) if values else float("nan")


def print_calls(results):
    """The median start and length of each SDL call that opens the window, in every program."""
    print("\nSDL calls (median ms since spawn, and length):")
    for name, runs in results.items():
        names = [call[2] for call in runs[0]["calls"]]
        matching = [run for run in runs if [call[2] for call in run["calls"]] == names]
        for index, call in enumerate(names):
            at = median([run["calls"][index][0] for run in matching])
            length = median([run["calls"][index][1] - run["calls"][index][0] for run in matching])
            print(f"  {name:10s} {at:8.1f}  {length:7.1f}  {call}")


def print_log_lines(name, runs):
    """The median time of each start-up log line, over the runs whose lines match the first's, and
    the median processor time the main thread spent since the line before."""
    texts = [line[2] for line in runs[0]["lines"]]
    matching = [run for run in runs if [line[2] for line in run["lines"]] == texts]
    print(f"\nThe log lines of {name} before its first frame ({len(matching)} runs; median ms since spawn, "
          "its step, the main thread's processor time in the step):")
    previous = 0.0
    for index, text in enumerate(texts):
        at = median([run["lines"][index][0] for run in matching])
        cpu = median([run["lines"][index][1] - (run["lines"][index - 1][1] if index else 0) for run in matching])
        print(f"  {at:8.1f}  (+{at - previous:6.1f}, cpu {cpu:6.1f})  {text}")
        previous = at
    at = median([run["present"] for run in matching])
    cpu = median([run["main_cpu_ms"] - run["lines"][-1][1] for run in matching])
    print(f"  {at:8.1f}  (+{at - previous:6.1f}, cpu {cpu:6.1f})  [first frame]")


def print_summary(results, runs, load_before, load_after):
    print(f"{runs} runs each, one Xvfb, load average {load_before:.1f} before, {load_after:.1f} after")
    bare_frame = median([run["present"] for run in results["bare"]])
    for name, runs_of in results.items():
        frames = [run["present"] for run in runs_of]
        ratio = "" if name == "bare" else f", {median(frames) / bare_frame:.2f} x bare"
        print(f"  {name:10s} first frame median {median(frames):7.1f} ms (min {min(frames):.1f}, max "
              f"{max(frames):.1f}){ratio}; processor time {median([r['cpu_ms'] for r in runs_of]):.1f} ms, main "
              f"thread {median([r['main_cpu_ms'] for r in runs_of]):.1f} ms; fsync "
              f"{median([r['fsync_count'] for r in runs_of]):.0f} calls, {median([r['fsync_ms'] for r in runs_of]):.1f} ms")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", type=Path, help="a build folder holding all three targets")
    parser.add_argument("--program", type=Path, action="append",
                        help="a program to time; several are timed in turn (default: BUILD/app/settlement)")
    parser.add_argument("--bare", type=Path, help="the bare program (default: BUILD/bench/startup/bare_sdl_start)")
    parser.add_argument("--probe", type=Path, help="the probe (default: BUILD/bench/startup/libstartup_probe.so)")
    parser.add_argument("--runs", type=int, default=15, help="counted runs of each (default 15)")
    args = parser.parse_args()
    if args.build:
        args.program = args.program or [args.build / "app" / "settlement"]
        args.bare = args.bare or args.build / "bench" / "startup" / "bare_sdl_start"
        args.probe = args.probe or args.build / "bench" / "startup" / "libstartup_probe.so"
    for path in (args.program or [None]) + [args.bare, args.probe]:
        if not path or not path.exists():
            sys.exit(f"missing: {path} (give --build or the three paths)")

    # Named "program" alone, else "program 1", "program 2"... in the order given.
    commands = {"bare": ([str(args.bare)], True)}
    for index, program in enumerate(args.program):
        commands["program" if len(args.program) == 1 else f"program {index + 1}"] = ([str(program)], False)
    for name, (command, _) in commands.items():
        print(f"{name}: {command[0]}")
    server, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory(prefix="startup-") as home:
            env = {key: value for key, value in os.environ.items() if not key.startswith("XDG_")}
            probe_out = os.path.join(home, "probe.txt")
            env.update(HOME=home, DISPLAY=display, LD_PRELOAD=str(args.probe.resolve()), STARTUP_PROBE_OUT=probe_out)
            env.pop("WAYLAND_DISPLAY", None)
            for command, stops_itself in commands.values():
                run_once(command, env, probe_out, stops_itself)
            load_before = os.getloadavg()[0]
            results = {name: [] for name in commands}
            order = list(commands.items())
            for round_index in range(args.runs):
                for name, (command, stops_itself) in order if round_index % 2 == 0 else reversed(order):
                    results[name].append(run_once(command, env, probe_out, stops_itself))
            load_after = os.getloadavg()[0]
    finally:
        server.terminate()
        server.wait()

    print_summary(results, args.runs, load_before, load_after)
    print_calls(results)
    for name, runs in results.items():
        if name != "bare":
            print_log_lines(name, runs)


if __name__ == "__main__":
    main()
