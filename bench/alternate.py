#!/usr/bin/env python3
"""Commands timed by hyperfine in alternating rounds, so that a machine whose load drifts
weighs on every command alike: each round runs all of them (RUNS times each), the first
round in the order given, every later round with the order turned by one. The rounds'
times are pooled per command; the table gives mean ± σ, the median, the processor time
(user + system, the mean over all runs) and each command's median against its peer's
(--versus NAME=PEER), or else against the reference's.

Usage: alternate.py --reference NAME [--versus NAME=PEER ...] [--rounds 3] [--runs 10]
                    [--warmup 2] [--prepare CMD] [--unit ms|s] NAME=COMMAND ...
"""
import argparse
import json
import statistics
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--reference", required=True)
    parser.add_argument("--versus", action="append", default=[])
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--prepare")
    parser.add_argument("--unit", choices=["ms", "s"], default="ms")
    parser.add_argument("commands", nargs="+")
    args = parser.parse_args()
    commands = [entry.split("=", 1) for entry in args.commands]
    names = [name for name, _ in commands]
    peers = dict(entry.split("=", 1) for entry in args.versus)
    for name in [args.reference] + list(peers) + list(peers.values()):
        if name not in names:
            sys.exit(f"alternate.py: no command named {name}")

    times = {name: [] for name in names}
    processor = {name: [] for name in names}
    for round_index in range(args.rounds):
        turn = round_index % len(commands)
        ordered = commands[turn:] + commands[:turn]
        with tempfile.NamedTemporaryFile(suffix=".json") as export:
            call = ["hyperfine", "-N", "--style", "none", "--warmup", str(args.warmup),
                    "--runs", str(args.runs), "--export-json", export.name]
            if args.prepare:
                call += ["--prepare", args.prepare]
            for name, command in ordered:
                call += ["-n", name, command]
            # hyperfine's warnings of outliers go to standard error; shown only on failure.
            done = subprocess.run(call, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            if done.returncode != 0:
                sys.exit(f"alternate.py: hyperfine failed:\n{done.stderr}")
            for result in json.load(open(export.name))["results"]:
                times[result["command"]] += result["times"]
                processor[result["command"]].append(result["user"] + result["system"])

    scale = 1000 if args.unit == "ms" else 1
    print(f"| command | mean ± σ ({args.unit}) | median ({args.unit}) | processor time ({args.unit}) | median / peer's | peer |")
    print("|---|---|---|---|---|---|")
    for name in names:
        run = times[name]
        cpu = statistics.mean(processor[name])
        peer = peers.get(name, args.reference)
        print(f"| {name} | {statistics.mean(run) * scale:.2f} ± {statistics.stdev(run) * scale:.2f} | "
              f"{statistics.median(run) * scale:.2f} | {cpu * scale:.2f} | "
              f"{statistics.median(run) / statistics.median(times[peer]):.2f}× | {peer} |")
    print(f"\n({args.rounds} rounds of {args.runs} runs per command, the order turned each round)")


if __name__ == "__main__":
    main()
