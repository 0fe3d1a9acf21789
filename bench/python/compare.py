# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

"""Times the Python module's functions beside the C++ forms they call, on
the same arrays, and shapely's intersects over the same pairs as a loop.

    python3 compare.py BATCH_TIMES WORK_DIR [PAIRS [SEARCH [RUNS]]]

PAIRS pairs of random segments of the unit square, SEARCH short random
segments for the search (about ten meetings each), RUNS runs of each, the
median taken (10**6, 10**5 and 7 by default). shapely is timed on the
first 10**5 pairs alone, its time per pair given for all of them. Prints
the table of docs/python.md; the counts each side found must agree, or it
fails."""

import statistics
import subprocess
import sys
import time

import numpy as np

import segment_intersection as si


def median_ms(work, runs):
    times, result = [], None
    for _ in range(runs):
        start = time.perf_counter()
        result = work()
        times.append((time.perf_counter() - start) * 1e3)
    return statistics.median(times), result


def main():
    batch_times, work_dir = sys.argv[1], sys.argv[2]
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 10**6
    searched = int(sys.argv[4]) if len(sys.argv) > 4 else 10**5
    runs = int(sys.argv[5]) if len(sys.argv) > 5 else 7
    rng = np.random.default_rng(1)
    first = rng.random((pairs, 4))
    second = rng.random((pairs, 4))
    # Segments of length about 2/sqrt(SEARCH) over the unit square.
    starts = rng.random((searched, 2))
    length = 2.0 / np.sqrt(searched)
    search = np.hstack([starts, starts + rng.uniform(-length, length, (searched, 2))])
    np.vstack([first, second]).tofile(f"{work_dir}/pairs.f64")
    search.tofile(f"{work_dir}/search.f64")

    cpp = {}
    out = subprocess.run([batch_times, f"{work_dir}/pairs.f64", f"{work_dir}/search.f64", str(runs)],
                         check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        name, ms, count = line.split()
        cpp[name] = (float(ms), int(count))

    counted = {
        "segments_intersect": lambda r: int(r.sum()),
        "exact_segments_intersect": lambda r: int(r.sum()),
        "intersection": lambda r: int((r["kind"] != si.NONE).sum()),
        "intersecting_pairs": lambda r: len(r),
    }
    rows = []
    for name, count_of in counted.items():
        function = getattr(si, name)
        if name == "intersecting_pairs":
            ms, result = median_ms(lambda: function(search), runs)
        else:
            ms, result = median_ms(lambda: function(first, second), runs)
        if count_of(result) != cpp[name][1]:
            sys.exit(f"{name}: the module found {count_of(result)}, C++ {cpp[name][1]}")
        rows.append((name, ms, cpp[name][0], cpp[name][1]))

    shapely_ms = None
    try:
        from shapely.geometry import LineString
        import shapely
    except ImportError:
        pass
    else:
        sample = min(pairs, 10**5)
        lines_a = [LineString([(s[0], s[1]), (s[2], s[3])]) for s in first[:sample]]
        lines_b = [LineString([(s[0], s[1]), (s[2], s[3])]) for s in second[:sample]]
        ms, found = median_ms(lambda: sum(a.intersects(b) for a, b in zip(lines_a, lines_b)),
                              max(1, runs // 3))
        exact = int(si.exact_segments_intersect(first[:sample], second[:sample]).sum())
        shapely_ms = ms * pairs / sample
        shapely_row = (f"shapely {shapely.__version__} intersects, a loop (LineStrings made beforehand)",
                       shapely_ms, found, exact)

    print(f"{pairs:,} pairs of random segments of the unit square; {searched:,} short segments "
          f"searched; median of {runs} runs, in milliseconds")
    print()
    print("| call | module | C++ | module / C++ | found |")
    print("| --- | ---: | ---: | ---: | ---: |")
    for name, ms, cpp_ms, count in rows:
        print(f"| `{name}` | {ms:.1f} | {cpp_ms:.1f} | {ms / cpp_ms:.2f} | {count:,} |")
    if shapely_ms is not None:
        label, ms, found, exact = shapely_row
        verdicts = next(r for r in rows if r[0] == "segments_intersect")
        print()
        print(f"{label}: {ms:.0f} ms for {pairs:,} pairs (timed on {min(pairs, 10**5):,}), "
              f"{ms / verdicts[1]:.0f} times the module's `segments_intersect`; "
              f"it found {found:,} of the {exact:,} that meet")


if __name__ == "__main__":
    main()
