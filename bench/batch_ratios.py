#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The ratios of plakora-batch to its peers from scripts/bench's hyperfine runs.

batch_ratios.py <results dir>
"""
import json
import os
import sys


def medians(path):
    with open(path) as f:
        return {r["command"]: r["median"] * 1000 for r in json.load(f)["results"]}


def main(results):
    one = medians(os.path.join(results, "hyperfine_batch_tool_one.json"))
    many = medians(os.path.join(results, "hyperfine_batch_tool_many.json"))
    with open(os.path.join(results, "batch_tool_rss_kb.txt")) as f:
        rss_mb = int(f.read().split()[0]) / 1024

    fastest = min(("imagemagick-tuned", "graphicsmagick-tuned"), key=one.get)
    print("| measure | plakora-batch | peer | ratio (peer / plakora-batch) | goal |")
    print("|---|---:|---:|---:|---|")
    print(f"| one poster, whole process, against {fastest} | {one['plakora-batch']:.1f} ms "
          f"| {one[fastest]:.1f} ms | {one[fastest] / one['plakora-batch']:.2f} | > 1 |")
    after = {t: (many[f"{t}-50"] - many[f"{t}-1"]) / 49 for t in ("plakora-batch", "pillow-tuned", "pillow-default")}
    for peer in ("pillow-tuned", "pillow-default"):
        print(f"| each poster after the first, against {peer} | {after['plakora-batch']:.2f} ms "
              f"| {after[peer]:.2f} ms | {after[peer] / after['plakora-batch']:.2f} | ≥ 3 |")
        print(f"| 50 posters, whole process, against {peer} | {many['plakora-batch-50']:.1f} ms "
              f"| {many[peer + '-50']:.1f} ms | {many[peer + '-50'] / many['plakora-batch-50']:.2f} | ≥ 3 |")
    print(f"| peak RSS of the 50-poster batch | {rss_mb:.1f} MB | | | < 120 MB |")

    printed = medians(os.path.join(results, "hyperfine_batch_print.json"))
    per_poster = (printed["print-50"] - printed["print-1"]) / 49
    per_page = (printed["pdf-50"] - printed["pdf-1"]) / 49 - after["plakora-batch"]
    print()
    print("| print measure | plakora-batch |")
    print("|---|---:|")
    print(f"| 50 posters at scale 3, whole process | {printed['print-50']:.1f} ms |")
    print(f"| each poster at scale 3 after the first | {per_poster:.2f} ms |")
    print(f"| 50 posters and their 50-page PDF, whole process | {printed['pdf-50']:.1f} ms |")
    print(f"| each PDF page after the first | {per_page:.2f} ms |")


if __name__ == "__main__":
    main(sys.argv[1])
