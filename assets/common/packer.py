"""Rectangle packing for texture atlases (MaxRects, best short side fit, no rotation).

Every rectangle is reserved with `padding` extra pixels on its right and bottom
and the whole sheet starts `padding` / 2 in, so neighbouring frames are
`padding` pixels apart. Sheets are powers of two, at most 4096 x 4096.
"""

MAX_SIDE = 4096


class _MaxRects:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.free = [(0, 0, w, h)]

    def insert(self, rw, rh):
        best = None
        for fx, fy, fw, fh in self.free:
            if rw <= fw and rh <= fh:
                short = min(fw - rw, fh - rh)
                long_ = max(fw - rw, fh - rh)
                key = (short, long_, fy, fx)
                if best is None or key < best[0]:
                    best = (key, fx, fy)
        if best is None:
            return None
        _, x, y = best
        self._split(x, y, rw, rh)
        return x, y

    def _split(self, x, y, w, h):
        out = []
        for fx, fy, fw, fh in self.free:
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                out.append((fx, fy, fw, fh))
                continue
            if x > fx:
                out.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                out.append((x + w, fy, fx + fw - x - w, fh))
            if y > fy:
                out.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                out.append((fx, y + h, fw, fy + fh - y - h))
        # drop free rectangles contained in another one
        out.sort(key=lambda r: -r[2] * r[3])
        pruned = []
        for r in out:
            if not any(r[0] >= p[0] and r[1] >= p[1] and r[0] + r[2] <= p[0] + p[2]
                       and r[1] + r[3] <= p[1] + p[3] for p in pruned):
                pruned.append(r)
        self.free = pruned


def _sizes():
    sides = [2 ** k for k in range(4, 13)]
    return sorted(((w, h) for w in sides for h in sides if w >= h // 2 and h >= w // 4),
                  key=lambda s: (s[0] * s[1], abs(s[0] - s[1])))


def pack(sizes, padding=2):
    """sizes: list of (w, h). Returns (sheet_w, sheet_h, [(x, y) per input]).

    Raises ValueError when the rectangles do not fit in MAX_SIDE x MAX_SIDE.
    """
    half = padding // 2
    order = sorted(range(len(sizes)), key=lambda i: (-max(sizes[i]), -sizes[i][0] * sizes[i][1], i))
    need = sum((w + padding) * (h + padding) for w, h in sizes)
    widest = max((w for w, _ in sizes), default=1) + padding
    tallest = max((h for _, h in sizes), default=1) + padding
    for sw, sh in _sizes():
        if sw * sh < need or sw < widest or sh < tallest:
            continue
        bins = _MaxRects(sw - half * 2 + padding, sh - half * 2 + padding)
        places = [None] * len(sizes)
        for i in order:
            w, h = sizes[i]
            p = bins.insert(w + padding, h + padding)
            if p is None:
                break
            places[i] = (p[0] + half, p[1] + half)
        else:
            return sw, sh, places
    raise ValueError(f"{len(sizes)} frames do not fit in {MAX_SIDE}x{MAX_SIDE}")
