# SPDX-FileCopyrightText: 2026 The segment-intersection developers
# SPDX-License-Identifier: MIT

"""Whether, where and how plane segments meet, over numpy arrays of float64."""

from typing import Any, Dict, Iterable, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

__version__: str

NONE: int
CROSSING: int
TOUCH: int
OVERLAP: int
L1P1: int
L1P2: int
L2P1: int
L2P2: int

# Segments: shape (n, 2, 2) or (n, 4); points: shape (n, 2); or any sequence
# numpy converts to one.
Segments = npt.ArrayLike
Points = npt.ArrayLike
Kinds = Union[str, Iterable[str]]

def segments_intersect(first: Segments, second: Segments) -> npt.NDArray[np.bool_]: ...
def checked_segments_intersect(
    first: Segments, second: Segments
) -> Tuple[npt.NDArray[np.bool_], npt.NDArray[np.bool_]]: ...
def exact_segments_intersect(first: Segments, second: Segments) -> npt.NDArray[np.bool_]: ...
def exact_side(segments: Segments, points: Points) -> npt.NDArray[np.int8]: ...
def intersection(first: Segments, second: Segments) -> Dict[str, npt.NDArray[Any]]: ...
def intersecting_pairs(
    segments: Segments, kinds: Optional[Kinds] = None
) -> npt.NDArray[np.int64]: ...
def any_intersecting_pair(segments: Segments) -> Optional[Tuple[int, int]]: ...
def is_simple_ring(ring: Union[Points, Any], repeated: str = "as edges") -> bool: ...
def ring_edge_pairs(
    ring: Union[Points, Any],
    closed: bool = True,
    kinds: Optional[Kinds] = None,
    repeated: str = "as edges",
) -> npt.NDArray[np.int64]: ...
def polygon_edge_pairs(
    polygons: Union[Sequence[Points], Sequence[Sequence[Points]], Any],
    kinds: Optional[Kinds] = None,
    repeated: str = "as edges",
) -> npt.NDArray[np.int64]: ...
