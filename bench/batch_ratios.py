#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The ratios of plakora-batch to its peers from scripts/bench's hyperfine runs.

batch_ratios.py <results dir>
"""
import json
import os
import sys

PICTURES = (("green", "caption on green"), ("card", "caption on the card (halo; peers: stroke)"))


def medians(path):
    with open(path) as f:
        return {r["command"]: r["median"] * 1000 for r in json.load(f)["results"]}


def cpu(path):
    """Mean user + system time in ms: on a loaded machine wall time mostly measures the wait."""
    with open(path) as f:
        return {r["command"]: (r["user"] + r["system"]) * 1000 for r in json.load(f)["results"]}


def loads(results):
    """The 1-minute load average before and after each run, by run."""
    noted = {}
    with open(os.path.join(results, "batch_load.txt")) as f:
        for line in f:
            name, one, *_ = line.split()
            noted[name] = one
    return noted


def main(results):
    load = loads(results)
    with open(os.path.join(results, "batch_tool_rss_kb.txt")) as f:
        rss_mb = int(f.read().split()[0]) / 1024

    print("| picture | measure | plakora-batch | peer | ratio (peer / plakora-batch) | goal "
          "| CPU ratio (user + sys) | load before → after |")
    print("|---|---|---:|---:|---:|---|---:|---|")
    after = {}
    for kind, title in PICTURES:
        one_path = os.path.join(results, f"hyperfine_batch_tool_one_{kind}.json")
        many_path = os.path.join(results, f"hyperfine_batch_tool_many_{kind}.json")
        one, one_cpu = medians(one_path), cpu(one_path)
        many, many_cpu = medians(many_path), cpu(many_path)
        one_load = f"{load[f'one-{kind}-before']} → {load[f'one-{kind}-after']}"
        many_load = f"{load[f'many-{kind}-before']} → {load[f'many-{kind}-after']}"
        fastest = min(("imagemagick-tuned", "graphicsmagick-tuned"), key=one.get)
        print(f"| {title} | one poster, whole process, against {fastest} | {one['plakora-batch']:.1f} ms "
              f"| {one[fastest]:.1f} ms | {one[fastest] / one['plakora-batch']:.2f} | > 1 "
              f"| {one_cpu[fastest] / one_cpu['plakora-batch']:.2f} | {one_load} |")
        after[kind] = {t: (many[f"{t}-50"] - many[f"{t}-1"]) / 49
                       for t in ("plakora-batch", "pillow-tuned", "pillow-default")}
        each = after[kind]
        each_cpu = {t: (many_cpu[f"{t}-50"] - many_cpu[f"{t}-1"]) / 49 for t in each}
        for peer in ("pillow-tuned", "pillow-default"):
            print(f"| {title} | each poster after the first, against {peer} | {each['plakora-batch']:.2f} ms "
                  f"| {each[peer]:.2f} ms | {each[peer] / each['plakora-batch']:.2f} | ≥ 3 "
                  f"| {each_cpu[peer] / each_cpu['plakora-batch']:.2f} | {many_load} |")
            print(f"| {title} | 50 posters, whole process, against {peer} | {many['plakora-batch-50']:.1f} ms "
                  f"| {many[peer + '-50']:.1f} ms | {many[peer + '-50'] / many['plakora-batch-50']:.2f} | ≥ 3 "
                  f"| {many_cpu[peer + '-50'] / many_cpu['plakora-batch-50']:.2f} | {many_load} |")
    print(f"| caption on green | peak RSS of the 50-poster batch | {rss_mb:.1f} MB | | | < 120 MB | | |")

    printed = medians(os.path.join(results, "hyperfine_batch_print.json"))
    per_poster = (printed["print-50"] - printed["print-1"]) / 49
    per_page = (printed["pdf-50"] - printed["pdf-1"]) / 49 - after["green"]["plakora-batch"]
    print()
    print(f"| print measure (caption on green; load {load['print-before']} → {load['print-after']}) | plakora-batch |")
    print("|---|---:|")
    print(f"| 50 posters at scale 3, whole process | {printed['print-50']:.1f} ms |")
    print(f"| each poster at scale 3 after the first | {per_poster:.2f} ms |")
    print(f"| 50 posters and their 50-page PDF, whole process | {printed['pdf-50']:.1f} ms |")
    print(f"| each PDF page after the first | {per_page:.2f} ms |")


if __name__ == "__main__":
    main(sys.argv[1])
