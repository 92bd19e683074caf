"""Runs the holiday peers and Velkoro side by side and prints one table.

Every system does the same work, every holiday of every year 1970-2050 read with its date and
name, in its own process, timing its own loop with a monotonic clock and printing the median
sweep. The systems take turns: each round runs all of them once, each round in a different order,
and the table shows each system's median over the rounds. Ratios are to the fastest peer of this
run, so every figure of the table comes from the same run."""

import argparse
import os
import platform
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PEERS = ["japanese-holidays", "@holiday-jp/holiday_jp", "date-holidays", "python3-holidays"]
# A peer on years it has not computed before: shown, but never the fastest peer the ratios are to.
PEER_FRESH = ["japanese-holidays-fresh"]
OURS = ["velkoro-engine", "velkoro-law", "velkoro-control", "velkoro-control-law",
        "velkoro-control-law-fresh", "velkoro-registry", "velkoro-python"]
# Rows that do the same work on years computed anew, each compared with the fresh peer too.
FRESH_PAIRS = [("velkoro-law", "japanese-holidays-fresh"),
               ("velkoro-control-law-fresh", "japanese-holidays-fresh"),
               # Python against Python: both compute each year anew, as each call asks.
               ("velkoro-python", "python3-holidays")]


def command(system, velkoro, budget_ms):
    if system == "python3-holidays":
        return ["/usr/bin/python3", os.path.join(HERE, "python_peers.py"), str(budget_ms)]
    if system == "velkoro-python":
        return ["/usr/bin/python3", os.path.join(HERE, "velkoro_python_peer.py"), str(budget_ms)]
    if system.startswith("velkoro-"):
        return [velkoro, system.removeprefix("velkoro-"), str(budget_ms)]
    return ["node", os.path.join(HERE, "js_peers.js"), system, str(budget_ms)]


def python_env(velkoro):
    # The module of the same bench build as velkoro_peers.
    return dict(os.environ, PYTHONPATH=os.path.join(os.path.dirname(velkoro), "python"))


def python_calls(script, velkoro):
    # "<call> <ns per call> <calls>" lines, by call.
    out = subprocess.run(["/usr/bin/python3", os.path.join(HERE, script), "calls"], check=True,
                         capture_output=True, text=True, env=python_env(velkoro)).stdout
    return {name: (float(ns), int(n)) for name, ns, n in (line.split() for line in out.splitlines())}


def measure(system, velkoro, budget_ms, workdir):
    # The control reads a definition file from its folder: an empty folder gives the defaults.
    out = subprocess.run(command(system, velkoro, budget_ms), cwd=workdir, check=True,
                         capture_output=True, text=True, env=python_env(velkoro)).stdout.split()
    if len(out) != 3 or out[0] != system:
        sys.exit(f"{system}: unexpected output {out!r}")
    return float(out[1]), int(out[2])


def machine():
    cpu = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as f:
            cpu = next(l.split(":", 1)[1].strip() for l in f if l.startswith("model name"))
    except (OSError, StopIteration):
        pass
    node = subprocess.run(["node", "--version"], capture_output=True, text=True).stdout.strip()
    return (f"{cpu}, {os.cpu_count()} cores, Linux {platform.release()}, node {node}, "
            f"Python {platform.python_version()}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velkoro", required=True, help="the velkoro_peers program")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--budget-ms", type=int, default=500,
                        help="how long each system repeats its sweep in each round")
    parser.add_argument("--markdown", action="store_true", help="print the table as Markdown")
    args = parser.parse_args()

    systems = PEERS + PEER_FRESH + OURS
    runs = {s: [] for s in systems}
    counts = {}
    with tempfile.TemporaryDirectory() as workdir:
        for round_no in range(args.rounds):
            shift = round_no * 3 % len(systems)
            order = systems[shift:] + systems[:shift]
            if round_no % 2:
                order.reverse()
            for system in order:
                ns, count = measure(system, args.velkoro, args.budget_ms, workdir)
                runs[system].append(ns)
                counts[system] = count
                print(f"round {round_no + 1}: {system} {ns:.1f} ns/year", file=sys.stderr)

    medians = {s: statistics.median(runs[s]) for s in systems}
    fastest = min(PEERS, key=lambda s: medians[s])
    rows = [(s, medians[s], counts[s], medians[s] / medians[fastest], medians[fastest] / medians[s])
            for s in systems]
    header = ("system", "ns per year", "holidays 1970-2050", "ratio to fastest peer",
              "speed-up over it")
    cells = [header] + [(s, f"{ns:,.0f}", str(n), f"{r:.4g}", f"{x:.3g}x")
                        for s, ns, n, r, x in rows]
    calls = python_calls("velkoro_python_peer.py", args.velkoro)
    peer_calls = python_calls("python_peers.py", args.velkoro)
    print(f"machine: {machine()}")
    is_holiday = calls["is_holiday"][0]
    print(f"velkoro.is_holiday: {is_holiday:.0f} ns per call, over the {calls['is_holiday'][1]} "
          "days 1970-2050 (the call from Python, the day's conversion and the month's look-up); "
          f"python3-holidays' 'day in calendar': {peer_calls['in'][0]:.0f} ns "
          f"({peer_calls['in'][0] / is_holiday:.3g}x)")
    print("velkoro, ns per call (median): " +
          ", ".join(f"{name} {ns:,.0f}" for name, (ns, _) in calls.items() if name != "is_holiday"))
    print(f"rounds: {args.rounds}, {args.budget_ms} ms of sweeps per system and round; "
          f"fastest peer: {fastest}")
    if args.markdown:
        print("| " + " | ".join(header) + " |")
        print("|" + "|".join("---" if i == 0 else "---:" for i in range(len(header))) + "|")
        for row in cells[1:]:
            print("| " + " | ".join(row) + " |")
    else:
        widths = [max(len(row[i]) for row in cells) for i in range(len(header))]
        for row in cells:
            print("  ".join(c.ljust(w) if i == 0 else c.rjust(w)
                            for i, (c, w) in enumerate(zip(row, widths))))
    print()
    for ours, peer in FRESH_PAIRS:
        print(f"{ours} against {peer}: {medians[peer] / medians[ours]:.3g}x")


main()
