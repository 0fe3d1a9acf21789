# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

"""The Python module against references that are not the library: exact
rationals (fractions.Fraction), the rule written again in Python's own
floats (IEEE doubles rounded to nearest, as the rule's are), and shapely
where its answers are exact (small integer coordinates)."""

import concurrent.futures
import importlib
import math
import os
import pathlib
import random
import re
from fractions import Fraction

import numpy as np
import pytest

import segment_intersection as si


def need(module):
    """The module a test compares with, or the test skipped without it;
    where every test must run (SEGMENT_INTERSECTION_TESTS_NEED_ALL, as the
    ci preset sets), its absence fails the test instead."""
    if os.environ.get("SEGMENT_INTERSECTION_TESTS_NEED_ALL"):
        return importlib.import_module(module)
    return pytest.importorskip(module)


# ---- References ----


def rule_orientation(s, e, p):
    """The rule, operation by operation in doubles."""
    dx1, dy1 = e[0] - s[0], e[1] - s[1]
    dx2, dy2 = p[0] - s[0], p[1] - s[1]
    a, b = dx2 * dy1, dy2 * dx1
    if a > b:
        return 1
    if a < b:
        return -1
    if dx2 * dx1 < 0 or dy2 * dy1 < 0:
        return -1
    if dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2:
        return 1
    return 0


def rule_intersect(l1, l2):
    p1, p2, q1, q2 = l1[:2], l1[2:], l2[:2], l2[2:]
    if p1 == p2 and q1 == q2:
        return p1 == q1
    if p1 == p2 or q1 == q2:
        point, seg = (p1, (q1, q2)) if p1 == p2 else (q1, (p1, p2))
        return rule_orientation(seg[0], seg[1], point) == 0
    if rule_orientation(p1, p2, q1) * rule_orientation(p1, p2, q2) > 0:
        return False
    return rule_orientation(q1, q2, p1) * rule_orientation(q1, q2, p2) <= 0


def cross(a, b):
    return a[0] * b[1] - a[1] * b[0]


def minus(a, b):
    return (a[0] - b[0], a[1] - b[1])


def on(a, b, p):
    if a == b:
        return a == p
    d, v = minus(b, a), minus(p, a)
    if cross(v, d) != 0:
        return False
    t = v[0] * d[0] + v[1] * d[1]
    return 0 <= t <= d[0] * d[0] + d[1] * d[1]


def sign(v):
    return (v > 0) - (v < 0)


def exact_meeting(l1, l2):
    """(kind, endpoints, point, end) by exact rationals, the crossing point
    rounded by float(Fraction), which is correctly rounded."""
    pts = [tuple(map(Fraction, l1[:2])), tuple(map(Fraction, l1[2:])),
           tuple(map(Fraction, l2[:2])), tuple(map(Fraction, l2[2:]))]
    given = [tuple(l1[:2]), tuple(l1[2:]), tuple(l2[:2]), tuple(l2[2:])]
    a, b, c, d = pts
    lies = [on(c, d, a), on(c, d, b), on(a, b, c), on(a, b, d)]
    endpoints = sum(1 << i for i in range(4) if lies[i])
    distinct = []
    for i in range(4):
        if lies[i] and all(pts[k] != pts[i] for k in distinct):
            distinct.append(i)
    if len(distinct) == 1:
        p = given[distinct[0]]
        return si.TOUCH, endpoints, p, p
    if len(distinct) == 2:
        i, j = distinct
        direction = minus(b, a)
        along = lambda k: minus(pts[k], a)[0] * direction[0] + minus(pts[k], a)[1] * direction[1]
        if along(j) < along(i):
            i, j = j, i
        return si.OVERLAP, endpoints, given[i], given[j]
    side = lambda s, e, p: sign(cross(minus(p, s), minus(e, s)))
    if side(a, b, c) * side(a, b, d) < 0 and side(c, d, a) * side(c, d, b) < 0:
        f = minus(d, c)
        t = cross(minus(c, a), f) / cross(minus(b, a), f)
        x = a[0] + t * (b[0] - a[0])
        y = a[1] + t * (b[1] - a[1])
        point = (0.0 if x == 0 else float(x), 0.0 if y == 0 else float(y))
        return si.CROSSING, 0, point, point
    return si.NONE, 0, (0.0, 0.0), (0.0, 0.0)


def random_segments(n, seed, scale=1.0, grid=None):
    rng = random.Random(seed)

    def value():
        if grid is not None:
            return float(rng.randint(-grid, grid))
        return rng.random() * scale

    return np.array([[value() for _ in range(4)] for _ in range(n)])


# ---- The verdicts ----


@pytest.mark.parametrize("grid", [None, 3, 8])
def test_verdicts_are_the_rules_and_exact_geometrys(grid):
    first = random_segments(3000, 1, grid=grid)
    second = random_segments(3000, 2, grid=grid)
    rule = si.segments_intersect(first, second)
    exact = si.exact_segments_intersect(first, second)
    values, certain = si.checked_segments_intersect(first, second)
    for i in range(len(first)):
        l1, l2 = list(first[i]), list(second[i])
        assert rule[i] == rule_intersect(l1, l2)
        assert values[i] == rule[i]
        assert exact[i] == (exact_meeting(l1, l2)[0] != si.NONE)
        if certain[i]:
            assert values[i] == exact[i]


@pytest.mark.parametrize("grid", [None, 3])
def test_sides_are_exact_geometrys(grid):
    segments = random_segments(3000, 3, grid=grid)
    points = random_segments(3000, 4, grid=grid)[:, :2]
    # Points on the segments' lines too: the start, and the start and the
    # end mirrored through each other, exact in doubles on the lattice.
    points[::3] = segments[::3, :2]
    if grid is not None:
        points[1::3] = 2 * segments[1::3, :2] - segments[1::3, 2:]
    sides = si.exact_side(segments, points)
    assert sides.dtype == np.int8
    for i in range(len(segments)):
        s, e, p = segments[i, :2], segments[i, 2:], points[i]
        d = tuple(map(Fraction, e)), tuple(map(Fraction, s)), tuple(map(Fraction, p))
        assert sides[i] == sign(cross(minus(d[2], d[1]), minus(d[0], d[1])))
    assert 0 in sides and 1 in sides and -1 in sides
    with pytest.raises(ValueError, match="points must have shape"):
        si.exact_side(segments, segments)
    with pytest.raises(ValueError, match="as many"):
        si.exact_side(segments, points[:10])


def test_shapes_and_sequences_are_taken_alike():
    rows = [[0, 0, 2, 2], [0, 0, 1, 0]]
    other = [[0, 2, 2, 0], [2, 0, 3, 0]]
    expected = np.array([True, False])
    for first, second in [
        (rows, other),
        (np.array(rows, dtype=np.int64), np.array(other, dtype=np.int32)),
        (np.array(rows, dtype=float).reshape(2, 2, 2), np.array(other, dtype=float).reshape(2, 2, 2)),
        ([((0, 0), (2, 2)), ((0, 0), (1, 0))], [((0, 2), (2, 0)), ((2, 0), (3, 0))]),
        (np.array(rows, dtype=float, order="F"), np.array(other, dtype=float)),
    ]:
        assert (si.exact_segments_intersect(first, second) == expected).all()
    empty = np.zeros((0, 4))
    assert si.segments_intersect(empty, empty).shape == (0,)


# ---- Where pairs meet ----


@pytest.mark.parametrize("grid", [None, 2, 6])
def test_intersection_is_exact_geometrys(grid):
    first = random_segments(2000, 3, grid=grid)
    second = random_segments(2000, 4, grid=grid)
    # Some pairs made to touch and to overlap.
    second[::7] = first[::7][:, [2, 3, 0, 1]]
    second[1::7, :2] = first[1::7, 2:]
    got = si.intersection(first, second)
    for i in range(len(first)):
        kind, endpoints, point, end = exact_meeting(list(first[i]), list(second[i]))
        assert got["kind"][i] == kind, i
        assert got["endpoints"][i] == endpoints, i
        assert tuple(got["point"][i]) == point, i
        assert tuple(got["end"][i]) == end, i


def test_crossing_points_are_the_nearest_doubles():
    # Long segments at small angles, whose points rounding decides.
    rng = random.Random(5)
    first, second = [], []
    for _ in range(2000):
        x, y = rng.uniform(-1e6, 1e6), rng.uniform(-1e6, 1e6)
        a, t = rng.uniform(0, math.pi), 10.0 ** -rng.uniform(3, 12)
        first.append([x - math.cos(a) * 1e5, y - math.sin(a) * 1e5, x + math.cos(a) * 1e5, y + math.sin(a) * 1e5])
        second.append([x - math.cos(a + t) * 1e5, y - math.sin(a + t) * 1e5,
                       x + math.cos(a + t) * 1e5, y + math.sin(a + t) * 1e5])
    got = si.intersection(first, second)
    crossings = 0
    for i in range(len(first)):
        kind, _, point, _ = exact_meeting(first[i], second[i])
        assert got["kind"][i] == kind
        if kind == si.CROSSING:
            crossings += 1
            assert tuple(got["point"][i]) == point
    assert crossings > 1000


# ---- The search ----


def every_pair(segments, kinds=None):
    pairs = []
    for i in range(len(segments)):
        for j in range(i + 1, len(segments)):
            kind, endpoints, _, _ = exact_meeting(list(segments[i]), list(segments[j]))
            if kind == si.NONE:
                continue
            if kinds is not None:
                name = {si.CROSSING: "crossing", si.OVERLAP: "overlap"}.get(kind)
                if kind == si.TOUCH:
                    name = "shared-endpoint" if endpoints & 3 and endpoints & 12 else "touch"
                if name not in kinds:
                    continue
            pairs.append((i, j))
    return pairs


@pytest.mark.parametrize("seed", [6, 7])
def test_intersecting_pairs_are_every_pair_once(seed):
    segments = random_segments(150, seed, grid=6)
    assert si.intersecting_pairs(segments).tolist() == [list(p) for p in every_pair(segments)]
    for kinds in (["crossing"], ["crossing", "overlap"], ["touch", "shared-endpoint"]):
        got = si.intersecting_pairs(segments, kinds=kinds).tolist()
        assert got == [list(p) for p in every_pair(segments, kinds)]
    assert si.intersecting_pairs(segments, kinds="all").tolist() == si.intersecting_pairs(segments).tolist()
    pair = si.any_intersecting_pair(segments)
    assert pair is not None and tuple(pair) in every_pair(segments)
    apart = np.array([[k, 0, k + 0.5, 0] for k in range(50)], dtype=float)
    assert si.any_intersecting_pair(apart) is None
    assert si.intersecting_pairs(apart).shape == (0, 2)


def test_non_finite_coordinates_meet_nothing():
    segments = np.array([[0, 0, 2, 2], [0, 2, 2, 0], [np.nan, 0, 1, 1], [0, np.inf, 1, 0]])
    assert si.intersecting_pairs(segments).tolist() == [[0, 1]]
    got = si.intersection(segments[2:], segments[:2])
    assert (got["kind"] == si.NONE).all()


# ---- Rings and polygons ----


def test_rings_are_read_as_stored_and_agree_with_shapely():
    shapely_geometry = need("shapely.geometry")
    rng = random.Random(8)
    for _ in range(300):
        n = rng.randint(3, 9)
        ring = [(float(rng.randint(0, 6)), float(rng.randint(0, 6))) for _ in range(n)]
        # A last vertex that repeats the first already closes the ring.
        if len(set(ring)) < 3 or ring[-1] == ring[0]:
            continue
        closed = ring + [ring[0]]
        lr = shapely_geometry.LinearRing(ring)
        assert si.is_simple_ring(closed, repeated="as one") == si.is_simple_ring(ring, repeated="as one")
        assert si.ring_edge_pairs(closed).tolist() == si.ring_edge_pairs(ring).tolist()
        # From shapely itself, through its coordinates, repeats as GEOS takes them.
        assert si.is_simple_ring(lr, repeated="as one") == lr.is_simple, ring


def test_polygons_with_holes_and_parts():
    shapely_geometry = need("shapely.geometry")
    exterior = [(0, 0), (4, 0), (4, 4), (0, 4)]
    hole = [(1, 1), (5, 1), (5, 2), (1, 2)]
    as_lists = [exterior + [exterior[0]], hole + [hole[0]]]
    expected = [[0, 0, 1, 0, 1, 0], [0, 0, 1, 0, 1, 2]]
    assert si.polygon_edge_pairs(as_lists, kinds="crossing").tolist() == expected
    polygon = shapely_geometry.Polygon(exterior, [hole])
    assert si.polygon_edge_pairs(polygon, kinds="crossing").tolist() == expected
    other = shapely_geometry.Polygon([(4, 4), (6, 4), (6, 6), (4, 6)])
    parts = shapely_geometry.MultiPolygon([polygon, other])
    touching = si.polygon_edge_pairs(parts, kinds="shared-endpoint").tolist()
    assert [0, 0, 1, 1, 0, 0] in touching and all(p[0] == 0 and p[3] == 1 for p in touching)


# ---- Errors ----


def test_wrong_shapes_and_types_say_what_they_want():
    good = np.zeros((2, 4))
    with pytest.raises(ValueError, match=r"first must have shape \(n, 2, 2\) or \(n, 4\)"):
        si.segments_intersect(np.zeros((2, 3)), good)
    with pytest.raises(ValueError, match=r"second must have shape"):
        si.exact_segments_intersect(good, np.zeros(8))
    with pytest.raises(ValueError, match="as many segments"):
        si.intersection(good, np.zeros((3, 4)))
    with pytest.raises(TypeError, match="first must hold numbers"):
        si.segments_intersect(np.array([["a", "b", "c", "d"]]), np.zeros((1, 4)))
    with pytest.raises(TypeError, match="segments must be an array of numbers"):
        si.intersecting_pairs([[object(), 1, 2, 3]])
    with pytest.raises(ValueError, match=r"ring must have shape \(n, 2\)"):
        si.is_simple_ring(np.zeros((4, 3)))
    with pytest.raises(ValueError, match="unknown kind 'near'"):
        si.intersecting_pairs(good, kinds=["crossing", "near"])
    with pytest.raises(ValueError, match="repeated: 'as edges' or 'as one'"):
        si.is_simple_ring([(0, 0), (1, 0), (0, 1)], repeated="twice")


# ---- Threads ----


def test_threads_share_one_input():
    # Short segments over a wide square: a few thousand pairs meet.
    rng = np.random.default_rng(9)
    starts = rng.uniform(0, 100, (20000, 2))
    segments = np.hstack([starts, starts + rng.uniform(-1, 1, (20000, 2))])
    expected = si.intersecting_pairs(segments)
    first, second = segments[:10000], segments[10000:]
    expected_meet = si.intersection(first, second)
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        pairs = list(pool.map(lambda _: si.intersecting_pairs(segments), range(8)))
        meets = list(pool.map(lambda _: si.intersection(first, second), range(8)))
    assert len(expected) > 1000
    assert all((p == expected).all() for p in pairs)
    assert all((m["point"] == expected_meet["point"]).all() for m in meets)


# ---- The documentation ----


def test_every_docstring_says_something():
    for name in ["segments_intersect", "checked_segments_intersect", "exact_segments_intersect",
                 "intersection", "intersecting_pairs", "any_intersecting_pair", "is_simple_ring",
                 "ring_edge_pairs", "polygon_edge_pairs"]:
        assert len(getattr(si, name).__doc__) > 80, name


def examples():
    """The Python examples of the README and of the module's page."""
    root = pathlib.Path(__file__).resolve().parents[2]
    found = []
    for page in (root / "README.md", root / "docs" / "python.md"):
        found += re.findall(r"```python\n(.*?)```", page.read_text(), re.S)
    return found


@pytest.mark.parametrize("example", examples(),
                         ids=lambda text: re.sub(r"\W+", "-", text.splitlines()[-1])[:40])
def test_the_examples_of_the_page_run(example):
    if "geopandas" in example:
        need("geopandas")
    exec(compile(example, "example", "exec"), {})
