"""The benchmark's graph families, as edge sets and as dialogue input.

Each family is a function of its size that returns (n, entries), where
entries maps (i, j) with i < j to a matrix value other than 0.
"""
import random


def complete(n):
    return n, {(i, j): 1 for i in range(n) for j in range(i + 1, n)}


def random_even(n, p=0.5, seed=1):
    """A random graph made even by pairing the odd vertices."""
    rng = random.Random(seed)
    e = {(i, j): 1 for i in range(n) for j in range(i + 1, n) if rng.random() < p}
    return n, _make_even(n, e)


def _make_even(n, e):
    deg = [0] * n
    for i, j in e:
        deg[i] += 1
        deg[j] += 1
    odd = [v for v in range(n) if deg[v] % 2]
    for a, b in zip(odd[0::2], odd[1::2]):
        if (a, b) in e:
            del e[(a, b)]
        else:
            e[(a, b)] = 1
    return e


def two_cliques(k):
    """Two cliques of k vertices; vertices 0 and 1 of the first are both
    joined to the first vertex of the second: an Euler path whose second
    joining edge becomes a bridge between the halves."""
    e = {}
    for off in (0, k):
        for i in range(k):
            for j in range(i + 1, k):
                e[(off + i, off + j)] = 1
    e[(0, k)] = 1
    e[(1, k)] = 1
    return 2 * k, e


def torus(side):
    n = side * side
    e = {}
    for r in range(side):
        for c in range(side):
            v = r * side + c
            for w in (r * side + (c + 1) % side, ((r + 1) % side) * side + c):
                e[(min(v, w), max(v, w))] = 1
    return n, e


def path(n):
    return n, {(i, i + 1): 1 for i in range(n - 1)}


def sparse_even(n, avg_degree=4, seed=2):
    rng = random.Random(seed)
    e = {}
    target = n * avg_degree // 2
    while len(e) < target:
        i, j = rng.randrange(n), rng.randrange(n)
        if i != j:
            e[(min(i, j), max(i, j))] = 1
    return n, _make_even(n, e)


def cycle_triangles(n, seed=3):
    """A cycle with random triangles on its vertices added."""
    rng = random.Random(seed)
    e = {(min(i, (i + 1) % n), max(i, (i + 1) % n)): 1 for i in range(n)}
    for _ in range(n // 3):
        a, b, c = rng.sample(range(n), 3)
        tri = [(min(a, b), max(a, b)), (min(b, c), max(b, c)), (min(a, c), max(a, c))]
        if all(t not in e for t in tri):
            for t in tri:
                e[t] = 1
    return n, e


def complete_threes(n):
    """The complete graph with (0,1), (2,3), ... typed as 3: the degree sums
    stay even, the built graph has odd lists nearly everywhere."""
    n, e = complete(n)
    for i in range(0, n - 1, 2):
        e[(i, i + 1)] = 3
    return n, e


def zeros(n):
    return n, {}


FAMILIES = {
    "complete": (complete, 2001),
    "random-half": (random_even, 2000),
    "two-cliques": (two_cliques, 1001),
    "torus": (torus, 50),
    "path": (path, 3000),
    "sparse-even": (sparse_even, 2500),
    "cycle-triangles": (cycle_triangles, 2500),
    "complete-threes": (complete_threes, 2001),
}


def dialogue_input(n, entries, answer="n"):
    """The bytes a user would type: the count, the upper triangle row by row,
    and the answer to the closing question."""
    parts = [f"{n}\n"]
    for i in range(n):
        row = ["%d\n" % entries.get((i, j), 0) for j in range(i + 1, n)]
        parts.append("".join(row))
    parts.append(answer + "\n")
    return "".join(parts).encode()
